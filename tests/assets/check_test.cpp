/*
 * Builds a small asset world on disk in which the checker finds no problem, then breaks one aspect
 * of it per test and looks for the matching messages. SetUp writes sources, built outputs and a
 * code file that agree with each other, so a problem reported later stems from what the test
 * itself changed. Where a test also compares the number of problems, it proves that the change
 * causes no further messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "checker.h"
#include "sheet_packer.h"
#include "temp_dir.h"
#include "texture_writer.h"

namespace fs = std::filesystem;
using namespace assets;

namespace {

void writeText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A failed ASSERT here leaves only this helper, and the calling test is marked as failed but runs
// on.
void writeTexture(const fs::path& p, const Image& img) {
  std::string error;
  fs::create_directories(p.parent_path());
  ASSERT_TRUE(writeImageFile(img, p.string(), error)) << error;
}

// Makes a minimal BMFont descriptor with one char line per code point. The text is UTF-32, so
// size() counts characters and not bytes: U"Иг" gives count=2 with the decimal ids 1048 and 1075.
std::string fnt(const std::string& page, const std::u32string& chars) {
  std::string t =
      "info face=\"T\" size=30\ncommon lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"" +
      page + "\"\nchars count=" + std::to_string(chars.size()) + "\n";
  for (char32_t c : chars)
    t += "char id=" + std::to_string(static_cast<unsigned>(c)) +
         " x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0 chnl=15\n";
  return t;
}

// A small but complete asset world: sources with MANIFEST, MISSING and KEYS, a built folder, and code.
class AssetCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ =
        scratchDir("check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    writeText(base_ / "src/MANIFEST",
              "[sheet demo]\nbox.png\nred%04d.png | "
              "1-2\n[image]\nsky.pvr.ccz\n[font]\nshark30blue.fnt\nrus30blue.fnt\n"
              "[sound]\nred blink %d.mp3 | 1-2\n[text]\nLocalizable_%s.strings | en,fr,it,de,es,ru,pt\n");
    // SetUp writes no "red blink 2.mp3", so it has to be listed here for the world to pass.
    writeText(base_ / "src/MISSING", "[sound]\nred blink 2.mp3\n");
    writeText(base_ / "src/strings/KEYS", "# keys\nPLAY\nRate it window - Title\n");
    // The second call passes a variable, so there is no literal key to look up, and the complete
    // world must still pass with it.
    writeText(base_ / "code/menus/main_menu.cpp",
              "auto a = LocalizedString(\"PLAY\", \"\");\nauto b = LocalizedString(name, \"\");\n");

    PackedSheet sheet;
    std::string error;
    std::vector<SheetFrame> frames{
        {"box.png", Image(2, 2)}, {"red0001.png", Image(2, 2)}, {"red0002.png", Image(2, 2)}};
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // half-built world.
    ASSERT_TRUE(packSheet(frames, sheet, error));
    // Plist and texture come from the same packed sheet, so their frame names and page size agree.
    writeText(out("demo.plist"), framePlistXml(sheet, "demo.pvr.ccz"));
    writeTexture(out("demo.pvr.ccz"), sheet.page);
    writeTexture(out("sky.pvr.ccz"), Image(4, 4));
    writeText(out("red blink 1.mp3"), "x");
    // These letters cover "Play" and "Rate it" but neither "S" nor "B", which
    // FontsMustCoverTheirTexts relies on. Extending the set can make that test lose its problems.
    writeText(out("shark30blue.fnt"), fnt("shark30blue_0.png", U" PRaeilnprtwy"));
    writeText(out("shark30blue_0.png"), "x");
    writeText(out("rus30blue.fnt"), fnt("rus30blue_0.png", U" ИгратьОцени"));
    writeText(out("rus30blue_0.png"), "x");
    for (const char* lang : kLanguages) {
      bool ru = std::string(lang) == "ru";
      writeText(out(std::string("Localizable_") + lang + ".strings"),
                ru ? "\"PLAY\" = \"Играть\";\n\"Rate it window - Title\" = \"Оцените\";\n"
                   : "\"PLAY\" = \"Play\";\n\"Rate it window - Title\" = \"Rate it\";\n");
    }
  }
  void TearDown() override { fs::remove_all(base_); }

  fs::path out(const std::string& name) const { return base_ / "out" / name; }

  CheckReport check() {
    CheckOptions opt;
    opt.roots = {(base_ / "src").string()};
    opt.outDir = (base_ / "out").string();
    opt.codeDirs = {(base_ / "code").string()};
    return runCheck(opt);
  }

  // Searches all problems for a piece of text, so the tests depend neither on the order of the
  // messages nor on their full wording.
  static bool has(const CheckReport& r, const std::string& piece) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&](const std::string& p) { return p.find(piece) != std::string::npos; });
  }

  fs::path base_;
};

}  // namespace

TEST_F(AssetCheck, ACompleteWorldPasses) {
  CheckReport r = check();
  EXPECT_TRUE(r.problems.empty()) << r.problems[0];
  // Three sheet frames, one image, two fonts, two sounds and seven string tables make 15, so the
  // absent sound listed in MISSING is counted too.
  EXPECT_EQ(r.namesChecked, 15);
}

TEST_F(AssetCheck, EveryMissingNameIsListed) {
  fs::remove(out("sky.pvr.ccz"));
  PackedSheet sheet;
  std::string error;
  // The sheet is packed again with one frame and its texture rewritten as well. Removing frames
  // from the plist alone could add a size mismatch to the three problems expected.
  ASSERT_TRUE(packSheet({{"box.png", Image(2, 2)}}, sheet, error));
  writeText(out("demo.plist"), framePlistXml(sheet, "demo.pvr.ccz"));
  writeTexture(out("demo.pvr.ccz"), sheet.page);
  CheckReport r = check();
  EXPECT_EQ(r.problems.size(), 3u);
  EXPECT_TRUE(has(r, "missing: sky.pvr.ccz"));
  EXPECT_TRUE(has(r, "missing: demo.plist: red0001.png"));
  EXPECT_TRUE(has(r, "missing: demo.plist: red0002.png"));
}

TEST_F(AssetCheck, MissingMayOnlyListAbsentNamesOfTheManifest) {
  // Of the four names listed, "red blink 2.mp3" is really absent and causes no problem. The other
  // three are two names that are present and one the manifest does not know.
  writeText(base_ / "src/MISSING",
            "[sound]\nred blink %d.mp3 | 1-2\n[sheet demo]\nbox.png\n[image]\nmoon.png\n");
  CheckReport r = check();
  EXPECT_EQ(r.problems.size(), 3u);
  EXPECT_TRUE(has(r, "present but still listed in MISSING (remove it there): red blink 1.mp3"));
  EXPECT_TRUE(has(r, "present but still listed in MISSING (remove it there): demo.plist: box.png"));
  EXPECT_TRUE(has(r, "MISSING lists moon.png, which MANIFEST does not name"));
}

TEST_F(AssetCheck, KeysMustBeInAllSevenTables) {
  writeText(out("Localizable_de.strings"), "\"PLAY\" = \"Spielen\";\n");
  // A key used in code but lacking in KEYS is reported for that, and also for each table without
  // it, as the English one shows.
  writeText(base_ / "code/menus/rate.cpp", "LocalizedString(\"Rate us\", nullptr);\n");
  CheckReport r = check();
  EXPECT_TRUE(has(r, "Localizable_de.strings lacks the key \"Rate it window - Title\""));
  EXPECT_TRUE(has(r, "the code looks up \"Rate us\", which strings/KEYS lacks"));
  EXPECT_TRUE(has(r, "Localizable_en.strings lacks the key \"Rate us\""));
  // The shortened German table still has PLAY, so no table may be reported for it.
  EXPECT_FALSE(has(r, "lacks the key \"PLAY\""));
}

TEST_F(AssetCheck, FontsMustCoverTheirTexts) {
  // German in the Latin font: "ö" is not in it. Cyrillic is checked against the rus* font only.
  writeText(out("Localizable_de.strings"),
            "\"PLAY\" = \"Spielen\";\n\"Rate it window - Title\" = \"Bewertö\";\n");
  writeText(out("Localizable_ru.strings"),
            "\"PLAY\" = \"Играть!\";\n\"Rate it window - Title\" = \"Оцените\";\n");
  CheckReport r = check();
  // "Spielen" lacks S, "Bewertö" lacks B and ö, and the Russian text lacks the exclamation mark,
  // which makes four. Cyrillic letters checked against the Latin font would raise the count.
  EXPECT_EQ(r.problems.size(), 4u) << r.problems[0];
  EXPECT_TRUE(has(r, "shark30blue.fnt has no glyph for \"ö\" (U+00F6), used in Localizable_de.strings"));
  EXPECT_TRUE(has(r, "shark30blue.fnt has no glyph for \"S\" (U+0053)"));
  EXPECT_TRUE(has(r, "shark30blue.fnt has no glyph for \"B\" (U+0042)"));
  EXPECT_TRUE(has(r, "rus30blue.fnt has no glyph for \"!\" (U+0021)"));
}

TEST_F(AssetCheck, TexturesMustBeWhatTheGameCanLoad) {
  // The right first four letters are not enough: the content after them has to be readable too.
  writeText(out("sky.pvr.ccz"), "CCZ!not really");
  // This texture is valid in itself, but the plist still gives the size of the page packed in
  // SetUp.
  writeTexture(out("demo.pvr.ccz"), Image(8, 4));
  CheckReport r = check();
  EXPECT_EQ(r.problems.size(), 2u);
  EXPECT_TRUE(has(r, "sky.pvr.ccz is not a readable texture"));
  EXPECT_TRUE(has(r, "demo.plist describes a texture of another size than demo.pvr.ccz (8x4)"));
}

TEST_F(AssetCheck, WithoutAManifestTheCheckFailsSayingSo) {
  fs::remove(base_ / "src/MANIFEST");
  CheckReport r = check();
  // Other problems may appear beside this one, so only a non-empty list is required.
  ASSERT_FALSE(r.problems.empty());
  EXPECT_TRUE(has(r, "no MANIFEST"));
}
