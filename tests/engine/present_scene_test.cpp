// A scene of the game's own assets drawn headless and, where a display exists, in a window: the
// two pictures must agree. Both are kept as PNG files in the test's folder for people to look at.
#include <cstdlib>

#include "engine/clipping_node.h"
#include "engine/file_utils.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "present_test_support.h"

using namespace engine;
using namespace present_test;

namespace {

constexpr int kW = 480, kH = 320;

// How the clipped row of the scene is drawn.
enum class Clip { Rectangle, WholeWindow, Hidden };
constexpr Rect kClip(290, 20, 150, 90);

// Sprites, labels in Latin and Cyrillic, a turned tinted sprite, a clipped row and snow.
bool buildScene(Scene* scene, Clip mode) {
  auto* frames = SpriteFrameCache::sharedSpriteFrameCache();
  if (!frames->addSpriteFramesWithFile("all-objects.plist") || !frames->addSpriteFramesWithFile("red.plist"))
    return false;
  Director::sharedDirector()->setClearColor({0.35f, 0.6f, 0.9f, 1});
  if (Sprite* sky = Sprite::create("basic-sky.pvr.ccz")) {
    sky->setPosition(kW / 2.0f, kH / 2.0f);
    sky->setScale(kW / sky->getContentSize().width);
    scene->addChild(sky, -1);
  }
  Sprite* box = Sprite::createWithSpriteFrameName("figures_box.png");
  Sprite* bomb = Sprite::createWithSpriteFrameName("figures_bomb.png");
  Sprite* chicken = Sprite::createWithSpriteFrameName("red0001.png");
  Sprite* plank = Sprite::createWithSpriteFrameName("figures_box_horizontal_wood.png");
  if (!box || !bomb || !chicken || !plank) return false;
  box->setPosition(70, 90);
  bomb->setPosition(150, 80);
  chicken->setPosition(230, 95);
  plank->setPosition(120, 200);
  plank->setRotation(30);
  plank->setColor(Color3B{255, 110, 110});
  scene->addChild(box);
  scene->addChild(bomb);
  scene->addChild(chicken);
  scene->addChild(plank);

  Label* title = Label::create("Vantorra 123", "shark44white.fnt");
  Label* russian = Label::create(
      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80!", "rus44white.fnt");
  Label* wrapped =
      Label::create("left aligned text that wraps", "shark30blue.fnt", 200, TextAlignment::Center);
  if (!title || !russian || !wrapped) return false;
  title->setPosition(kW / 2.0f, 290);
  russian->setPosition(340, 240);
  russian->setColor(Color3B{255, 230, 60});
  wrapped->setPosition(360, 170);
  scene->addChild(title);
  scene->addChild(russian);
  scene->addChild(wrapped);

  ClippingRectNode* clip = ClippingRectNode::create();
  if (mode == Clip::WholeWindow) {
    clip->setClipRect(0, 0, kW, kH);
  } else {
    clip->setClipRect(kClip.origin.x, kClip.origin.y, kClip.size.width, kClip.size.height);
  }
  clip->setVisible(mode != Clip::Hidden);
  scene->addChild(clip);
  for (int i = 0; i < 4; ++i) {
    Sprite* c = Sprite::createWithSpriteFrameName("red0001.png");
    c->setPosition(280 + i * 60.0f, 60);
    clip->addChild(c);
  }
  if (Texture2D* flake = TextureCache::sharedTextureCache()->addImage("snowflake.png")) {
    ParticleSystem* snow = ParticleSystem::createSnow(200);
    snow->setTexture(flake);
    snow->setPosition(kW / 2.0f, kH + 5.0f);
    snow->setPosVar(Vec2(kW / 2.0f, 0));
    snow->setSpeed(20);
    snow->advance(600);
    scene->addChild(snow, 10);
  }
  return true;
}

class PresentScene : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* assets = std::getenv("VANTORRA_ASSETS");
    if (!assets || !std::filesystem::exists(std::filesystem::path(assets) / "all-objects.plist"))
      GTEST_SKIP() << "no compiled assets";
    FileUtils::sharedFileUtils()->addSearchPath(assets, true);
    director()->end();
    director()->setWinSizeInPixels({kW, kH});
    director()->setContentScaleFactor(1);
  }
  void TearDown() override {
    director()->setRenderer(nullptr);
    director()->end();
    SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    TextureCache::sharedTextureCache()->removeAllTextures();
    BitmapFont::purgeCache();
    director()->setWinSizeInPixels({960, 640});
    director()->setClearColor({0, 0, 0, 1});
  }
  static Director* director() { return Director::sharedDirector(); }
  // Runs the scene on renderer and returns the second frame.
  std::optional<DecodedImage> render(Renderer& renderer, Clip mode = Clip::Rectangle) {
    director()->setRenderer(&renderer);
    Scene* scene = Scene::create();
    EXPECT_TRUE(buildScene(scene, mode));
    director()->runWithScene(scene);
    director()->step(0);
    renderer.captureNextFrame();
    director()->step(0);
    auto img = renderer.readPixels();
    director()->setRenderer(nullptr);
    director()->end();
    return img;
  }
  static Color4B at(const DecodedImage& img, int x, int yUp) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(kH - 1 - yUp) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace

TEST_F(PresentScene, HeadlessPictureShowsTheScene) {
  std::string err;
  auto surface = Surface::create(kW, kH, err);
  ASSERT_TRUE(surface) << err;
  auto img = render(surface->renderer());
  ASSERT_TRUE(img);
  ASSERT_TRUE(writePng(*img, "present_scene_headless.png", err)) << err;
  // Things stand where they were put: the middle of the box and of the bomb are drawn over the sky.
  auto hidden = render(surface->renderer(), Clip::Hidden);
  auto unclipped = render(surface->renderer(), Clip::WholeWindow);
  ASSERT_TRUE(hidden && unclipped);
  // The clipped row shows exactly as unclipped inside its rectangle and not at all outside it.
  int insideDiffers = 0, outsideCut = 0, outsideDrawn = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      bool inside = kClip.containsPoint(Vec2(x + 0.5f, y + 0.5f));
      Color4B c = at(*img, x, y);
      if (inside) {
        insideDiffers += c != at(*unclipped, x, y);
      } else {
        outsideDrawn += c != at(*hidden, x, y);
        outsideCut += at(*unclipped, x, y) != at(*hidden, x, y);
      }
    }
  }
  EXPECT_EQ(insideDiffers, 0);
  EXPECT_EQ(outsideDrawn, 0);
  EXPECT_GT(outsideCut, 1000) << "the row reaches out of its rectangle, so clipping has something to cut";
  EXPECT_NE(at(*img, 70, 90), at(*hidden, 70, 300));
}

