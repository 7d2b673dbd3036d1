// The achievements list: 26 cells on three pages of 10, 10 and 6, the page dots following a
// swipe, locked and earned cells told apart as the store stood when the list was built, and the
// back button and back key closing it.

#include "achievements/achieve_popup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "achievement_fixture.h"
#include "achievements/achieve_cell.h"
#include "engine/menu.h"
#include "engine/touch_dispatcher.h"
#include "engine/window.h"
#include "game/game_screens.h"
#include "menus/slide_menu_layer.h"
#include "progress/popup_manager.h"

namespace {

// Opens the real popup over the fixture's scene and drives it as a player would, with touches and
// the back key, or by calling its handlers directly. Time moves only through run(), so each helper
// runs long enough for its effect to show before it returns.
class AchievePopupTest : public AchievementTest {
 protected:
  // The popup belongs to the scene after this. A test that looks at it after closing must hold its
  // own engine::Ptr.
  AchievePopup* open() {
    AchievePopup* popup = AchievePopup::create();
    PopupManager::showPopup(popup, scene);
    run(0.1f);
    return popup;
  }
  // Finds a cell by its place in the achievement table, as the cells stand in table order, ten to
  // a page. "500K" is last at index 25, so it is child 5 of page 2. The name must be in the table,
  // or the index runs past the last cell.
  AchieveCell* cellOf(AchievePopup* popup, const std::string& name) {
    int index = 0;
    for (const Achievement& a : AchievementManager::all()) {
      if (name == a.name) break;
      ++index;
    }
    SlideMenuPage* page = popup->slideMenu()->pages[index / 10].get();
    return dynamic_cast<AchieveCell*>(page->getChildren()[index % 10]);
  }
  // Drags from x 700 to 300 in eight moves of 50 units, one frame apart, so the menu sees a moving
  // finger and not a jump. The half second after the release lets the page settle before the test
  // reads the index.
  void swipeLeft() {
    engine::TouchDispatcher* touches = engine::Director::sharedDirector()->getTouchDispatcher();
    touches->handleTouch(engine::TouchPhase::Began, 0, 700, 320);
    for (float x = 650; x >= 300; x -= 50) {
      touches->handleTouch(engine::TouchPhase::Moved, 0, x, 320);
      run(kFrame);
    }
    touches->handleTouch(engine::TouchPhase::Ended, 0, 300, 320);
    run(0.5f);
  }
  // An enabled dot marks the current page, so one true value is expected among the three.
  static std::vector<bool> lit(AchievePopup* popup) {
    return {popup->dot(0)->isEnabled(), popup->dot(1)->isEnabled(), popup->dot(2)->isEnabled()};
  }
};

// Cells are counted per page first, then two swipes walk from page 0 to page 2, with the index and
// the dots checked after each.
TEST_F(AchievePopupTest, TwentySixCellsFillThreePagesAndTheDotsFollowTheSwipes) {
  AchievePopup* popup = open();
  SlideMenuLayer* grid = popup->slideMenu();
  ASSERT_EQ(grid->pageCount(), 3);
  EXPECT_EQ(grid->pages[0]->getChildrenCount(), 10u);
  EXPECT_EQ(grid->pages[1]->getChildrenCount(), 10u);
  EXPECT_EQ(grid->pages[2]->getChildrenCount(), 6u);
  EXPECT_EQ(lit(popup), (std::vector<bool>{true, false, false}));
  swipeLeft();
  EXPECT_EQ(grid->currentIndex, 1);
  EXPECT_EQ(lit(popup), (std::vector<bool>{false, true, false}));
  swipeLeft();
  EXPECT_EQ(grid->currentIndex, 2);
  EXPECT_EQ(lit(popup), (std::vector<bool>{false, false, true})) << "the third page lights the third dot";
}

TEST_F(AchievePopupTest, TheHundredthBlockShowsLumberjackEarnedInTheNextList) {
  // One short of the unlock, so the next block completes the hundred.
  store.setInt("Lumberjack", 99);
  AchievePopup* before = open();
  EXPECT_FALSE(cellOf(before, "Lumberjack")->unlocked());
  GameScreens::get().handleWoods();  // unlocked while the list is open: it shows next time
  EXPECT_FALSE(cellOf(before, "Lumberjack")->unlocked());
  before->closeButtonTapped(nullptr);
  GameScreens::get().handleWoods();  // the 101st changes nothing
  AchievePopup* after = open();
  EXPECT_TRUE(cellOf(after, "Lumberjack")->unlocked());
  // An achievement nobody touched stays locked, which shows that the new list does not mark all
  // cells as earned.
  EXPECT_FALSE(cellOf(after, "TapDancer")->unlocked());
}

TEST_F(AchievePopupTest, BackButtonAndBackKeyCloseIt) {
  AchievePopup* popup = open();
  // Closing takes the popup out of its parent; this reference keeps it alive for the getParent()
  // check below.
  engine::Ptr<AchievePopup> keep(popup);
  popup->closeButtonTapped(nullptr);
  EXPECT_EQ(popup->getParent(), nullptr);
  AchievePopup* second = open();
  engine::Ptr<AchievePopup> keepSecond(second);
  // Sent through the dispatcher, not to the popup, so the test also covers the popup being
  // registered for the back key.
  engine::Director::sharedDirector()->getTouchDispatcher()->dispatchBackKey();
  EXPECT_EQ(second->getParent(), nullptr);
}

// The three pages drawn at two window sizes: every cell's icon and title stand inside the window
// and above the dots. With VANTORRA_SHOTS_DIR set the pictures are kept there.
class AchievePopupPictures : public AchievePopupTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(AchievePopupPictures, EveryPageStandsInsideTheWindow) {
  const engine::Size size = GetParam();
  std::string error;
  std::unique_ptr<engine::Surface> surface = engine::Surface::create(size.width, size.height, error);
  // A machine that cannot create a drawing surface skips the test and does not fail it.
  if (!surface) GTEST_SKIP() << error;
  engine::Director* director = engine::Director::sharedDirector();
  // Size and renderer are set before open(), so the popup is built for this window.
  director->setWinSizeInPixels(size);
  director->setRenderer(&surface->renderer());
  // Stored before the list is built, because cells take their state then. The pictures thus show
  // earned and locked cells together.
  for (const char* earned : {"Lumberjack", "LuckyPunch", "FanBoy", "500K"}) store.setInt(earned, 999);
  AchievePopup* popup = open();
  const char* keep = std::getenv("VANTORRA_SHOTS_DIR");
  for (int page = 0; page < 3; ++page) {
    popup->slideMenu()->setCurrentPageIndex(page);
    // No swipe happens here, so the page handler is called by hand along with the index.
    popup->onCurrentPageSet(page);
    run(0.1f);
    for (engine::Node* cell : popup->slideMenu()->pages[page]->getChildren()) {
      const engine::Vec2 at = cell->convertToWorldSpace({10, -90});
      EXPECT_GT(at.x, 0);
      EXPECT_LT(at.x, size.width);
      // The limit scales with the window height: 50 units at 640.
      EXPECT_GT(at.y, 50 * size.height / 640) << "above the dots";
      EXPECT_LT(at.y, size.height);
    }
    if (keep) {
      const std::string name = std::string(keep) + "/achievements-" + std::to_string(int(size.width)) + "-p" +
                               std::to_string(page + 1) + ".png";
      EXPECT_TRUE(engine::saveScreenshot(surface->renderer(), name, error)) << error;
    }
  }
  // The renderer belongs to the local surface, so the director must let go of it before the
  // surface is destroyed.
  director->setRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, AchievePopupPictures,
                         ::testing::Values(engine::Size(960, 640), engine::Size(1136, 640)),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                           // Gives test names such as "960x640", built from characters that
                           // googletest accepts in a name.
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

}  // namespace
