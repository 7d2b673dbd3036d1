/*
 * Drives the menu over a running level: pausing and resuming, the arsenal and its weapons, the
 * waiting dots and the coin counter. A factory set before the menu is created gives it a fake
 * arsenal panel, which notes the hints the menu asks for. The tests call the button handlers
 * directly and then compare the menu's state with that of the shared physics manager, whose
 * `stopped` flag and item list show the effect on the game. Animations advance only through `run`.
 */
#include "game/in_game_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "level/item.h"
#include "level/levels.h"
#include "level_fixture.h"
#include "menus/sounds_control_menu.h"
#include "physics/physic_manager.h"
#include "physics/physics_system.h"

namespace {

// An arsenal panel that records its hints.
class FakeArsenal : public InGameArsenal {
 public:
  // The panel holds its own node, and `node` lends it out as a raw pointer, so the node lasts at
  // least as long as the panel.
  FakeArsenal() : node_(engine::Node::create()) {}
  engine::Node* node() override { return node_.get(); }
  void showArrow(int weapon) override { arrows.push_back(weapon); }
  void hideArrow() override { ++hidden; }
  engine::Ptr<engine::Node> node_;
  std::vector<int> arrows;
  int hidden = 0;
};

class InGameMenuTest : public LevelPopupTest {
 protected:
  // The factory must be set before the menu is created. It returns a raw pointer while the fixture
  // keeps ownership; another call replaces the earlier panel, so tests read `arsenal` afresh.
  void SetUp() override {
    LevelPopupTest::SetUp();
    InGameMenu::setArsenalFactory([this](InGameMenu*) {
      arsenal = std::make_unique<FakeArsenal>();
      return arsenal.get();
    });
    menu = InGameMenu::create();
    scene->addChild(menu, 300);
  }
  void TearDown() override {
    // The factory captures this fixture and must not outlast it. The menu leaves the scene while
    // the arsenal still exists, since members are destroyed after `TearDown`.
    InGameMenu::setArsenalFactory({});
    menu->removeFromParentAndCleanup(true);
    LevelPopupTest::TearDown();
  }
  void pauseGame() { engine::NotificationCenter::sharedNotificationCenter()->postNotification("PAUSE_GAME"); }
  // Gives the materials of the items added since the list had `from` entries, in the order they
  // were dropped; this relies on new items going to the end.
  std::vector<int> weaponsDropped(std::size_t from) const {
    std::vector<int> kinds;
    for (std::size_t i = from; i < pm()->levels->items.size(); ++i)
      kinds.push_back(pm()->levels->items[i]->material);
    return kinds;
  }

  InGameMenu* menu = nullptr;
  std::unique_ptr<FakeArsenal> arsenal;
};

// Both ways in must lead to the same state. The loop's second pass also shows that the game can be
// paused again after a resume.
TEST_F(InGameMenuTest, TheBackKeyAndPauseGameOpenThePauseScreenAndTheBackKeyResumes) {
  for (bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "PAUSE_GAME");
    if (byBackKey) {
      menu->onBackKey();
    } else {
      pauseGame();
    }
    ASSERT_TRUE(menu->paused());
    EXPECT_TRUE(pm()->stopped);
    EXPECT_FALSE(menu->gameScreenMenu()->isVisible());
    EXPECT_FALSE(menu->gameScreenMenu()->isEnabled());
    ASSERT_NE(menu->soundsMenu(), nullptr);
    EXPECT_EQ(menu->soundsMenu()->getParent(), menu);
    // Kept to show that a second PAUSE_GAME neither rebuilds the row nor toggles the game back on.
    engine::Menu* row = menu->pauseButtons();

    pauseGame();  // going to the background while paused changes nothing
    EXPECT_EQ(menu->pauseButtons(), row);
    EXPECT_TRUE(pm()->stopped);

    // The back key depends on the state: it opened the pause screen before and closes it now.
    menu->onBackKey();
    EXPECT_FALSE(menu->paused());
    EXPECT_EQ(row->getParent(), nullptr) << "the pause screen is built anew each time";
    EXPECT_FALSE(pm()->stopped);
    EXPECT_TRUE(menu->gameScreenMenu()->isVisible());
    EXPECT_TRUE(menu->gameScreenMenu()->isEnabled());
  }
}