TEST_F(PresentScene, WindowPictureMatchesTheHeadlessOne) {
#if defined(__SANITIZE_ADDRESS__)
  // The system's OpenGL driver leaks at exit, which LeakSanitizer would report; the sanitizer pass
  // opens the window in SDL's dummy video driver, drawn by SDL's software renderer.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
#endif
  std::string err;
  WindowOptions opts;
  opts.width = kW;
  opts.height = kH;
  opts.resizable = false;
  opts.vsync = false;
  auto window = Window::create(opts, err);
  if (!window) GTEST_SKIP() << "no display: " << err;
  auto inWindow = render(window->renderer());
  ASSERT_TRUE(inWindow);
  ASSERT_TRUE(writePng(*inWindow, "present_scene_window.png", err)) << err;
  auto surface = Surface::create(kW, kH, err);
  auto headless = render(surface->renderer());
  ASSERT_TRUE(headless);
  ASSERT_EQ(inWindow->rgba.size(), headless->rgba.size());
  // Texture filtering differs (linear on the GPU, nearest in software); the pictures agree closely.
  double sum = 0;
  for (size_t i = 0; i < headless->rgba.size(); ++i)
    sum += std::abs(int(headless->rgba[i]) - int(inWindow->rgba[i]));
  double mean = sum / static_cast<double>(headless->rgba.size());
  EXPECT_LT(mean, 6.0) << "mean channel difference";
  RecordProperty("mean_channel_difference", std::to_string(mean));
}
