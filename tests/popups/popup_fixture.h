/*
 * SetUp lends this fixture's store and host to process-wide singletons and TearDown withdraws
 * them, because both die with the fixture. A test then builds popups on `scene`, advances time by
 * stepping the director, and reads the outcome from the store, the host's links or the recorded
 * sound calls. A derived fixture that overrides either method must call the base version too, or
 * the singletons keep state from one test to the next.
 */
#pragma once
// A running scene in the director, an in-memory progress store, the null sound backend whose
// calls are recorded, and a host that records the links it is asked to open.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "progress/int_store.h"
#include "progress/settings_manager.h"
#include "ui/sound_manager.h"

struct RecordingHost : Host {
  std::vector<std::string> links;
  bool openURL(const std::string& url) override {
    links.push_back(url);
    return true;
  }
  bool showAdmob() override { return true; }
  bool hideAdmob() override { return true; }
  bool showInterlevel() override { return true; }
  bool showMoreGames() override { return true; }
  bool exitApp() override { return true; }
  bool setInt(const std::string&, int) override { return true; }
  // Values given to setInt are dropped, so a read gives back the caller's fallback.
  std::optional<int> getInt(const std::string&, int fallback) override { return fallback; }
};

class PopupTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    // Copied before the asset folder is added, so TearDown can put back the exact earlier list.
    savedPaths = files->getSearchPaths();
    // The variable is optional: when it is unset or names a path that does not exist, the search
    // paths stay as they were.
    if (const char* assets = std::getenv("VANTORRA_ASSETS"); assets && std::filesystem::exists(assets)) {
      files->addSearchPath(assets, true);
    }
    SettingsManager::setStore(&store);
    setHost(&host);
    auto backend = std::make_unique<engine::NullSoundBackend>();
    // Taken before the move empties the unique_ptr. The engine owns the backend from then on, so
    // this pointer is for use within the test body.
    sound = backend.get();
    engine::SoundEngine::sharedSoundEngine()->setBackend(std::move(backend));
    // A static buffer outlives a test; a leftover track name would start playing at the next
    // closePopup.
    SoundManager::restoredMusic[0] = '\0';
    engine::Director* director = engine::Director::sharedDirector();
    director->setWinSizeInPixels({960, 640});
    scene = engine::Scene::create();
    // The director is shared by the whole process and may still hold a scene, which has to be
    // replaced and not started over.
    if (director->getRunningScene()) {
      director->replaceScene(scene);
    } else {
      director->runWithScene(scene);
    }
    director->step(kFrame);
  }

  void TearDown() override {
    engine::Director* director = engine::Director::sharedDirector();
    director->end();
    // Runs while the host and store are still installed, so code that acts in this last frame
    // finds them.
    director->step(kFrame);
    SoundManager::restoredMusic[0] = '\0';
    engine::SoundEngine::sharedSoundEngine()->setBackend(std::make_unique<engine::NullSoundBackend>());
    setHost(nullptr);
    SettingsManager::setStore(nullptr);
    engine::FileUtils::sharedFileUtils()->setSearchPaths(savedPaths);
  }

  void run(float seconds) {
    // Rounds up to whole frames: 0.3 seconds is about 18 steps, and zero or less runs none.
    for (float t = 0; t < seconds; t += kFrame) engine::Director::sharedDirector()->step(kFrame);
  }

  // The music tracks started so far.
  std::vector<std::string> musicStarted() const {
    std::vector<std::string> files;
    for (const engine::SoundCall& c : sound->calls()) {
      if (c.op == "playMusic") files.push_back(c.file);
    }
    return files;
  }

  // Children of `parent` of type T.
  template <class T>
  static std::vector<T*> childrenOf(engine::Node* parent) {
    std::vector<T*> found;
    for (engine::Node* child : parent->getChildren()) {
      // Matches subclasses of T as well, but looks at direct children and goes no deeper.
      if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
    }
    return found;
  }

  static SettingsManager* settings() { return SettingsManager::sharedSettingsManager(); }

  MemoryIntStore store;
  RecordingHost host;
  engine::NullSoundBackend* sound = nullptr;
  engine::Scene* scene = nullptr;
  std::vector<std::string> savedPaths;
};
