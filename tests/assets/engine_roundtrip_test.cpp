// Sheets and fonts made by the compiler, drawn by the engine: a sprite of every frame lands on
// the screen exactly where its untrimmed source picture would, and a baked font draws through
// Label with its fill and its outline.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "../engine/present_test_support.h"
#include "builder.h"
#include "engine/text_layout.h"
#include "generated_sheet.h"
#include "svg_raster.h"
#include "temp_dir.h"

using namespace present_test;
namespace fs = std::filesystem;

namespace {

constexpr int kScreenW = 64, kScreenH = 48;

class CompiledAssets : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    base_ = scratchDir("engine-roundtrip");
  }
  void TearDown() override {
    RenderTest::TearDown();
    fs::remove_all(base_);
  }
  void build(const std::vector<std::string>& roots) {
    assets::BuildOptions opt;
    opt.roots = roots;
    opt.outDir = (base_ / "out").string();
    opt.progress = false;
    assets::BuildReport r = assets::runBuild(opt);
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
  }
  fs::path base_;
};

}  // namespace

TEST_F(CompiledAssets, EveryFrameOfAGeneratedSheetDrawsWhereItsSourceWas) {
  std::map<std::string, std::string> sources = writeGeneratedSheet(base_ / "src");
  build({(base_ / "src").string()});
  ASSERT_TRUE(engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
      (base_ / "out/rt.plist").string()));

  for (const auto& [name, text] : sources) {
    assets::Image src;
    std::string error;
    ASSERT_TRUE(assets::rasterizeSvgData(text, src, error)) << error;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name + ".png");
    ASSERT_TRUE(sprite) << name;
    EXPECT_EQ(sprite->getContentSize(), engine::Size(src.width, src.height));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);  // the untrimmed picture's box fills the screen's lower left
    scene->addChild(sprite);
    engine::DecodedImage shot = frame();
    scene->removeChild(sprite, true);
    int differing = 0;
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x) {
        // The source over the black screen is its premultiplied colour.
        const std::uint8_t* s = src.at(x, y);
        engine::Color4B got = at(shot, x, kScreenH - src.height + y);
        int d = std::max({std::abs(got.r - s[0]), std::abs(got.g - s[1]), std::abs(got.b - s[2])});
        if (d > 2) ++differing;
      }
    EXPECT_EQ(differing, 0) << name << ": pixels away from their source";
  }
}

TEST_F(CompiledAssets, ABakedFontDrawsThroughLabel) {
  build({VANTORRA_ASSET_FIXTURES});
  const std::string fnt = (base_ / "out/tiny20.fnt").string();
  engine::Label* label = engine::Label::create("AЖ", fnt);
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->getLayout().missing.empty());
  EXPECT_EQ(label->getLayout().glyphs.size(), 2u);
  EXPECT_GT(label->getContentSize().width, 20);
  EXPECT_LT(label->getContentSize().width, kScreenW);
  label->setPosition(kScreenW / 2.0f, kScreenH / 2.0f);
  scene->addChild(label);
  engine::DecodedImage shot = frame();
  int white = 0, outline = 0;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      engine::Color4B c = at(shot, x, y);
      if (c.r > 250 && c.g > 250 && c.b > 250) ++white;
      if (std::abs(c.r - 0x2b) < 3 && std::abs(c.g - 0x1d) < 3 && std::abs(c.b - 0x14) < 3) ++outline;
    }
  EXPECT_GT(white, 40);
  EXPECT_GT(outline, 40);
  // The ideograph the TTF lacks was left out of the font, so the label leaves it out too.
  engine::Label* cjk = engine::Label::create("A一", fnt);
  ASSERT_TRUE(cjk);
  EXPECT_EQ(cjk->getLayout().missing, std::vector<uint32_t>{0x4E00});
}
