#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "app/app_delegate.h"
#include "app/host.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "engine/touch_dispatcher.h"
#include "game/game_layer.h"
#include "menus/intro_scene.h"
#include "pc_host.h"
#include "physics/physic_manager.h"

namespace {

// --level N: the first scene builds that level and runs it; the back key asks the host to leave.
TEST(FirstScene, ChosenLevelIsBuiltAndPlays) {
  if (AppDelegate::instancesMade() != 0)
    GTEST_SKIP() << "needs a process of its own (ctest runs each test alone)";
  engine::FileUtils::sharedFileUtils()->addSearchPath(std::string(VANTORRA_SOURCE_DIR) +
                                                      "/tests/fixtures/levels");
  PcHost host(ProgressStore::openInMemory(), "https://maker.test/");
  setHost(&host);
  LaunchOptions launch;
  launch.level = 1;
  appLibraryLoaded(launch);
  appRendererInit(960, 640);
  engine::Director* director = engine::Director::sharedDirector();
  director->step(1.0f / 60);
  engine::Scene* scene = director->getRunningScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_FALSE(scene->getChildren().empty());
  EXPECT_NE(dynamic_cast<GameLayer*>(scene->getChildren().front()), nullptr);

  // The first start of a profile has handed out the first-run gift, into the host's store.
  EXPECT_EQ(host.getInt("getfreeweapons", 0), 1);
  EXPECT_EQ(host.getInt("MeteorCount", 0), 1);
  EXPECT_EQ(host.getInt("AirstrikeCount", 0), 1);

  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  ASSERT_TRUE(pm->levels);
  EXPECT_EQ(pm->levels->level, 1);
  EXPECT_FALSE(pm->gameObjects.empty());
  EXPECT_FALSE(pm->stopped);
  for (int i = 0; i < 120; ++i) director->step(1.0f / 60);

  director->getTouchDispatcher()->dispatchBackKey();  // during play the back key pauses
  EXPECT_TRUE(pm->stopped);
  EXPECT_FALSE(host.exitRequested());
  director->end();  // the level is taken down with its scene
  EXPECT_FALSE(pm->levels);
  setHost(nullptr);
}

// A normal start opens on the splash, and the stored sound switches (1 = off) hold before the
// first sound: effects and music are silent from the first frame.
TEST(FirstScene, NormalStartIsTheSplashWithTheStoredSwitches) {
  if (AppDelegate::instancesMade() != 0)
    GTEST_SKIP() << "needs a process of its own (ctest runs each test alone)";
  PcHost host(ProgressStore::openInMemory(), "https://maker.test/");
  host.setInt("effectVoulme", 1);
  host.setInt("musicVoulme", 1);
  setHost(&host);
  engine::SoundEngine* sound = engine::SoundEngine::sharedSoundEngine();
  sound->setEffectsVolume(1);
  sound->setBackgroundMusicVolume(1);
  appLibraryLoaded(LaunchOptions{});
  appRendererInit(960, 640);
  EXPECT_EQ(sound->getEffectsVolume(), 0.0f);
  EXPECT_EQ(sound->getBackgroundMusicVolume(), 0.0f);
  engine::Director* director = engine::Director::sharedDirector();
  director->step(1.0f / 60);
  engine::Scene* scene = director->getRunningScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_FALSE(scene->getChildren().empty());
  EXPECT_NE(dynamic_cast<IntroScene*>(scene->getChildren().front()), nullptr);
  EXPECT_EQ(host.getInt("getfreeweapons", 0), 1);  // the settings keeper exists, gift handed out
  director->end();
  setHost(nullptr);
}

}  // namespace