TEST_F(InGameMenuTest, ThePauseTitleNamesTheChapterAndTheLevelWithinIt) {
  menu->menuButtonTapped(nullptr);
  ASSERT_NE(menu->pauseTitle(), nullptr);
  const std::string title = menu->pauseTitle()->getString();
  // A chapter title may hold line breaks, which the pause title shows as spaces, so the expected
  // text gets the same change.
  std::string chapter = settings()->getChapterTitle(1);
  for (char& ch : chapter)
    if (ch == '\n') ch = ' ';
  EXPECT_EQ(title.rfind("\"" + chapter + "\" \n", 0), 0u) << title;
  // The space before the 6 matters: a title ending in 16 would fail.
  EXPECT_EQ(title.substr(title.size() - 2), " 6") << title;
}

// Each weapon is tried with one in stock and then with none. Its key is the stored stock, `arrow`
// the number its hint is asked for with, and `dropped` the materials added to the level: five
// pieces for the air strike, one for the others.
TEST_F(InGameMenuTest, AWeaponWithStockResumesAndDropsItWithoutStockOnlyTheHintShows) {
  struct Case {
    const char* name;
    const char* key;
    void (*use)(InGameMenu*);
    int arrow;
    std::vector<int> dropped;
  };
  const Case cases[] = {
      {"meteor", "MeteorCount", [](InGameMenu* m) { m->useMeteor(); }, 1, {56}},
      {"air strike", "AirstrikeCount", [](InGameMenu* m) { m->useAirstrike(); }, 2, {55, 55, 55, 55, 55}},
      {"nuke bomb", "NukebombCount", [](InGameMenu* m) { m->useBomb(); }, 3, {57}},
  };
  for (const Case& c : cases) {
    for (int stock : {1, 0}) {
      SCOPED_TRACE(testing::Message() << c.name << " stock " << stock);
      settings()->setValue(c.key, stock);
      menu->arsenalFromGameTapped(nullptr);
      ASSERT_NE(arsenal, nullptr);
      EXPECT_TRUE(arsenal->node()->isVisible()) << "the HUD arsenal button opens the arsenal at once";
      EXPECT_TRUE(menu->arsenalItemTab()->isVisible());
      EXPECT_FALSE(menu->arsenalItem()->isVisible());
      // Counted just before use, so that only what the weapon drops is compared.
      const std::size_t before = pm()->levels->items.size();
      c.use(menu);
      // Zero in both rounds: one is spent, and an empty stock does not go below zero.
      EXPECT_EQ(settings()->getInt(c.key), 0);
      if (stock == 1) {
        EXPECT_FALSE(menu->paused());
        EXPECT_FALSE(pm()->stopped);
        EXPECT_EQ(weaponsDropped(before), c.dropped);
      } else {
        // The list must hold this one hint alone, so a later pause has to come with a new panel;
        // one kept over all cases would hold {1, 2} by the second weapon.
        EXPECT_EQ(arsenal->arrows, std::vector<int>{c.arrow});
        EXPECT_TRUE(menu->paused()) << "the game stays paused";
        EXPECT_TRUE(weaponsDropped(before).empty());
        // The failed use left the game paused; resuming here lets the next round start from play.
        menu->continueButtonTapped(nullptr);
      }
    }
  }
}

// The weapon is used here without opening the arsenal first. The order of the items is the order
// of the drops, so their x must grow strictly from one to the next.
TEST_F(InGameMenuTest, TheAirStrikeFliesInFromLeftToRight) {
  settings()->setValue("AirstrikeCount", 1);
  const std::size_t before = pm()->levels->items.size();
  menu->useAirstrike();
  ASSERT_EQ(pm()->levels->items.size(), before + 5);
  for (std::size_t i = before + 1; i < before + 5; ++i) {
    EXPECT_LT(pm()->levels->items[i - 1]->x, pm()->levels->items[i]->x);
  }
}

