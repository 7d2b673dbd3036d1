/*
 * Runs SettingsManager on an in-memory integer store and checks both what its getters return and
 * which raw keys it writes. The fixture puts in the store and a recording GameHooks before each
 * test and takes them out afterwards, since the manager is one shared object that outlives them.
 * Tests set up a situation by writing keys straight into the store, then call the manager. The
 * last test swaps in a store that notes which writes came inside a batch.
 */
#include "progress/settings_manager.h"

#include <gtest/gtest.h>

#include "engine/ptr.h"
#include "log_capture.h"
#include "physics/game_hooks.h"
#include "progress/int_store.h"
#include "ui/localized_string.h"

namespace {

// Adds up the coins spent, but keeps each score and star report in order, so that a test can tell
// which saves were announced.
class Spending : public GameHooks {
 public:
  void handleSpendCoins(int amount) override { spent += amount; }
  void handleScore(int total) override { scores.push_back(total); }
  void handleStars(int total) override { stars.push_back(total); }
  int spent = 0;
  std::vector<int> scores;
  std::vector<int> stars;
};

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsManager::setStore(&store);
    GameHooks::install(&hooks);
    // Reading this count also clears it, which drops pick-ups an earlier test left in the shared
    // manager.
    sm()->getCoinsInLastLevel();
  }
  // Both pointers lead to members of this fixture, so they must be gone before the members are
  // destroyed.
  void TearDown() override {
    GameHooks::install(nullptr);
    SettingsManager::setStore(nullptr);
  }
  static SettingsManager* sm() { return SettingsManager::sharedSettingsManager(); }
  MemoryIntStore store;
  Spending hooks;
};

TEST_F(Settings, ANewPlayerGetsOneMeteorAndOneAirStrikeOnce) {
  EXPECT_EQ(sm()->getMeteorCount(), 1);
  EXPECT_EQ(sm()->getAirstrikeCount(), 1);
  EXPECT_EQ(sm()->getNukebombCount(), 0);
  // With this flag in the store, setting the store again hands out no second meteor or air strike.
  EXPECT_EQ(store.getInt("getfreeweapons", 0), 1);
  SettingsManager::setStore(&store);  // a later start with the same store
  EXPECT_EQ(sm()->getMeteorCount(), 1);
  EXPECT_EQ(sm()->getAirstrikeCount(), 1);
}

TEST_F(Settings, KeysAreWrittenAsTheFormatsSay) {
  sm()->saveLevel(7, 1234, 2);
  EXPECT_EQ(store.getInt("level7", -1), 1234);
  EXPECT_EQ(store.getInt("level7star", -1), 2);
  EXPECT_EQ(store.getInt("maxlevel", -1), 7);
  EXPECT_EQ(sm()->getInt("never-written"), 0);
  // getRateCount adds its argument and returns the new sum, so 0 only reads: 1, then 1 + 0 = 1,
  // then 1 + 2 = 3.
  sm()->getRateCount(1);
  EXPECT_EQ(store.getInt("openrateforversion1.000000", -1), 1);
  EXPECT_EQ(sm()->getRateCount(0), 1);
  EXPECT_EQ(sm()->getRateCount(2), 3);
}

TEST_F(Settings, OnlyABetterScoreIsSavedAndItBringsItsStars) {
  sm()->saveLevel(3, 2000, 2);
  sm()->saveLevel(3, 2000, 3);
  EXPECT_EQ(sm()->getLevelScore(3), 2000);
  EXPECT_EQ(sm()->getLevelStar(3), 2) << "the same score keeps the old stars";
  sm()->saveLevel(3, 2500, 1);
  EXPECT_EQ(sm()->getLevelScore(3), 2500);
  EXPECT_EQ(sm()->getLevelStar(3), 1) << "a higher score with fewer stars lowers them";
  EXPECT_EQ(hooks.scores, (std::vector<int>{2000, 2500}));
  EXPECT_EQ(hooks.stars, (std::vector<int>{2, 1}));
}

