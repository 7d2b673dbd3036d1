/*
 * Checks the popup shown after a won level: its score sum, stars, saved record, sounds and
 * buttons. The first tests call the static helpers for the tap bonus and its caption without any
 * scene. The others go through `win`, which fills the shared physics and score managers and then
 * creates the popup, because the popup works out its result from them on creation. Sounds and
 * notifications are read back from recordings, and time moves only by `run`. Since the managers
 * are shared by the whole process, `TearDown` resets them.
 */
#include "game/end_level_popup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/notification_center.h"
#include "game/score_manager.h"
#include "level/levels.h"
#include "physics/physic_manager.h"
#include "popup_fixture.h"
#include "ui/localized_string.h"

namespace {

// The bonus falls from 2100 for no tap to 0 for six to nine taps, and from ten on it is a penalty
// of 1000.
TEST(TapsBonus, FollowsTheTable) {
  const int expected[] = {2100, 1500, 1000, 600, 300, 100, 0, 0, 0, 0, -1000, -1000, -1000};
  for (int taps = 0; taps < 13; ++taps) EXPECT_EQ(EndLevelPopup::tapsBonusFor(taps), expected[taps]) << taps;
}

// A string table over the real files in the source tree, with the language fixed by the caller. A
// file that cannot be opened gives no value, not an empty text.
LocalizedStringTable table(const char* language) {
  return LocalizedStringTable(
      [](const std::string& name) -> std::optional<std::string> {
        std::ifstream in(std::string(VANTORRA_SOURCE_DIR) + "/assets/strings/" + name, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      },
      [language] { return std::string(language); });
}

// Up to five taps the number is spelled out, from six the line drops it, and from ten it reads
// "10+". The Russian rows cover the three noun forms, after 1, after 4 and after 0 or 5.
TEST(TapsLine, SaysTheTapsInTheLanguageOfTheTable) {
  LocalizedStringTable en = table("en");
  LocalizedStringTable ru = table("ru");
  struct Case {
    int taps;
    bool russian;
    const char* line;
  };
  const Case cases[] = {
      {0, false, "ZERO TAP BONUS:"}, {1, false, "ONE TAP BONUS:"}, {5, false, "FIVE TAP BONUS:"},
      {6, false, "TAP BONUS:"},      {10, false, "10+ TAPS:"},     {0, true, "НОЛЬ НАЖАТИЙ:"},
      {5, true, "ПЯТЬ НАЖАТИЙ:"},    {1, true, "ОДНО НАЖАТИЕ:"},   {4, true, "ЧЕТЫРЕ НАЖАТИЯ:"},
      {12, true, "10+ НАЖАТИЙ:"},
  };
  for (const Case& c : cases) {
    LocalizedStringTable& t = c.russian ? ru : en;
    EXPECT_EQ(EndLevelPopup::tapsLine(c.taps, c.russian, [&t](const char* key) { return t.lookup(key); }),
              c.line)
        << c.taps << (c.russian ? " ru" : " en");
  }
}

// The lookup returns hostile-looking texts: the line is "%n%d %s!" and the number word is "%x".
// Only `%s` is replaced, by the word, and the rest is copied, which gives "%n%d %x!".
TEST(TapsLine, ATableTextIsNeverUsedAsAFormat) {
  const auto lookup = [](const char* key) -> const char* {
    if (std::string(key) == "TAP BONUS:") return "%n%d %s!";
    return "%x";
  };
  EXPECT_EQ(EndLevelPopup::tapsLine(1, false, lookup), "%n%d %x!");
}

class EndLevelPopupTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // The hook sees the names as they are posted, so the tests can check order and repeats without
    // registering observers.
    engine::NotificationCenter::sharedNotificationCenter()->setPostHook(
        [this](const std::string& name, engine::Ref*) { posted.push_back(name); });
  }
  void TearDown() override {
    // The hook captures this fixture, so it goes first; then the shared managers drop the level
    // record and the score before the base class tears down.
    engine::NotificationCenter::sharedNotificationCenter()->setPostHook({});
    PhysicManager::sharedPhysicManager()->levels = nullptr;
    ScoreManager::sharedScoreManager()->setScore(0);
    PopupTest::TearDown();
  }

  // Wins level `level` with `score` points of play and `taps` taps; the popup is on the scene.
  EndLevelPopup* win(int level, int score, int taps) {
    engine::Ptr<Levels> record = Levels::create();
    record->release();
    record->level = level;
    // The star limits apply to the total, not to the play score: 2600 gives one star, 3100 two and
    // 5500 three.
    record->star2 = 3000;
    record->star3 = 5000;
    PhysicManager::sharedPhysicManager()->levels = record;
    // Level record, taps and score must all be in place before `create`, which reads them;
    // changing them later would not alter this popup.
    PhysicManager::sharedPhysicManager()->tapsCount = taps;
    ScoreManager::sharedScoreManager()->setScore(score);
    EndLevelPopup* popup = EndLevelPopup::create();
    scene->addChild(popup, 109);
    return popup;
  }
  // Searches all calls recorded since the last `clear`, so it tells that a sound was played, not
  // when.
  bool effectPlayed(const std::string& file) const {
    for (const engine::SoundCall& c : sound->calls()) {
      if (c.op == "playEffect" && c.file == file) return true;
    }
    return false;
  }
  std::vector<std::string> posted;
};