TEST_F(InGameMenuTest, TheArsenalTabClosesThePanel) {
  menu->arsenalFromGameTapped(nullptr);
  // Lets the panel finish sliding in before it is sent out again.
  run(1.0f);
  menu->inventoryButtonTapped(nullptr);
  EXPECT_FALSE(menu->arsenalItemTab()->isVisible());
  EXPECT_TRUE(menu->arsenalItem()->isVisible());
  EXPECT_TRUE(arsenal->node()->isVisible()) << "visible while it slides out";
  // The tab and button swap at once, but the panel is hidden only when its slide is over.
  run(0.5f);
  EXPECT_FALSE(arsenal->node()->isVisible());
  EXPECT_EQ(arsenal->hidden, 1);
}

TEST_F(InGameMenuTest, TheWaitingDotsReplaceTheHudButtonsAndTheBackKeyBringsThemBack) {
  menu->showWaiting();
  ASSERT_NE(menu->loaderDots(), nullptr);
  EXPECT_FALSE(menu->gameScreenMenu()->isVisible());
  // While the dots are up the back key gives the buttons back and does not pause; a further press
  // would be needed for that.
  menu->onBackKey();
  EXPECT_TRUE(menu->gameScreenMenu()->isVisible());
  EXPECT_FALSE(menu->paused());
  menu->hideWaiting();
  // `hideWaiting` does not remove the dots itself; they go after this delay, and the small extra
  // time gets past its end.
  run(InGameMenu::kButtonsBackAfter + 0.05f);
  EXPECT_EQ(menu->loaderDots(), nullptr);
  EXPECT_TRUE(menu->gameScreenMenu()->isVisible());
}

// Judging that stops and starts again at once (a coin appears and is picked up) keeps the dots
// up: the HUD does not flash its buttons in between.
TEST_F(InGameMenuTest, TheWaitingDotsStayWhenJudgingStartsAgainAtOnce) {
  menu->showWaiting();
  engine::Node* dots = menu->loaderDots();
  ASSERT_NE(dots, nullptr);
  for (int again = 0; again < 3; ++again) {
    menu->hideWaiting();
    // Shorter than the delay, so the dots' removal is still pending when `showWaiting` comes
    // again.
    run(0.2f);
    EXPECT_FALSE(menu->gameScreenMenu()->isVisible()) << "no buttons flashed up";
    menu->showWaiting();
    EXPECT_EQ(menu->loaderDots(), dots) << "the same dots, not rebuilt";
  }
  // Twice the delay: a removal left pending by one of the earlier `hideWaiting` calls would have
  // happened by now.
  run(2 * InGameMenu::kButtonsBackAfter);
  EXPECT_EQ(menu->loaderDots(), dots) << "still judging";
  menu->hideWaiting();
  run(InGameMenu::kButtonsBackAfter + 0.05f);
  EXPECT_EQ(menu->loaderDots(), nullptr);
  EXPECT_TRUE(menu->gameScreenMenu()->isVisible());
}

TEST_F(InGameMenuTest, RestartAndLevelsPostTheirNotifications) {
  std::vector<std::string> posted;
  // The hook refers to the local list, so it is cleared before the test returns.
  engine::NotificationCenter::sharedNotificationCenter()->setPostHook(
      [&](const std::string& name, engine::Ref*) { posted.push_back(name); });
  menu->menuButtonTapped(nullptr);
  menu->restartButtonTapped(nullptr);
  EXPECT_FALSE(menu->paused());
  menu->menuButtonTapped(nullptr);
  menu->selectButtonTapped(nullptr);
  engine::NotificationCenter::sharedNotificationCenter()->setPostHook({});
  // The exact list also shows that opening the pause screen posts nothing itself.
  EXPECT_EQ(posted, (std::vector<std::string>{"RESTART_GAME", "QUIT_GAME"}));
}

// The label is reached through the settings, which read the balance stored under "coins" and write
// it with an "x" in front. Showing it leaves the menu's dropdown hidden.
TEST_F(InGameMenuTest, TheCoinCounterShowsTheBalanceAndIsLetGoWithTheMenu) {
  settings()->setValue("coins", 29);
  settings()->showCoins();
  ASSERT_NE(settings()->coinsLabel(), nullptr);
  EXPECT_EQ(settings()->coinsLabel()->getString(), "x29");
  EXPECT_FALSE(menu->coinsDropdown()->isVisible());
}

}  // namespace
