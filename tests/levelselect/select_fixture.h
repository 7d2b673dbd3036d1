#pragma once
// A running scene in the director at 960 x 640, an in-memory progress store, the null sound
// backend, the compiled assets when the build made them, and fingers in window pixels (origin
// top-left) through the director's touch dispatcher.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_screens.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "engine/touch_dispatcher.h"
#include "game/game_screens.h"
#include "physics/physic_manager.h"
#include "progress/int_store.h"
#include "progress/settings_manager.h"

class SelectTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    savedPaths = files->getSearchPaths();
    if (const char* assets = std::getenv("VANTORRA_ASSETS"); assets && std::filesystem::exists(assets)) {
      files->addSearchPath(assets, true);
    }
    SettingsManager::setStore(&store);
    AppScreens::installForGame();  // the level selection above the game, as the start-up installs it
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    settings->selectedChapter = -1;
    settings->completedChapter = -1;
    engine::SoundEngine::sharedSoundEngine()->setBackend(std::make_unique<engine::NullSoundBackend>());
    AppScreens::installForGame();  // leaving a level leads to the selection, as after start-up
    engine::Director* director = engine::Director::sharedDirector();
    director->setWinSizeInPixels({960, 640});
    scene = engine::Scene::create();
    show(scene);
  }

  void TearDown() override {
    engine::Director* director = engine::Director::sharedDirector();
    director->end();
    director->step(kFrame);
    PhysicManager::sharedPhysicManager()->levels = nullptr;
    GameScreens::install(nullptr);
    engine::SoundEngine::sharedSoundEngine()->setBackend(std::make_unique<engine::NullSoundBackend>());
    SettingsManager::setStore(nullptr);
    GameScreens::install(nullptr);
    engine::FileUtils::sharedFileUtils()->setSearchPaths(savedPaths);
  }

  static void show(engine::Scene* next) {
    engine::Director* director = engine::Director::sharedDirector();
    if (director->getRunningScene()) {
      director->replaceScene(next);
    } else {
      director->runWithScene(next);
    }
    director->step(kFrame);
  }
  static void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine::Director::sharedDirector()->step(kFrame);
  }
  static engine::TouchDispatcher* fingers() {
    return engine::Director::sharedDirector()->getTouchDispatcher();
  }
  static void tap(float x, float y) {
    fingers()->handleTouch(engine::TouchPhase::Began, 1, x, y);
    fingers()->handleTouch(engine::TouchPhase::Ended, 1, x, y);
  }
  // A finger that goes down at (x, y), moves by dx in `steps` moves and lifts there.
  static void drag(float x, float y, float dx, int steps = 5) {
    fingers()->handleTouch(engine::TouchPhase::Began, 1, x, y);
    for (int i = 1; i <= steps; ++i)
      fingers()->handleTouch(engine::TouchPhase::Moved, 1, x + dx * i / steps, y);
    fingers()->handleTouch(engine::TouchPhase::Ended, 1, x + dx, y);
  }
  static void backKey() { fingers()->dispatchBackKey(); }

  // Stores `stars` (and a score) for each listed level, as a won level would.
  void storeStars(const std::vector<std::pair<int, int>>& levelStars) {
    for (const auto& [level, stars] : levelStars) {
      store.setInt("level" + std::to_string(level), 1000 * stars);
      store.setInt("level" + std::to_string(level) + "star", stars);
    }
  }
  // The first layer of the running scene: the screen shown.
  template <class T>
  static T* screen() {
    engine::Scene* running = engine::Director::sharedDirector()->getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren()) {
      if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
  }

  MemoryIntStore store;
  engine::Scene* scene = nullptr;
  std::vector<std::string> savedPaths;
};
