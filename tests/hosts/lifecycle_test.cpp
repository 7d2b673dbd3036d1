#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"

namespace {

// Counts what the second renderer start asks of the drawing backend.
struct CountingRenderer : engine::Renderer {
  int frames = 0;
  int invalidated = 0;
  void beginFrame(const engine::Color4F&) override { ++frames; }
  void endFrame() override {}
  void drawSolidRect(const engine::AffineTransform&, const engine::Rect&, const engine::Color4B&) override {}
  void invalidateTextures() override { ++invalidated; }
};

// What the director looked like when each notification was posted.
struct Posted {
  std::string name;
  bool directorPaused;
  bool directorAnimating;
};

struct LifecycleFixture : ::testing::Test {
  std::vector<Posted> posted;
  engine::NullSoundBackend* sound = nullptr;

  void SetUp() override {
    auto backend = std::make_unique<engine::NullSoundBackend>();
    sound = backend.get();
    engine::SoundEngine* se = engine::SoundEngine::sharedSoundEngine();
    se->setBackend(std::move(backend));
    se->setPathResolver([](const std::string& name) { return "/assets/" + name; });
    // Observers as the game registers them: the in-game menu listens for "PAUSE_GAME".
    for (const char* name : {"PAUSE_GAME", "event_come_to_foreground"}) {
      engine::NotificationCenter::sharedNotificationCenter()->addObserver(
          this,
          [this, name](engine::Ref*) {
            engine::Director* d = engine::Director::sharedDirector();
            posted.push_back({name, d->isPaused(), d->isAnimating()});
          },
          name);
    }
  }
  void TearDown() override {
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    engine::SoundEngine::sharedSoundEngine()->setBackend(nullptr);
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& p : posted) n += p.name == name;
    return n;
  }
  bool soundCalled(const std::string& op) const {
    for (const auto& c : sound->calls())
      if (c.op == op) return true;
    return false;
  }
};

// The whole life of one process, as a host drives it.
TEST_F(LifecycleFixture, OneApplicationObjectAndTheHooksInOrder) {
  if (AppDelegate::instancesMade() != 0)
    GTEST_SKIP() << "needs a process of its own (ctest runs each test alone)";
  engine::Director* director = engine::Director::sharedDirector();
  CountingRenderer renderer;
  director->setRenderer(&renderer);
  EXPECT_EQ(appLibraryLoaded(), 0x00010004);
  EXPECT_EQ(AppDelegate::sharedApplication(), nullptr);

  appRendererInit(800, 480);
  ASSERT_NE(AppDelegate::sharedApplication(), nullptr);
  EXPECT_EQ(AppDelegate::instancesMade(), 1);
  EXPECT_EQ(director->getWinSizeInPixels().width, 800);
  EXPECT_EQ(director->getWinSizeInPixels().height, 480);
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
  director->step(1.0f / 60);
  engine::Scene* first = director->getRunningScene();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(count("event_come_to_foreground"), 0);
  EXPECT_EQ(renderer.invalidated, 0);

  // The drawing context is lost and made again, twice: no new application, no new scene.
  AppDelegate* app = AppDelegate::sharedApplication();
  appRendererInit(800, 480);
  EXPECT_EQ(count("event_come_to_foreground"), 1);
  appRendererInit(1024, 768);
  EXPECT_EQ(count("event_come_to_foreground"), 2);
  EXPECT_EQ(renderer.invalidated, 2);  // the device's textures are made again each time
  EXPECT_EQ(AppDelegate::instancesMade(), 1);
  EXPECT_EQ(AppDelegate::sharedApplication(), app);
  EXPECT_EQ(director->getNextScene(), nullptr);
  director->step(1.0f / 60);
  EXPECT_EQ(director->getRunningScene(), first);

  // Background with music on: PAUSE_GAME reaches its observers while the director still runs.
  engine::SoundEngine::sharedSoundEngine()->playBackgroundMusic("main.m4a", true);
  ASSERT_TRUE(engine::SoundEngine::sharedSoundEngine()->isBackgroundMusicPlaying());
  posted.clear();
  appDidEnterBackground();
  ASSERT_EQ(count("PAUSE_GAME"), 1);
  EXPECT_FALSE(posted[0].directorPaused);
  EXPECT_TRUE(posted[0].directorAnimating);
  EXPECT_TRUE(director->isPaused());
  EXPECT_FALSE(director->isAnimating());
  EXPECT_FALSE(engine::SoundEngine::sharedSoundEngine()->isBackgroundMusicPlaying());

  // Foreground: everything runs again, the music that was playing goes on, nothing is posted.
  posted.clear();
  appWillEnterForeground();
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(director->isPaused());
  EXPECT_TRUE(director->isAnimating());
  EXPECT_TRUE(engine::SoundEngine::sharedSoundEngine()->isBackgroundMusicPlaying());

  // Music the game had stopped stays stopped through a background and foreground.
  engine::SoundEngine::sharedSoundEngine()->stopBackgroundMusic();
  sound->clear();
  appDidEnterBackground();
  appWillEnterForeground();
  EXPECT_FALSE(soundCalled("resumeMusic"));
  EXPECT_FALSE(engine::SoundEngine::sharedSoundEngine()->isBackgroundMusicPlaying());

  // Minimised and then unfocused: two background calls, and the music was still on before them.
  engine::SoundEngine::sharedSoundEngine()->playBackgroundMusic("main.m4a", true);
  appDidEnterBackground();
  appDidEnterBackground();
  appWillEnterForeground();
  EXPECT_TRUE(engine::SoundEngine::sharedSoundEngine()->isBackgroundMusicPlaying());
  EXPECT_EQ(AppDelegate::instancesMade(), 1);
  director->end();
  director->setRenderer(nullptr);
}

}  // namespace
