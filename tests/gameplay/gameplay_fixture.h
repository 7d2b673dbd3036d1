#pragma once
// A level played the way the game plays it: a GameLayer scene running in the director, frames of
// 1/60 s, taps through the layer's touch handler, the event trace and the sound calls recorded.
// Levels come from XML text, written as the level file of the chosen number into a scratch folder
// that the file search looks in first; the compiled art is used when the build made it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/trace.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "frame_loop.h"
#include "game/game_layer.h"
#include "level/levels.h"
#include "objects/game_object.h"
#include "physics/contact_manager.h"
#include "physics/physic_manager.h"
#include "physics/physics_system.h"
#include "progress/int_store.h"
#include "progress/settings_manager.h"

class GameplayTest : public ::testing::Test, public FrameLoop<GameplayTest> {
 protected:
  friend class FrameLoop<GameplayTest>;
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    scratch = std::filesystem::temp_directory_path() /
              ("vantorra-gameplay-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(scratch);
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    savedPaths = files->getSearchPaths();
    if (const char* assets = std::getenv("VANTORRA_ASSETS"); assets && std::filesystem::exists(assets)) {
      files->addSearchPath(assets, true);
    }
    files->addSearchPath(scratch.string(), true);
    SettingsManager::setStore(&store);
    auto backend = std::make_unique<engine::NullSoundBackend>();
    sound = backend.get();
    engine::SoundEngine::sharedSoundEngine()->setBackend(std::move(backend));
    engine::Director::sharedDirector()->setWinSizeInPixels({960, 640});
    trace::setSink([this](const trace::Event& e) { events.push_back(e); });
    srand48(7);
  }

  void TearDown() override {
    engine::Director* director = engine::Director::sharedDirector();
    director->end();
    director->step(kFrame);
    trace::setSink({});
    engine::SoundEngine::sharedSoundEngine()->setBackend(std::make_unique<engine::NullSoundBackend>());
    SettingsManager::setStore(nullptr);
    engine::FileUtils::sharedFileUtils()->setSearchPaths(savedPaths);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }

  static PhysicManager* pm() { return PhysicManager::sharedPhysicManager(); }
  static b2World* world() { return PhysicsSystem::sharedPhysicsSystem()->getWorld(); }
  static int frameCount() { return ContactManager::sharedContactManager()->frameCount; }

  // Writes `xml` as the level file of level `level` (and an optional relief), then starts the
  // game scene on it, as the level selection does, and runs the first frame.
  GameLayer* play(const std::string& xml, int level = 5, const std::string& relief = "") {
    std::ofstream(scratch / ("level" + std::to_string(Levels::fileNumberOfLevel(level)) + ".xml")) << xml;
    // The shipped reliefs' ground must not reach into a fixture's layout: each gets an empty one.
    for (int bg = 0; bg <= 6; ++bg)
      std::ofstream(scratch / ("relief" + std::to_string(bg) + ".xml")) << "<relief/>";
    if (!relief.empty()) std::ofstream(scratch / "relief1.xml") << relief;
    pm()->selectedLevel = level;
    engine::Scene* scene = GameLayer::scene();
    engine::Director* director = engine::Director::sharedDirector();
    if (director->getRunningScene()) {
      director->replaceScene(scene);
    } else {
      director->runWithScene(scene);
    }
    director->step(kFrame);
    return GameLayer::getInstance();
  }

  void frame() { engine::Director::sharedDirector()->step(kFrame); }

  // The tap results traced so far, in order.
  std::vector<std::string> tapResults() const {
    std::vector<std::string> results;
    for (const trace::Event& e : events) {
      if (e.kind != "tap") continue;
      for (const trace::Field& f : e.fields) {
        if (f.name == "result") results.push_back(std::get<std::string>(f.value));
      }
    }
    return results;
  }
  int effectsPlayed(const std::string& file) const {
    int n = 0;
    for (const engine::SoundCall& call : sound->calls()) n += call.op == "playEffect" && call.file == file;
    return n;
  }

  std::vector<GameObject*> objectsOfType(int type) const {
    std::vector<GameObject*> found;
    for (GameObject* go : pm()->gameObjects) {
      if (go->item()->type == type && go->isAlive) found.push_back(go);
    }
    return found;
  }
  GameObject* withId(int id) const {
    for (GameObject* go : pm()->gameObjects) {
      if (go->item()->id == id && go->isAlive) return go;
    }
    return nullptr;
  }

  std::filesystem::path scratch;
  std::vector<std::string> savedPaths;
  MemoryIntStore store;
  engine::NullSoundBackend* sound = nullptr;
  std::vector<trace::Event> events;
};

// A flat static ground under the play field (file y 450 is level y -450 + its height).
inline const char* kGround =
    R"(<item id="90" type="BOX_GROUND" x="320" y="420" width="800" height="40" static="true"/>)";