// The total is play plus tap bonus: 4000 + 1500 = 5500 beats 2000, while 3000 + 100 only equals
// 3100 and leaves the stored three stars alone. A first win is saved but has no best to beat, so
// no badge; 500 - 1000 = -500 is not saved.
TEST_F(EndLevelPopupTest, SavesOnlyABetterScoreAndShowsTheBadgeOnlyWhenABestIsBeaten) {
  struct Case {
    const char* name;
    int storedScore, storedStars;
    int play, taps;
    int total, stars;
    bool saved, badge;
  };
  const Case cases[] = {
      {"first win", 0, 0, 2000, 3, 2600, 1, true, false},
      {"beats the best", 2000, 1, 4000, 1, 5500, 3, true, true},
      {"equals the best", 3100, 3, 3000, 5, 3100, 2, false, false},
      {"penalty below zero", 0, 0, 500, 12, -500, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, so that level 7 starts without the score of the case before.
    MemoryIntStore fresh;
    SettingsManager::setStore(&fresh);
    sound->clear();
    if (c.storedScore > 0) settings()->saveLevel(7, c.storedScore, c.storedStars);
    EndLevelPopup* popup = win(7, c.play, c.taps);
    EXPECT_EQ(popup->basicScore(), c.play);
    EXPECT_EQ(popup->totalScore(), c.total);
    EXPECT_EQ(ScoreManager::sharedScoreManager()->getScore(), c.total) << "the running score is the total";
    EXPECT_EQ(popup->stars(), c.stars);
    EXPECT_EQ(popup->newBest(), c.badge);
    EXPECT_EQ(settings()->getLevelScore(7), c.saved ? c.total : c.storedScore);
    EXPECT_EQ(settings()->getLevelStar(7), c.saved ? c.stars : c.storedStars);
    run(1.5f);
    EXPECT_EQ(effectPlayed("NewBestScore.mp3"), c.badge);
    popup->removeFromParentAndCleanup(true);
    // The fixture's store goes back before `fresh` ends with this pass of the loop.
    SettingsManager::setStore(&store);
  }
}

// 4900 points plus 300 for four taps make 5200, above the third star's 5000.
TEST_F(EndLevelPopupTest, TheStarsPopInTurnWithTheirSounds) {
  EndLevelPopup* popup = win(3, 4900, 4);  // 5200 points: three stars
  EXPECT_EQ(popup->stars(), 3);
  EXPECT_TRUE(effectPlayed("LevelCleared-In_01.mp3"));
  const char* stars[] = {"LevelCleared-Star1_01.mp3", "LevelCleared-Star2_01.mp3",
                         "LevelCleared-Star3_01.mp3"};
  // No star before 0.95 s; then one falls into each step of 0.2 s, so after step `i` the sounds 0
  // to `i` have played and the later ones have not.
  run(0.95f);
  for (const char* s : stars) EXPECT_FALSE(effectPlayed(s)) << s;
  for (int i = 0; i < 3; ++i) {
    run(0.2f);
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(effectPlayed(stars[j]), j <= i) << "after star " << i << ": " << stars[j];
  }
  EXPECT_EQ(popup->coinsWon(), 0);
}

// Two calls make two coins; the first argument is not an amount. Creating the popup takes the
// count over and sets it back to 0, so the next level starts from none.
TEST_F(EndLevelPopupTest, CoinsPickedUpAreShownAndCountedOnce) {
  settings()->addCoin(4, false);
  settings()->addCoin(1, false);
  EndLevelPopup* popup = win(3, 100, 8);
  EXPECT_EQ(popup->coinsWon(), 2);
  EXPECT_EQ(settings()->getCoinsInLastLevel(), 0);
}

// `atOnce` is what the press itself posts and `after` is the whole list once the delay has passed.
// "Next" within a chapter is the case that posts late.
TEST_F(EndLevelPopupTest, EachButtonPostsItsNotificationAndOnlyTheFirstPressCounts) {
  struct Case {
    const char* name;
    int level;
    void (EndLevelPopup::*press)(engine::Ref*);
    std::vector<std::string> atOnce, after;
    bool closes;
  };
  const Case cases[] = {
      {"next", 5, &EndLevelPopup::nextButtonTapped, {}, {"NEXT_LEVEL"}, true},
      {"next at a chapter's end",
       48,
       &EndLevelPopup::nextButtonTapped,
       {"NEXT_CHAPTER"},
       {"NEXT_CHAPTER"},
       true},
      {"restart", 5, &EndLevelPopup::restartButtonTapped, {"RESTART_GAME"}, {"RESTART_GAME"}, true},
      {"levels", 5, &EndLevelPopup::selectButtonTapped, {"QUIT_GAME"}, {"QUIT_GAME"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndLevelPopup* popup = win(c.level, 1000, 6);
    run(0.3f);
    // Drops what opening the popup may have posted, leaving just the effects of the press.
    posted.clear();
    const std::size_t children = popup->getChildrenCount();
    (popup->*c.press)(nullptr);
    EXPECT_EQ(posted, c.atOnce);
    EXPECT_FALSE(popup->menu()->isEnabled()) << "a second press does nothing";
    // Chapters are 24 levels long: 48 % 24 is 0, so "next" leaves the chapter without a blocker,
    // while level 5 gets one.
    const bool loading = c.press == &EndLevelPopup::nextButtonTapped && c.level % 24 != 0;
    EXPECT_EQ(popup->getChildrenCount(), children + (loading ? 1 : 0)) << "the Loading blocker";
    // An extra reference keeps the popup alive after it closes itself, so its parent can still be
    // read below; the `release` at the end pairs with it.
    popup->retain();
    // The delayed part is bracketed: nothing new at 0.45 s, done by 0.9 s.
    run(0.45f);
    EXPECT_EQ(posted, c.atOnce) << "not before half a second";
    run(0.45f);
    EXPECT_EQ(posted, c.after);
    EXPECT_EQ(popup->getParent() == nullptr, c.closes);
    // The "levels" button leaves the popup on the scene, so the test takes it off before the next
    // case.
    if (popup->getParent()) popup->removeFromParentAndCleanup(true);
    popup->release();
  }
}

}  // namespace
