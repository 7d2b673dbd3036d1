// The title and the iris drawn through the software surface (the headless host's drawing path):
// what must show in the pictures. With VANTORRA_SHOTS_DIR set the pictures are kept there for a
// person to look at.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../popups/popup_fixture.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/window.h"
#include "menus/hole_transition.h"
#include "menus/main_menu_scene.h"

namespace {

class MenuShots : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    const char* assets = std::getenv("VANTORRA_ASSETS");
    if (!assets || !std::filesystem::exists(std::string(assets) + "/title.plist"))
      GTEST_SKIP() << "no title art";
    std::string error;
    surface = engine::Surface::create(960, 640, error);
    if (!surface) GTEST_SKIP() << "no drawing surface: " << error;
    engine::Director::sharedDirector()->setRenderer(&surface->renderer());
    const char* keep = std::getenv("VANTORRA_SHOTS_DIR");
    shots = keep ? std::filesystem::path(keep)
                 : std::filesystem::temp_directory_path() / ("vantorra-menus-" + std::to_string(getpid()));
    std::filesystem::create_directories(shots);
  }
  void TearDown() override {
    PopupTest::TearDown();
    engine::Director::sharedDirector()->setRenderer(nullptr);
  }

  engine::DecodedImage shoot(const std::string& name) {
    std::string error;
    const std::string file = (shots / name).string();
    EXPECT_TRUE(engine::saveScreenshot(surface->renderer(), file, error)) << error;
    auto image = engine::loadImageFile(file, error);
    EXPECT_TRUE(image) << error;
    return image ? *image : engine::DecodedImage{};
  }

  // The colour at (x, y) from the top left.
  static engine::Color3B at(const engine::DecodedImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    if (i + 2 >= image.rgba.size()) return {};
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
  }
  static bool black(engine::Color3B c) { return c.r < 8 && c.g < 8 && c.b < 8; }

  std::unique_ptr<engine::Surface> surface;
  std::filesystem::path shots;
};

// A menu built after the opening shows the whole title in its first frame: the golden logo over
// the blast, the chickens on the meadow, the sky above.
TEST_F(MenuShots, TheStaticTitleShowsAtOnce) {
  settings()->introPending = false;
  engine::Director::sharedDirector()->replaceScene(MainMenuScene::scene(false));
  run(2 * kFrame);
  const engine::DecodedImage title = shoot("title-static.png");
  ASSERT_EQ(title.width, 960);
  const engine::Color3B logo = at(title, 480, 640 - 575);  // the middle of the name's letters
  EXPECT_GT(logo.r, 200);
  EXPECT_GT(logo.g, 150);
  EXPECT_LT(logo.b, 140);
  const engine::Color3B sky = at(title, 20, 20);
  EXPECT_GT(sky.b, sky.r);
  const engine::Color3B red = at(title, 260, 640 - 260);  // the red chicken's body
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 110);
}

// Half-way the iris leaves a round view in the middle with the corners dark; shut, it is black
// all over; opening again, the picture comes back whole.
TEST_F(MenuShots, TheIrisClosesToBlackAndOpensAgain) {
  settings()->introPending = false;
  engine::Director::sharedDirector()->replaceScene(MainMenuScene::scene(false));
  run(2 * kFrame);
  HoleTransition* iris = HoleTransition::create();
  MainMenuScene::getInstance()->addChild(iris, 19);
  iris->runIn();
  run(15 * kFrame);
  const engine::DecodedImage half = shoot("iris-half.png");
  EXPECT_FALSE(black(at(half, 480, 320)));
  for (auto [x, y] : {std::pair{5, 5}, std::pair{954, 5}, std::pair{5, 634}, std::pair{954, 634}}) {
    EXPECT_TRUE(black(at(half, x, y))) << x << "," << y;
  }
  run(20 * kFrame);
  const engine::DecodedImage shut = shoot("iris-shut.png");
  for (int y = 10; y < 640; y += 90) {
    for (int x = 10; x < 960; x += 90) EXPECT_TRUE(black(at(shut, x, y))) << x << "," << y;
  }
  iris->removeFromParentAndCleanup(true);
  HoleTransition* out = HoleTransition::create();
  MainMenuScene::getInstance()->addChild(out, 19);
  out->runOut();
  run(40 * kFrame);
  const engine::DecodedImage open = shoot("iris-open.png");
  EXPECT_FALSE(black(at(open, 5, 5)));
  EXPECT_FALSE(black(at(open, 954, 634)));
}

}  // namespace
