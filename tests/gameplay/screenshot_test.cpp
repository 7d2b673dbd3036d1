// Renders chosen frames of fixture levels through the software surface, the headless host's
// drawing path, and checks what must show. With VANTORRA_SHOTS_DIR set the pictures are kept there
// for a person to look at.

#include <algorithm>
#include <cstdlib>

#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/window.h"
#include "gameplay_fixture.h"
#include "menus/background_view.h"
#include "ui/sprite_manager.h"

namespace {

class ScreenshotTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    if (!std::getenv("VANTORRA_ASSETS") ||
        !std::filesystem::exists(std::string(std::getenv("VANTORRA_ASSETS")) + "/all-objects.plist")) {
      GTEST_SKIP() << "no compiled art";
    }
    std::string error;
    surface = engine::Surface::create(960, 640, error);
    if (!surface) GTEST_SKIP() << "no drawing surface: " << error;
    engine::Director::sharedDirector()->setRenderer(&surface->renderer());
    const char* keep = std::getenv("VANTORRA_SHOTS_DIR");
    shots = keep ? std::filesystem::path(keep) : scratch;
    std::filesystem::create_directories(shots);
  }
  void TearDown() override {
    GameplayTest::TearDown();
    engine::Director::sharedDirector()->setRenderer(nullptr);
  }

  engine::DecodedImage shoot(const std::string& name) {
    std::string error;
    const std::string path = (shots / name).string();
    EXPECT_TRUE(engine::saveScreenshot(surface->renderer(), path, error)) << error;
    auto image = engine::loadImageFile(path, error);
    EXPECT_TRUE(image) << error;
    return image ? *image : engine::DecodedImage{};
  }

  // Pixels that differ between two pictures inside the window rectangle (x, y from the top left).
  static int changed(const engine::DecodedImage& a, const engine::DecodedImage& b, int x0, int y0, int x1,
                     int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
        n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
      }
    }
    return n;
  }
  std::unique_ptr<engine::Surface> surface;
  std::filesystem::path shots;
};

std::string board() {
  return std::string(R"(<level bg="1">)") + kGround +
         R"(<item id="1" type="BOX_VERTICAL_STONE" x="220" y="340" width="20" height="120"/>
            <item id="2" type="BOX_VERTICAL_STONE" x="420" y="340" width="20" height="120"/>
            <item id="3" type="BOX_HORIZONTAL_WOOD" x="320" y="270" width="240" height="20"/>
            <item id="4" type="CHICKEN_YELLOW" x="320" y="240" width="40" height="40"/>
            <item id="5" type="CHICKEN_RED" x="560" y="380" width="40" height="40"/>
            <item id="6" type="CHICKEN_BLUE" x="80" y="380" width="40" height="40"/></level>)";
}

TEST_F(ScreenshotTest, BeforeAndAfterACut) {
  GameLayer* layer = play(board());
  frames(12);
  const engine::DecodedImage before = shoot("gameplay-cut-before.png");
  layer->touchHandle({320, -270});
  frames(20);
  const engine::DecodedImage after = shoot("gameplay-cut-after.png");
  // The board at window (360..600, 425..455) broke and fell.
  EXPECT_GT(changed(before, after, 360, 400, 600, 470), 500);
}

TEST_F(ScreenshotTest, FeathersAndAnExplosion) {
  GameLayer* layer = play(board());
  frames(12);
  const engine::DecodedImage still = shoot("gameplay-still.png");
  withId(4)->showFeathers();
  frames(8);
  const engine::DecodedImage feathers = shoot("gameplay-feathers.png");
  // The yellow chicken stands at window (480, 400); its feathers fly out around it.
  EXPECT_GT(changed(still, feathers, 400, 320, 560, 480), 600) << "no feathers around the chicken";
  ContactManager::sharedContactManager()->handleObject(withId(5), 0, 10, 0, true);
  SpriteManager::sharedSpriteManager()->showBombExplosion(layer->itemsLayer, {450, -200});
  frames(8);
  const engine::DecodedImage blast = shoot("gameplay-explosion.png");
  // The blast is centred on window (675, 340), in the open sky right of the tower.
  EXPECT_GT(changed(feathers, blast, 615, 280, 735, 400), 3000) << "no explosion in the sky";
}

TEST_F(ScreenshotTest, SnowTheme) {
  GameLayer* layer = play(board(), 49);
  BackgroundView* bg = layer->backgroundView;
  ASSERT_NE(bg->snow, nullptr);
  // The sun and its halo turn and pulse: held still, the snow is all that differs below.
  bg->sun->stopAllActions();
  bg->sunHalo->stopAllActions();
  frames(1);
  const engine::DecodedImage snow = shoot("gameplay-snow.png");
  bg->snow->setVisible(false);
  frames(1);
  const engine::DecodedImage bare = shoot("gameplay-snow-hidden.png");
  // Flakes of about 15 px, over the whole window: many changed pixels in the upper half, where
  // nothing else moves in one frame.
  EXPECT_GT(changed(snow, bare, 0, 0, 960, 320), 400) << "no snow falling";
}

}  // namespace
