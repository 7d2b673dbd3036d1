/*
 * Drives JniManager, setIntJNI and getIntJNI against a fake host and checks which host call each
 * one makes, what it returns and what it logs when the host fails. Installed puts the fake and a
 * log sink in place for the length of a test. Both are process-wide settings, as is the shared
 * PhysicManager that one test loads levels into, so each must be put back at the end.
 */
#include "app/jni_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/log.h"
#include "level/levels.h"
#include "physics/physic_manager.h"

namespace {

// Records every call; `failing` makes each call report failure.
struct FakeHost : Host {
  // An entry is the method name, followed by the URL or key if there is one. The integer passed to
  // setInt or getInt is not recorded, so tests check values through `ints` or the returned result.
  std::vector<std::string> calls;
  std::map<std::string, int> ints;
  bool failing = false;
  // Records before it answers, so a call that fails still shows in `calls`.
  bool note(const std::string& c) {
    calls.push_back(c);
    return !failing;
  }
  bool openURL(const std::string& url) override { return note("openURL " + url); }
  bool showAdmob() override { return note("showAdmob"); }
  bool hideAdmob() override { return note("hideAdmob"); }
  bool showInterlevel() override { return note("showInterlevel"); }
  bool showMoreGames() override { return note("showMoreGames"); }
  bool exitApp() override { return note("exitApp"); }
  bool setInt(const std::string& key, int value) override {
    // A failed store leaves `ints` as it was; the failure test relies on 30 staying 30.
    if (!note("setInt " + key)) return false;
    ints[key] = value;
    return true;
  }
  std::optional<int> getInt(const std::string& key, int fallback) override {
    // No value means the call itself failed; a key that was never stored is a success that gives
    // the fallback.
    if (!note("getInt " + key)) return std::nullopt;
    auto it = ints.find(key);
    return it == ints.end() ? fallback : it->second;
  }
};

// The sink holds `this`, so an Installed must stay where it was built. The destructor body runs
// before the members are destroyed, so host and sink are unhooked while both still exist.
struct Installed {
  FakeHost host;
  std::vector<std::string> log;
  Installed() {
    setHost(&host);
    engine::setLogSink([this](const std::string& l) { log.push_back(l); });
  }
  ~Installed() {
    setHost(nullptr);
    engine::setLogSink({});
  }
};

TEST(JniManager, TwentyOneLevelsHaveNoBanner) {
  const std::set<int> without = {12, 17, 20, 32, 42, 48, 49,  51,  52,  66, 75,
                                 78, 79, 80, 88, 92, 96, 107, 117, 118, 120};
  Installed in;
  for (int level = 1; level <= 120; ++level) {
    // The fake keeps appending, so without this level 2 would be compared with the calls of level
    // 1 as well.
    in.host.calls.clear();
    EXPECT_EQ(JniManager::levelHasBanner(level), !without.count(level)) << level;
    JniManager::showAdmodOnLevel(level);
    EXPECT_EQ(in.host.calls,
              without.count(level) ? std::vector<std::string>{} : std::vector<std::string>{"showAdmob"})
        << level;
  }
}

// showAdmod is handed the loaded level by its caller, as the game layer and the menu do.
TEST(JniManager, ShowAdmodTakesTheLoadedLevel) {
  Installed in;
  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  // The manager is shared, so a level left by an earlier test would make loaded() return something
  // other than 0.
  pm->clearLevel();
  const auto loaded = [pm] { return pm->levels ? pm->levels->level : 0; };
  JniManager::showAdmod(loaded());  // no level loaded: nothing reaches the host
  EXPECT_TRUE(in.host.calls.empty());
  EXPECT_EQ(in.log.size(), 1u);
  // Two levels without a banner, 12 and 120, each beside a neighbour that has one, 13 and 119.
  for (int level : {12, 13, 120, 119}) {
    engine::Ptr<Levels> record = Levels::create();
    record->release();  // create() hands over one reference; the Ptr holds its own
    record->level = level;
    pm->initLevelWithRecord(record);
    in.host.calls.clear();
    JniManager::showAdmod(loaded());
    EXPECT_EQ(in.host.calls.size(), JniManager::levelHasBanner(level) ? 1u : 0u) << level;
  }
  pm->clearLevel();
}

TEST(JniManager, EachOperationReachesItsHostMethod) {
  Installed in;
  JniManager::openLink("https://x.test/");
  JniManager::hideAdmob();
  JniManager::showInterLevel();
  JniManager::showMoregames();
  JniManager::exitApp();
  setIntJNI("coins", 12);
  EXPECT_EQ(getIntJNI("coins", 0), 12);
  EXPECT_EQ(getIntJNI("never", 0), 0);
  EXPECT_EQ(getIntJNI("never", 7), 7);  // the fallback for a key never stored
  EXPECT_EQ(in.host.calls, (std::vector<std::string>{"openURL https://x.test/", "hideAdmob", "showInterlevel",
                                                     "showMoreGames", "exitApp", "setInt coins",
                                                     "getInt coins", "getInt never", "getInt never"}));
  EXPECT_TRUE(in.log.empty());
}

TEST(JniManager, FailedHostCallsLogAndGetIntGivesZero) {
  Installed in;
  // Written straight into the map, so it is neither recorded nor stopped by `failing`.
  in.host.ints["coins"] = 30;
  in.host.failing = true;
  setIntJNI("coins", 99);
  EXPECT_EQ(getIntJNI("coins", 5), 0);  // not the stored value, not the fallback
  JniManager::exitApp();
  EXPECT_EQ(in.host.ints["coins"], 30);
  ASSERT_EQ(in.log.size(), 3u);
  EXPECT_EQ(in.log[0], "host call setInt failed");
  EXPECT_EQ(in.log[1], "host call getInt failed");
  EXPECT_EQ(in.log[2], "host call exitApp failed");

  setHost(nullptr);  // no host at all
  in.log.clear();
  EXPECT_EQ(getIntJNI("coins", 5), 0);
  JniManager::openLink("https://x.test/");
  // Level 1 has a banner, so this call gets as far as needing a host and logs the third line.
  JniManager::showAdmodOnLevel(1);
  EXPECT_EQ(in.log.size(), 3u);
}

}  // namespace
