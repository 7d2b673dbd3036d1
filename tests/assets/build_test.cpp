/*
 * Runs the asset builder on a copy of the fixture sources and checks its report and the files it
 * leaves in the output folder. Tests call build() several times on the same folders, so each later
 * run sees what the earlier one wrote, and the edits made in between are what the next report must
 * reflect. That covers incremental rebuilds, removal of stale outputs, merging of several source
 * roots, and units that fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "builder.h"
#include "checker.h"
#include "read_text.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using namespace assets;

namespace {

void writeText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A private copy of the fixture sources and an empty output folder for each test.
class AssetBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, so the tests of this fixture work in
    // different folders.
    base_ =
        scratchDir("build-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    src_ = base_ / "src";
    out_ = base_ / "out";
    fs::copy(VANTORRA_ASSET_FIXTURES, src_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(base_); }

  // The output folder and tool identity are the same on every call, so a difference between two
  // reports comes from the sources, the outputs or the extra roots.
  BuildReport build(std::vector<std::string> extraRoots = {}) {
    BuildOptions opt;
    opt.roots = {src_.string()};
    for (auto& r : extraRoots) opt.roots.push_back(r);
    opt.outDir = out_.string();
    opt.jobs = 2;
    opt.progress = false;
    opt.toolIdentity = "test";
    return runBuild(opt);
  }

  fs::path base_, src_, out_;
};

// Eight files come from six units: the sheet gives a plist and a texture, the font a descriptor
// and a page, and the other four units one file each.
const char* kOutputs[] = {"demo.plist", "demo.pvr.ccz",           "panel.pvr.ccz", "blocker.png",
                          "level1.xml", "Localizable_en.strings", "tiny20.fnt",    "tiny20_0.png"};

}  // namespace

TEST_F(AssetBuild, BuildsEveryKindOfSourceAndThenNothing) {
  BuildReport first = build();
  // The streamed errors[0] is evaluated only when the expectation fails, which is when the list
  // has an element.
  EXPECT_TRUE(first.errors.empty()) << first.errors[0];
  EXPECT_EQ(first.built, 6);
  for (const char* name : kOutputs) EXPECT_TRUE(fs::is_regular_file(out_ / name)) << name;
  EXPECT_EQ(readText(out_ / "level1.xml"), readText(src_ / "levels" / "level1.xml"));
  // The glyph the TTF lacks is reported, not silently dropped.
  ASSERT_EQ(first.warnings.size(), 1u);
  EXPECT_NE(first.warnings[0].find("U+4E00"), std::string::npos);

  BuildReport second = build();
  EXPECT_EQ(second.built, 0);
  EXPECT_EQ(second.upToDate, 6);
}

TEST_F(AssetBuild, OnlyChangedSourcesAreRebuilt) {
  build();
  auto stamp = fs::last_write_time(out_ / "panel.pvr.ccz");
  std::string svg = readText(src_ / "art/sheets/demo/box.svg");
  // Both colours are seven characters long, so the file keeps its size and the change shows only
  // in its content and time.
  svg.replace(svg.find("#d9a35f"), 7, "#a86b35");
  writeText(src_ / "art/sheets/demo/box.svg", svg);
  BuildReport r = build();
  EXPECT_EQ(r.built, 1);
  // An equal write time shows that the unchanged image was not written again, which the count
  // alone would not prove.
  EXPECT_EQ(fs::last_write_time(out_ / "panel.pvr.ccz"), stamp);

  // A deleted output is written again even though its source did not change.
  fs::remove(out_ / "tiny20_0.png");
  // Only the font's page is gone, yet its whole unit counts as one build.
  EXPECT_EQ(build().built, 1);
  EXPECT_TRUE(fs::exists(out_ / "tiny20_0.png"));
}

TEST_F(AssetBuild, RemovedSourcesTakeTheirOutputsButNothingElse) {
  build();
  // The builder did not make this file, so the cleanup of stale outputs has to leave it alone.
  writeText(out_ / "red blink 1.mp3", "written by the audio tool");
  fs::remove(src_ / "art/images/panel.pvr.ccz.svg");
  BuildReport r = build();
  EXPECT_EQ(r.removed, 1);
  EXPECT_FALSE(fs::exists(out_ / "panel.pvr.ccz"));
  EXPECT_TRUE(fs::exists(out_ / "red blink 1.mp3"));
  EXPECT_TRUE(fs::exists(out_ / "demo.plist"));
}

TEST_F(AssetBuild, SheetsMergeAcrossRootsAndClashesAreErrors) {
  fs::path gen = base_ / "gen";
  writeText(gen / "art/sheets/demo/extra.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"6\"><rect width=\"6\" "
            "height=\"6\"/></svg>");
  BuildReport merged = build({gen.string()});
  EXPECT_TRUE(merged.errors.empty());
  std::string plist = readText(out_ / "demo.plist");
  EXPECT_NE(plist.find("<key>extra.png</key>"), std::string::npos);
  EXPECT_NE(plist.find("<key>box.png</key>"), std::string::npos);

  // Images may sit in subfolders; their names stay flat.
  writeText(gen / "art/images/comics/page1.png.svg", readText(src_ / "art/images/blocker.png.svg"));
  EXPECT_TRUE(build({gen.string()}).errors.empty());
  EXPECT_TRUE(fs::is_regular_file(out_ / "page1.png"));

  // The same frame from two roots, and the same level file twice: neither may win silently.
  writeText(gen / "art/sheets/demo/box.svg", readText(src_ / "art/sheets/demo/box.svg"));
  writeText(gen / "levels/level1.xml", "<level/>");
  BuildReport clash = build({gen.string()});
  // Fatal on a wrong count, because the lines below index both errors.
  ASSERT_EQ(clash.errors.size(), 2u);
  EXPECT_NE(clash.errors[0].find("level1.xml"), std::string::npos);  // errors come sorted
  EXPECT_NE(clash.errors[1].find("box.png"), std::string::npos);
}

TEST_F(AssetBuild, ABrokenSourceFailsItsUnitOnlyAndIsRetried) {
  build();
  // The first source is malformed XML, while the second parses but has only a viewBox, so each
  // reaches a different error.
  writeText(src_ / "art/images/broken.png.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect</svg>");
  writeText(src_ / "art/images/sizeless.png.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"/>");
  BuildReport r = build();
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_NE(r.errors[0].find("broken.png.svg"), std::string::npos);
  EXPECT_NE(r.errors[1].find("sizeless.png.svg"), std::string::npos);
  EXPECT_NE(r.errors[1].find("no width and height"), std::string::npos);
  // The six good units stay up to date beside the two failures.
  EXPECT_EQ(r.upToDate, 6);
  EXPECT_EQ(build().errors.size(), 2u);  // a failed unit is not remembered as done
}