TEST_F(Settings, MaxLevelNeverGoesDownAndNamesTheChapter) {
  EXPECT_EQ(sm()->getLastPlayedChapter(), 0);
  sm()->saveLevel(23, 10, 1);
  EXPECT_EQ(sm()->getLastPlayedChapter(), 0);
  // The chapter follows maxlevel / 24 in whole numbers: 23 gives 0, 24 gives 1 and 120 gives 5.
  // Winning a chapter's last level thus already names the next chapter.
  sm()->saveLevel(24, 10, 1);
  EXPECT_EQ(sm()->getLastPlayedChapter(), 1);
  sm()->saveLevel(5, 10, 1);
  EXPECT_EQ(store.getInt("maxlevel", 0), 24);
  sm()->saveLevel(120, 10, 1);
  EXPECT_EQ(sm()->getLastPlayedChapter(), 5);
}

TEST_F(Settings, TotalsSumAChapterOrEverything) {
  store.setInt("level1", 100);
  // Chapters hold 24 levels counted from 1, so level 24 still belongs to chapter 0 and level 25
  // opens chapter 1; chapter -1 asks for all.
  store.setInt("level24", 10);
  store.setInt("level25", 1000);
  store.setInt("level120star", 3);
  store.setInt("level121star", 3);
  EXPECT_EQ(sm()->getTotalScoresForChapter(0), 110);
  EXPECT_EQ(sm()->getTotalScoresForChapter(1), 1000);
  EXPECT_EQ(sm()->getTotalScoresForChapter(-1), 1110);
  EXPECT_EQ(sm()->getTotalStarsForChapter(4), 3);
  EXPECT_EQ(sm()->getTotalStarsForChapter(-1), 3) << "only levels 1 to 120 count";
  store.setInt("level2", 2147483647);
  EXPECT_EQ(sm()->getTotalScoresForChapter(0), 2147483647) << "a damaged store saturates, no overflow";
}

TEST_F(Settings, EachComicIsAnnouncedOnce) {
  for (int level = 1; level <= 11; ++level) store.setInt("level" + std::to_string(level) + "star", 3);
  store.setInt("level12star", 2);  // 35 stars
  // -1 means nothing new to announce: 11 * 3 + 2 = 35 stars, one short of the first comic at 36.
  EXPECT_EQ(sm()->getUnlockedComics(), -1);
  store.setInt("level12star", 3);  // 36
  EXPECT_EQ(sm()->getUnlockedComics(), 1);
  EXPECT_EQ(sm()->getUnlockedComics(), -1);
  for (int level = 13; level <= 24; ++level) store.setInt("level" + std::to_string(level) + "star", 3);  // 72
  EXPECT_EQ(sm()->getUnlockedComics(), 2);
  EXPECT_EQ(sm()->getStarsToComics(6), 288);
  EXPECT_EQ(sm()->getStarsToComics(0), 0);
  EXPECT_FALSE(sm()->comicsViewed(2, false));
  // Passing true marks the comic as viewed but still returns the earlier state, hence false here
  // and true on the next call.
  EXPECT_FALSE(sm()->comicsViewed(2, true));
  EXPECT_TRUE(sm()->comicsViewed(2, false));
}

TEST_F(Settings, BuyingNeedsTheWholePriceAndReportsTheSpending) {
  store.setInt("coins", 9);
  sm()->buyNukebomb(1);
  EXPECT_EQ(sm()->getCoinsCount(), 9);
  EXPECT_EQ(sm()->getNukebombCount(), 0);
  store.setInt("coins", 10);
  sm()->buyNukebomb(1);
  EXPECT_EQ(sm()->getCoinsCount(), 0);
  EXPECT_EQ(sm()->getNukebombCount(), 1);
  EXPECT_EQ(hooks.spent, 10);
  store.setInt("coins", 30);
  // Ten meteors take all 30 coins and join the one from the first-run gift, which makes 11.
  sm()->buyMeteor(10);
  EXPECT_EQ(sm()->getMeteorCount(), 11);
  EXPECT_EQ(sm()->getCoinsCount(), 0);
  EXPECT_EQ(sm()->getWeaponCost(1), 5);
  EXPECT_EQ(sm()->getWeaponCost(3), 0);
}

