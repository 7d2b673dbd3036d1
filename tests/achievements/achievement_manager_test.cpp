/*
 * Checks how game events become stored counters, unlocks and banners. A test sets a counter just
 * below its goal, reports an event through GameScreens, GameHooks or the manager, then reads the
 * store and the banners in the running scene. Banner timing is checked by stepping the clock with
 * run(), and announceDelay tells how long a further banner would have to wait. Tables of cases
 * cover the single reports, the destroyed pieces and the cutting of titles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievement_fixture.h"
#include "game/game_screens.h"

namespace {

// Starting from 98, the first block only counts to 99, the second reaches the goal and replaces
// the count with the unlocked marker, and the third must leave both marker and banner alone. From
// then on the stored number is no longer a count.
TEST_F(AchievementTest, TheHundredthWoodenBlockUnlocksLumberjackOnce) {
  store.setInt("Lumberjack", 98);
  GameScreens::get().handleWoods();
  EXPECT_EQ(stored("Lumberjack"), 99);
  EXPECT_TRUE(banners().empty());

  GameScreens::get().handleWoods();
  EXPECT_EQ(stored("Lumberjack"), AchievementManager::kUnlocked);
  // ASSERT and not EXPECT, because the next line reads the first element and would run past an
  // empty list.
  ASSERT_EQ(banners().size(), 1u);
  EXPECT_EQ(banners()[0]->getZOrder(), AchievementManager::kBannerDepth);

  GameScreens::get().handleWoods();
  EXPECT_EQ(stored("Lumberjack"), AchievementManager::kUnlocked) << "the 101st block changes nothing";
  EXPECT_EQ(banners().size(), 1u) << "and raises no second banner";
  EXPECT_TRUE(manager()->isUnlocked("Lumberjack"));
}

TEST_F(AchievementTest, ABannerSlidesInShowsItsTitleAndLeavesAfterItsRun) {
  store.setInt("CoinCollector", 29);
  GameScreens::get().handleCollectCoins();
  ASSERT_EQ(banners().size(), 1u);
  AchievementBanner* banner = banners()[0];
  const float startY = banner->getPositionY();
  // The window is 640 high, so 640 + 64 = 704; half of its width of 960 gives the x of 480.
  EXPECT_FLOAT_EQ(startY, 704.0f) << "64 units above the top edge of a 960 x 640 window";
  EXPECT_FLOAT_EQ(banner->getPositionX(), 480.0f);
  bool titled = false;
  // The title is searched among the children by type, so the test does not depend on the order in
  // which the banner adds them.
  for (engine::Node* child : banner->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) titled = label->getString() == "COIN COLLECTOR";
  }
  EXPECT_TRUE(titled);
  run(0.3f);
  EXPECT_FLOAT_EQ(banner->getPositionY(), startY - 100) << "slid down by 100 units in 0.2 s";
  bool chimed = false;
  for (const engine::SoundCall& c : sound->calls()) chimed |= c.file == AchievementManager::kBannerSound;
  EXPECT_TRUE(chimed);
  run(2.0f);
  EXPECT_EQ(banners().size(), 1u) << "still shown at 2.3 s";
  run(0.3f);
  EXPECT_TRUE(banners().empty()) << "gone after 2.4 s";
  // The banner has given back its share of the waiting time, so the next one would start at once.
  EXPECT_FLOAT_EQ(manager()->announceDelay, 0.0f);
}

// A red chicken's death counts toward "RedAlert" and toward "FriedChicken": both unlock, and the
// second banner starts its slide 3 s after the first.
TEST_F(AchievementTest, TwoUnlocksFromOneEventShowTwoBannersThreeSecondsApart) {
  // Both counters stand one below their goals, so a single red chicken completes the two together.
  store.setInt("RedAlert", 39);
  store.setInt("FriedChicken", 199);
  destroy(CHICKEN_RED);
  EXPECT_EQ(stored("RedAlert"), AchievementManager::kUnlocked);
  EXPECT_EQ(stored("FriedChicken"), AchievementManager::kUnlocked);
  const std::vector<AchievementBanner*> both = banners();
  ASSERT_EQ(both.size(), 2u);
  // Each banner waiting or showing adds 3 s, so two make 6. The second one's own wait is the 3 s
  // added by the first.
  EXPECT_FLOAT_EQ(manager()->announceDelay, 6.0f);
  AchievementBanner* first = both[0];
  AchievementBanner* second = both[1];
  // Keeps the second banner valid for the later position checks, even if the scene lets go of it.
  engine::Ptr<AchievementBanner> keep(second);
  const float top = second->getPositionY();

  run(0.5f);
  EXPECT_LT(first->getPositionY(), top);
  // The second has not moved at 0.5 s, while the first has finished its slide.
  EXPECT_FLOAT_EQ(second->getPositionY(), top);
  run(2.4f);  // 2.9 s: the first has gone, the second still waits
  EXPECT_EQ(banners().size(), 1u);
  EXPECT_FLOAT_EQ(second->getPositionY(), top);
  // The first banner's 3 s were returned when it left; the 3 s of the second remain.
  EXPECT_FLOAT_EQ(manager()->announceDelay, 3.0f);
  // The second starts at 3 s and needs 0.2 s to slide, so it is fully down at 3.25 s.
  run(0.35f);  // 3.25 s
  EXPECT_FLOAT_EQ(second->getPositionY(), top - 100);
  // This reaches 5.75 s, past the second banner's end at 3 + 2.4 = 5.4 s.
  run(2.5f);
  EXPECT_TRUE(banners().empty());
  EXPECT_FLOAT_EQ(manager()->announceDelay, 0.0f);
}

// Six bombs at 10 coins each make 60, which passes the goals of both achievements in one purchase.
// The running total has its own key, WarChest_spendcoins, apart from the WarChest key that holds
// the unlock.
TEST_F(AchievementTest, SixtyCoinsSpentAtOnceUnlockShoppingSpreeAndWarChest) {
  settings()->addCoin(100, true);
  settings()->buyNukebomb(6);
  EXPECT_EQ(stored("WarChest_spendcoins"), 60);
  EXPECT_EQ(stored("ShoppingSpree"), AchievementManager::kUnlocked);
  EXPECT_EQ(stored("WarChest"), AchievementManager::kUnlocked);
  EXPECT_EQ(banners().size(), 2u);
}

// ShoppingSpree unlocks on the first purchase of 25 coins, while WarChest adds up purchases: 25,
// then 45, then 51, where it passes 50. Until then its own key stays 0, since progress is kept in
// the separate total.
TEST_F(AchievementTest, WarChestWaitsForFiftyCoinsInAll) {
  settings()->addCoin(100, true);
  settings()->buyAirstrike(5);  // 25 coins
  EXPECT_EQ(stored("ShoppingSpree"), AchievementManager::kUnlocked);
  EXPECT_EQ(stored("WarChest"), 0);
  settings()->buyAirstrike(4);  // 45 in all
  EXPECT_EQ(stored("WarChest"), 0);
  settings()->buyMeteor(2);  // 51 in all
  EXPECT_EQ(stored("WarChest_spendcoins"), 51);
  EXPECT_EQ(stored("WarChest"), AchievementManager::kUnlocked);
  settings()->buyMeteor(1);
  EXPECT_EQ(stored("WarChest_spendcoins"), 54) << "the total keeps counting after the unlock";
}

// One report and the full set of unlocks it must cause. The report is a plain function pointer, so
// the lambdas in the table must not capture anything.
struct ReportCase {
  const char* name;
  void (*report)();
  std::vector<const char*> unlocked;  // empty: the report unlocks nothing
};

class Reports : public AchievementTest, public ::testing::WithParamInterface<ReportCase> {};

// Walks the whole table, so an unlock too many fails as surely as a missing one. Names are
// gathered in table order, and a case with several unlocks would have to list them in that order.
// The banner count must match as well.
TEST_P(Reports, UnlockExactlyTheirAchievements) {
  GetParam().report();
  std::vector<std::string> unlocked;
  for (const Achievement& a : AchievementManager::all()) {
    if (manager()->isUnlocked(a.name)) unlocked.emplace_back(a.name);
  }
  EXPECT_EQ(unlocked, std::vector<std::string>(GetParam().unlocked.begin(), GetParam().unlocked.end()));
  EXPECT_EQ(banners().size(), GetParam().unlocked.size());
}

// The cases sit on both sides of each limit: 9 taps unlock nothing and 10 do, 499999 points do not
// and 500000 do, 359 stars do not and 360 do. Zero taps must not pass for a one-tap win, and a
// weapon number outside the known ones is ignored.
INSTANTIATE_TEST_SUITE_P(
    Achievements, Reports,
    ::testing::Values(
        ReportCase{"OneTapWin", [] { GameScreens::get().handleTaps(1); }, {"LuckyPunch"}},
        ReportCase{"FiveTapWin", [] { GameScreens::get().handleTaps(5); }, {}},
        ReportCase{"NineTapWin", [] { GameScreens::get().handleTaps(9); }, {}},
        ReportCase{"TenTapWin", [] { GameScreens::get().handleTaps(10); }, {"TapDancer"}},
        ReportCase{"NoTapWin", [] { GameScreens::get().handleTaps(0); }, {}},
        ReportCase{"Level24", [] { GameScreens::get().handleLevels(24); }, {"Apprentice"}},
        ReportCase{"Level48", [] { GameScreens::get().handleLevels(48); }, {"Summertime"}},
        ReportCase{"Level72", [] { GameScreens::get().handleLevels(72); }, {"FrozenSolid"}},
        ReportCase{"Level96", [] { GameScreens::get().handleLevels(96); }, {"Ascorcher"}},
        ReportCase{"Level120UnlocksNothing", [] { GameScreens::get().handleLevels(120); }, {}},
        ReportCase{"Level23", [] { GameScreens::get().handleLevels(23); }, {}},
        ReportCase{"Meteor", [] { GameHooks::get().handleWeapon(WEAPON_METEOR); }, {"MeteorBlast"}},
        ReportCase{"AirStrike", [] { GameHooks::get().handleWeapon(WEAPON_AIRSTRIKE); }, {"AirStrike"}},
        ReportCase{"NukeBomb", [] { GameHooks::get().handleWeapon(WEAPON_NUKEBOMB); }, {"NukeBomb"}},
        ReportCase{"UnknownWeapon", [] { GameHooks::get().handleWeapon(58); }, {}},
        ReportCase{"BestScoreBeaten", [] { GameScreens::get().handleBestScore(); }, {"BeatTheBest"}},
        ReportCase{"ScoreJustShort", [] { GameHooks::get().handleScore(499999); }, {}},
        ReportCase{"HalfAMillion", [] { GameHooks::get().handleScore(500000); }, {"500K"}},
        ReportCase{"StarsJustShort", [] { GameHooks::get().handleStars(359); }, {}},
        ReportCase{"EveryStar", [] { GameHooks::get().handleStars(360); }, {"ChickenMaster"}},
        ReportCase{"ComicOpened",
                   [] { AchievementManager::sharedAchievementManager()->handleComics(); },
                   {"FanBoy"}},
        ReportCase{"Followed",
                   [] { AchievementManager::sharedAchievementManager()->handleFriends(); },
                   {"Supporter"}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// Which counters a destroyed piece raises, by its item type and material.
struct PieceCase {
  const char* name;
  int type;
  int material;
  // Must follow the order of the achievement table, because the test compares whole lists. That is
  // why "Smasher" stands before "FriedChicken".
  std::vector<const char*> counted;
};

class Pieces : public AchievementTest, public ::testing::WithParamInterface<PieceCase> {};

// A single piece leaves these counters above zero without needing an unlock, so the check is on
// stored values and not on isUnlocked().
TEST_P(Pieces, CountTowardTheirAchievements) {
  destroy(GetParam().type, GetParam().material);
  std::vector<std::string> counted;
  for (const Achievement& a : AchievementManager::all()) {
    if (stored(a.name) > 0) counted.emplace_back(a.name);
  }
  EXPECT_EQ(counted, std::vector<std::string>(GetParam().counted.begin(), GetParam().counted.end()));
}

// The material can outweigh the type: a red chicken of glass counts toward Smasher and
// FriedChicken but not RedAlert. Wood and stone boxes raise nothing here, since wooden blocks are
// reported through handleWoods().
INSTANTIATE_TEST_SUITE_P(
    Achievements, Pieces,
    ::testing::Values(
        PieceCase{"Egg", EGG, MATERIAL_NONE, {"ScrambledEggs"}},
        PieceCase{"YellowChicken", CHICKEN_YELLOW, MATERIAL_NONE, {"FriedChicken", "ConditionYellow"}},
        PieceCase{"RedChicken", CHICKEN_RED, MATERIAL_NONE, {"FriedChicken", "RedAlert"}},
        PieceCase{"BlueChicken", CHICKEN_BLUE, MATERIAL_NONE, {"FriedChicken", "CodeBlue"}},
        PieceCase{"BoredChicken", CHICKEN_BORED, MATERIAL_NONE, {"FriedChicken"}},
        PieceCase{"GlassChicken", CHICKEN_RED, MATERIAL_GLASS, {"Smasher", "FriedChicken"}},
        PieceCase{"Pentagon", PENTA, MATERIAL_NONE, {"AGirlsBestFriend"}},
        PieceCase{"Hexagon", SEXTA, MATERIAL_COLLECTED_GIFT, {"AGirlsBestFriend"}},
        PieceCase{"GlassBox", BOX_HORIZONTAL_GLASS, MATERIAL_GLASS, {"Smasher"}},
        PieceCase{"WoodBox", BOX_HORIZONTAL_WOOD, MATERIAL_WOOD, {}},
        PieceCase{"Stone", SQUARE_STONE, MATERIAL_STONE, {}}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

// The goal is 99 and not 100: from 97, the first explosion gives 98 and stays locked, the second
// gives 99 and unlocks.
TEST_F(AchievementTest, ExplosiveUnlocksAtTheNinetyNinthExplosion) {
  store.setInt("Explosive", 97);
  GameHooks::get().handleExplosion();
  EXPECT_FALSE(manager()->isUnlocked("Explosive"));
  GameHooks::get().handleExplosion();
  EXPECT_TRUE(manager()->isUnlocked("Explosive"));
}

// A stored number beyond the marker must read as unlocked. Neither counting on nor writing the
// marker over it is allowed, so 1500 stays as it is and no banner appears.
TEST_F(AchievementTest, AStoredValueAboveTheMarkerStaysUnlockedAndIsNotCountedOn) {
  store.setInt("FanBoy", 1500);
  manager()->handleComics();
  EXPECT_EQ(stored("FanBoy"), 1500);
  EXPECT_TRUE(banners().empty());
}

// Two banners hold 6 s of waiting time when their scene is replaced. They never reach their normal
// end, so the time has to come back when they go away with the scene.
TEST_F(AchievementTest, ABannerCutOffByASceneChangeGivesItsPlaceInTheQueueBack) {
  store.setInt("RedAlert", 39);
  store.setInt("FriedChicken", 199);
  destroy(CHICKEN_RED);
  ASSERT_FLOAT_EQ(manager()->announceDelay, 6.0f);
  engine::Director::sharedDirector()->replaceScene(engine::Scene::create());
  // Gives the director a frame to carry out the scene change before the delay is read.
  run(0.1f);
  EXPECT_FLOAT_EQ(manager()->announceDelay, 0.0f) << "a later banner must not wait for banners long gone";
  manager()->handleBestScore();
  ASSERT_EQ(banners().size(), 1u);
  AchievementBanner* banner = banners()[0];
  const float top = banner->getPositionY();
  // With the queue free, 0.3 s is enough for the whole slide of 0.2 s; a leftover delay would keep
  // the banner at its start.
  run(0.3f);
  EXPECT_FLOAT_EQ(banner->getPositionY(), top - 100) << "slides in at once";
}

// With no scene there is nowhere to put a banner, yet the unlock must still be stored. The delay
// must stay 0, as no banner would ever give the time back.
TEST_F(AchievementTest, WithoutARunningSceneTheUnlockIsStoredAndNothingWaits) {
  engine::Director::sharedDirector()->end();
  run(0.1f);
  manager()->handleBestScore();
  EXPECT_TRUE(manager()->isUnlocked("BeatTheBest"));
  EXPECT_FLOAT_EQ(manager()->announceDelay, 0.0f);
}

struct TitleCase {
  const char* name;
  std::string text;
  // True stands for the Russian game language, where the title is shown unchanged: neither cut nor
  // put in capitals.
  bool russian;
  std::string shown;
};

// Needs no fixture, as bannerTitle() is a static function that takes all it needs as arguments.
class BannerTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(BannerTitles, AreCutOnlyBetweenWholeCharacters) {
  EXPECT_EQ(AchievementManager::bannerTitle(GetParam().text, GetParam().russian), GetParam().shown);
}

// Up to 18 bytes stay whole; longer titles keep at most 17 bytes and get three dots. Bytes count,
// not letters: in "Мастер яичницы" each Cyrillic letter takes two, so six letters, a space and two
// more letters fill the 17. Capitals are made of ASCII letters alone, so "ü" stays small.
INSTANTIATE_TEST_SUITE_P(
    Achievements, BannerTitles,
    ::testing::Values(
        TitleCase{"ShortStaysWhole", "Lumberjack", false, "LUMBERJACK"},
        TitleCase{"EighteenBytesStayWhole", "abcdefghijklmnopqr", false, "ABCDEFGHIJKLMNOPQR"},
        TitleCase{"NineteenBytesAreCut", "abcdefghijklmnopqrs", false, "ABCDEFGHIJKLMNOPQ..."},
        TitleCase{"GermanOf25Bytes", "Schrecklich gute Eier!!!!", false, "SCHRECKLICH GUTE ..."},
        // "ü" takes bytes 16 and 17: it does not fit in 17 bytes, so it is left out whole.
        TitleCase{"UmlautAcrossTheCut", "Rührei-Meisterkür gesamt", false, "RüHREI-MEISTERK..."},
        TitleCase{"UmlautEndingAtTheCut", "Rührei-Meisterü gesamt", false, "RüHREI-MEISTERü..."},
        TitleCase{"RussianNeverCut", "Мастер яичницы на кухне", true, "Мастер яичницы на кухне"},
        TitleCase{"CyrillicOutsideRussian", "Мастер яичницы", false, "Мастер яи..."}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// The order matters beyond this test, because the list popup fills its pages from this table.
TEST(AchievementTable, HoldsTheTwentySixInTheListsOrderWithTheirIcons) {
  const std::vector<Achievement>& all = AchievementManager::all();
  ASSERT_EQ(all.size(), 26u);
  EXPECT_STREQ(all.front().name, "ScrambledEggs");
  EXPECT_STREQ(all.back().name, "500K");
  EXPECT_EQ(AchievementManager::threshold("Explosive"), 99);
  // A name outside the table gives 0.
  EXPECT_EQ(AchievementManager::threshold("Nothing"), 0);
  EXPECT_EQ(AchievementManager::iconFile("AGirlsBestFriend"), "agirlsbestfriend.png");
  // Icon names are the achievement's name in lower case with ".png" added, so "500K" becomes
  // "500k.png".
  EXPECT_EQ(AchievementManager::iconFile("500K"), "500k.png");
}

}  // namespace
