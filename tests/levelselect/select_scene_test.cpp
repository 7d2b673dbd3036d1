// The selection scene: where it opens after a level or a chapter's end, the walk of the back
// button and the back key, an egg tap starting its level once, the coming-soon card's rating offer,
// and a level that cannot be read sending the player back here without touching the progress.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assets_without.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "game/end_chapter_view.h"
#include "game/game_layer.h"
#include "level/levels.h"
#include "menus/chapter_levels_select.h"
#include "menus/egg_button.h"
#include "menus/main_menu_scene.h"
#include "menus/select_level_scene.h"
#include "menus/slide_menu_layer.h"
#include "select_fixture.h"
#include "ui/localized_string.h"

namespace {

// Window pixels of the things tapped at 960 x 640: the card in the middle of the strip, the first
// three eggs of a page.
constexpr float kCardX = 480, kCardY = 320;
constexpr float kEggY = 150;
constexpr float kEggX[] = {134, 277, 420};

class SelectSceneTest : public SelectTest {
 protected:
  SelectLevelScene* open(int level, bool animated) {
    show(SelectLevelScene::scene(level, animated));
    return screen<SelectLevelScene>();
  }
  // Gives the level record `level`, as a level just played leaves it.
  static void played(int level) {
    engine::Ptr<Levels> record = Levels::create();
    record->release();
    record->level = level;
    PhysicManager::sharedPhysicManager()->levels = record;
  }
};

TEST_F(SelectSceneTest, QuittingALevelReopensItsChapterOnTheEggPageHoldingIt) {
  struct Case {
    int level;
    int card;
    int eggPage;
  };
  for (const Case c : {Case{40, 2, 2}, Case{25, 2, 1}, Case{12, 1, 1}, Case{13, 1, 2}, Case{120, 5, 2}}) {
    SCOPED_TRACE(c.level);
    played(c.level);
    SelectLevelScene* selection = open(c.card, false);
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(selection->levelPage(), nullptr);
    EXPECT_EQ(selection->strip()->currentIndex, c.card - 1);
    EXPECT_EQ(selection->levelPage()->menu()->currentIndex, c.eggPage - 1);
    EXPECT_EQ(selection->levelPage()->eggs()[0]->getTag(), 24 * (c.card - 1) + 1);
    EXPECT_EQ(selection->titleText(), LocalizedString("LEVELS"));
    EXPECT_TRUE(selection->backButton()->isVisible());
    EXPECT_FALSE(selection->exitButton()->isVisible());
    EXPECT_LT(selection->strip()->getPositionY(), -600);  // out of view at once
    EXPECT_FALSE(selection->strip()->isVisible());
  }
}

TEST_F(SelectSceneTest, ReopenedEggsTakeTapsAheadOfTheStripBehindThem) {
  storeStars({{1, 3}});
  played(1);
  SelectLevelScene* selection = open(1, false);
  run(3.5f);
  tap(kEggX[1], kEggY);
  ASSERT_NE(selection->levelPage(), nullptr);
  EXPECT_TRUE(selection->levelPage()->isStarting());
  EXPECT_EQ(PhysicManager::sharedPhysicManager()->selectedLevel, 2);
}

TEST_F(SelectSceneTest, WithoutAChapterOpenedTheStripShows) {
  played(40);
  SelectLevelScene* selection = open(-1, false);
  EXPECT_EQ(selection->levelPage(), nullptr);
  EXPECT_EQ(selection->strip()->currentIndex, 0);
  EXPECT_EQ(selection->titleText(), LocalizedString("CHAPTERS"));
  EXPECT_TRUE(selection->exitButton()->isVisible());
}

TEST_F(SelectSceneTest, AfterAChaptersClosingAnimationTheStripGreetsTheNextChapter) {
  played(24);
  store.setInt("maxlevel", 24);
  SettingsManager::sharedSettingsManager()->completedChapter = 0;
  SelectLevelScene* selection = open(1, false);
  EXPECT_TRUE(selection->animated);
  EXPECT_EQ(selection->levelPage(), nullptr);
  EXPECT_EQ(selection->strip()->currentIndex, 1);
  EXPECT_EQ(SettingsManager::sharedSettingsManager()->completedChapter, -1);
  // The strip comes in from the left and settles at its place.
  EXPECT_LT(selection->strip()->getPositionX(), 0);
  run(2.0f);
  EXPECT_EQ(selection->strip()->getPositionX(), 0);
}

TEST_F(SelectSceneTest, TheChapterEndsContinueGoesToTheSelectionOfTheNextChapter) {
  store.setInt("maxlevel", 24);
  SettingsManager::sharedSettingsManager()->selectedChapter = 1;
  PhysicManager::sharedPhysicManager()->selectedLevel = 24;
  show(GameLayer::scene());
  run(0.2f);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("NEXT_CHAPTER");
  run(3.0f);  // the egg has opened and continue shows
  EndChapterView* view = nullptr;
  for (engine::Node* child : GameLayer::getInstance()->getChildren()) {
    if (auto* v = dynamic_cast<EndChapterView*>(child)) view = v;
  }
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(SettingsManager::sharedSettingsManager()->completedChapter, 0);
  view->playButtonTapped(nullptr);
  run(0.1f);
  SelectLevelScene* selection = screen<SelectLevelScene>();
  ASSERT_NE(selection, nullptr);
  EXPECT_TRUE(selection->animated);
  EXPECT_EQ(selection->levelPage(), nullptr);
  EXPECT_EQ(selection->strip()->currentIndex, 1);
  EXPECT_EQ(SettingsManager::sharedSettingsManager()->completedChapter, -1);
}

TEST_F(SelectSceneTest, BackWalksFromTheEggsToTheChaptersAndThenOut) {
  SelectLevelScene* selection = open(-1, false);
  tap(kCardX, kCardY);
  ASSERT_NE(selection->levelPage(), nullptr);
  EXPECT_EQ(SettingsManager::sharedSettingsManager()->selectedChapter, 1);
  run(1.0f);
  EXPECT_EQ(selection->titleText(), LocalizedString("LEVELS"));
  backKey();
  // The eggs fly away and the strip comes back; a second press meanwhile leaves nothing half done.
  EXPECT_FALSE(selection->backButton()->isVisible());
  run(1.7f);
  EXPECT_EQ(selection->levelPage(), nullptr);
  EXPECT_EQ(selection->titleText(), LocalizedString("CHAPTERS"));
  EXPECT_EQ(selection->strip()->getPositionY(), 0);
  EXPECT_TRUE(selection->exitButton()->isVisible());
  const std::size_t countBefore = selection->getChildrenCount();
  backKey();
  backKey();  // pressed twice, the way out is still taken once
  EXPECT_EQ(selection->getChildrenCount(), countBefore + 1);  // the iris, closing over the strip
  run(0.3f);
  EXPECT_EQ(screen<SelectLevelScene>(), selection);
  run(0.4f);
  EXPECT_EQ(screen<SelectLevelScene>(), nullptr);
  EXPECT_NE(screen<MainMenuScene>(), nullptr);
}

TEST_F(SelectSceneTest, AnOpenEggStartsItsLevelOnceAfterASecondAndALockedOneNothing) {
  SelectLevelScene* selection = open(-1, false);
  tap(kCardX, kCardY);
  run(3.5f);  // the eggs have landed
  ChapterLevelsSelect* page = selection->levelPage();
  ASSERT_NE(page, nullptr);
  tap(kEggX[1], kEggY);  // level 2 is locked for a new player
  EXPECT_FALSE(page->isStarting());
  tap(kEggX[0], kEggY);
  EXPECT_TRUE(page->isStarting());
  EXPECT_EQ(PhysicManager::sharedPhysicManager()->selectedLevel, 1);
  tap(kEggX[0], kEggY);  // the second tap starts nothing more
  backKey();             // and neither the back key nor the back button leads away meanwhile
  run(0.5f);
  EXPECT_EQ(screen<SelectLevelScene>(), selection);
  EXPECT_NE(selection->levelPage(), nullptr);
  run(0.6f);
  EXPECT_NE(screen<GameLayer>(), nullptr);
}

TEST_F(SelectSceneTest, TheComingSoonCardOffersTheRatingPopupWhileItsCounterAllows) {
  for (const int count : {0, 2}) {
    SCOPED_TRACE(count);
    store = MemoryIntStore();
    store.setInt("openrateforversion1.000000", count);
    SelectLevelScene* selection = open(-1, false);
    selection->setPageIndex(5);
    const std::size_t before = selection->getChildrenCount();
    tap(kCardX, kCardY);
    EXPECT_EQ(selection->getChildrenCount(), before + (count <= 1 ? 1u : 0u));
    EXPECT_EQ(selection->levelPage(), nullptr);
  }
}

TEST_F(SelectSceneTest, ALevelThatCannotBeReadIsNeverPlayedAndStoresNothing) {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("vantorra-select-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  engine::FileUtils::sharedFileUtils()->addSearchPath(scratch.string(), true);
  std::ofstream(scratch / ("level" + std::to_string(Levels::fileNumberOfLevel(5)) + ".xml"))
      << "<level bg=\"1\"";
  struct Case {
    const char* name;
    int level;
  };
  // Level 110's file is taken away; level 5's is replaced by a broken one.
  for (const Case c : {Case{"missing", 110}, Case{"malformed", 5}}) {
    SCOPED_TRACE(c.name);
    const AssetsWithout damaged(
        c.level == 110 ? "level" + std::to_string(Levels::fileNumberOfLevel(110)) + ".xml" : std::string());
    store = MemoryIntStore();
    PhysicManager::sharedPhysicManager()->selectedLevel = c.level;
    show(GameLayer::scene());
    run(3.0f);  // an empty level would have been judged won and its popup saved it by now
    EXPECT_NE(screen<SelectLevelScene>(), nullptr);
    EXPECT_EQ(store.values().count("level" + std::to_string(c.level)), 0u);
    EXPECT_EQ(store.values().count("maxlevel"), 0u);
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

}  // namespace