TEST_F(Settings, UsingAWeaponTakesOneFromTheStock) {
  EXPECT_TRUE(sm()->useAirstrike());
  EXPECT_FALSE(sm()->useAirstrike());
  EXPECT_EQ(sm()->getAirstrikeCount(), 0);
  EXPECT_FALSE(sm()->useNukebomb());
  EXPECT_EQ(sm()->getNukebombCount(), 0);
}

TEST_F(Settings, EveryCoinPickUpCountsOnceWhateverTheAmount) {
  sm()->addCoin(5, false);
  sm()->addCoin(1, true);
  sm()->addCoin(1, false);
  EXPECT_EQ(sm()->getCoinsCount(), 7);
  // Only the two calls with false count as pick-ups, one each, though they brought 5 and 1 coins;
  // all three add to the 7 coins owned.
  EXPECT_EQ(sm()->getCoinsInLastLevel(), 2);
  EXPECT_EQ(sm()->getCoinsInLastLevel(), 0);
}

TEST_F(Settings, ChapterTitlesAreLocalisedKeys) {
  // Without a language table every text is its key.
  EXPECT_EQ(sm()->getChapterTitle(2), LocalizedString("FROZEN_SOLID"));
  EXPECT_EQ(sm()->getChapterTitle(5), LocalizedString("COMMING_SOON"));
  EXPECT_EQ(sm()->getChapterTitle(9), "");
  EXPECT_EQ(sm()->getWeaponName(2), LocalizedString("NUKE BOMB"));
  EXPECT_EQ(sm()->getWeaponName(3), "");
}

TEST_F(Settings, ChapterTablesAndSaturatingCounts) {
  EXPECT_EQ(sm()->getChapterImage(2), "blue-cold.pvr.ccz");
  EXPECT_EQ(sm()->getChapterImage(6), "moregames.png");
  EXPECT_EQ(sm()->getChapterImage(7), "");
  store.setInt("coins", 2147483600);
  sm()->addCoin(1000, true);
  EXPECT_EQ(sm()->getCoinsCount(), 2147483647);
}

TEST_F(Settings, TheLogMarkers) {
  LogCapture log;
  sm()->logSettings();
  // The whole list is compared, so a line logged between the two markers would fail the test.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"------ log start---------", "------ log end ---------"}));
}

}  // namespace

namespace {

// Remembers which writes came inside a batch.
class BatchRecordingStore : public MemoryIntStore {
 public:
  void setInt(const std::string& key, int value) override {
    MemoryIntStore::setInt(key, value);
    (depth > 0 ? inBatch : alone).push_back(key);
  }
  void beginBatch() override { ++depth; }
  void endBatch() override { --depth; }
  int depth = 0;
  std::vector<std::string> inBatch;
  std::vector<std::string> alone;
};

}  // namespace

// A won level's records reach the store as one batch, so that no kill can leave half of them.
TEST_F(Settings, AWonLevelIsSavedAsOneBatch) {
  BatchRecordingStore recording;
  SettingsManager::setStore(&recording);
  recording.alone.clear();  // the first-run gift
  sm()->saveLevel(9, 5000, 3);
  EXPECT_EQ(recording.depth, 0);
  EXPECT_TRUE(recording.alone.empty());
  EXPECT_EQ(recording.inBatch, (std::vector<std::string>{"level9", "level9star", "maxlevel"}));
  // recording ends with this test body, before TearDown runs, so the manager must let go of it
  // here.
  SettingsManager::setStore(&store);
}
