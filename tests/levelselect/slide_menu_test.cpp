// The slide menu: items fill pages row by row, a drag beyond the threshold turns the page and
// tells the delegate, a shorter one snaps back, and a tap that barely moved selects its item.

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "menus/slide_menu_layer.h"
#include "select_fixture.h"

namespace {

struct Recorder : SlideMenuDelegate {
  std::vector<engine::Sprite*> selected;
  std::vector<int> pages;
  void onMenuItemSelected(engine::Sprite* item) override { selected.push_back(item); }
  void onCurrentPageSet(int index) override { pages.push_back(index); }
};

class SlideMenuTest : public SelectTest {
 protected:
  // A 2 x 6 menu over the whole window, `count` items of 100 x 100, added to the running scene.
  SlideMenuLayer* makeMenu(int count, int rows = 2, int columns = 6) {
    SlideMenuLayer* menu = SlideMenuLayer::create();
    menu->rows = rows;
    menu->columns = columns;
    menu->pageSize = engine::Size(960, 640);
    menu->delegate = &recorder;
    for (int i = 0; i < count; ++i) {
      engine::Sprite* item = engine::Sprite::create();
      item->setContentSize({100, 100});
      item->setTag(i);
      menu->addMenuItem(item, false);
      items.push_back(item);
    }
    menu->recalcLayout();
    scene->addChild(menu);
    run(kFrame);
    return menu;
  }
  static std::vector<int> pageSizes(const SlideMenuLayer* menu) {
    std::vector<int> sizes;
    for (const auto& page : menu->pages) sizes.push_back(static_cast<int>(page->getChildrenCount()));
    return sizes;
  }

  Recorder recorder;
  std::vector<engine::Sprite*> items;
};

TEST_F(SlideMenuTest, ItemsFillPagesRowByRowAndOverflowIntoNewPages) {
  EXPECT_EQ(pageSizes(makeMenu(26, 5, 2)), (std::vector<int>{10, 10, 6}));
  SlideMenuLayer* eggs = makeMenu(24);
  EXPECT_EQ(pageSizes(eggs), (std::vector<int>{12, 12}));
  EXPECT_EQ(eggs->currentIndex, 0);
  // Item 7 of a 2 x 6 page (cells 160 x 320): second row, second column; left and top edges on
  // its cell's.
  const engine::Vec2 at = items[26 + 7]->getPosition();
  EXPECT_EQ(at.x, 160 + 50);
  EXPECT_EQ(at.y, 640 - 320 - 50);
  // Page 1 stands one page width to the right of the current page.
  EXPECT_EQ(eggs->pages[1]->getPositionX(), 960);
}

TEST_F(SlideMenuTest, OutOfRangePageIndexChangesNothing) {
  SlideMenuLayer* menu = makeMenu(24);
  menu->setCurrentPageIndex(5);
  menu->setCurrentPageIndex(-1);
  EXPECT_EQ(menu->currentIndex, 0);
  menu->setCurrentPageIndex(1);
  EXPECT_EQ(menu->currentIndex, 1);
  EXPECT_EQ(menu->pages[0]->getPositionX(), -960);
  EXPECT_TRUE(recorder.pages.empty());  // set by the owner: the delegate is not told
}

TEST_F(SlideMenuTest, ReleaseTurnsThePageOnlyBeyondTheThreshold) {
  struct Case {
    const char* name;
    int startPage;
    float dx;
    int expectedPage;
    std::vector<int> reported;
  };
  const Case cases[] = {
      {"15 left snaps back", 0, -15, 0, {}},
      {"exactly 20 left snaps back", 0, -20, 0, {}},
      {"25 left turns to the next page", 0, -25, 1, {1}},
      {"25 right turns back to the first page", 1, 25, 0, {0}},
      {"25 left on the last page snaps back", 1, -25, 1, {}},
      {"25 right on the first page snaps back", 0, 25, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder = Recorder();
    SlideMenuLayer* menu = makeMenu(24);
    menu->setCurrentPageIndex(c.startPage);
    drag(480, 600, c.dx);  // between the rows: no item under the finger
    EXPECT_EQ(menu->currentIndex, c.expectedPage);
    EXPECT_EQ(recorder.pages, c.reported);
    EXPECT_TRUE(recorder.selected.empty());
    run(SlideMenuLayer::kSnapTime + 0.1f);
    for (int i = 0; i < menu->pageCount(); ++i)
      EXPECT_FLOAT_EQ(menu->pages[i]->getPositionX(), (i - c.expectedPage) * 960.0f) << "page " << i;
    scene->removeChild(menu, true);
    items.clear();
  }
}

TEST_F(SlideMenuTest, TapSelectsOnlyWhenThePageBarelyMovedAndTheItemIsTheSame) {
  struct Case {
    const char* name;
    float dx;
    bool selects;
  };
  // Item 0's centre is at window pixel (50, 50).
  const Case cases[] = {
      {"still", 0, true},
      {"3 to the right", 3, true},
      {"20 to the left", -20, true},
      {"5 to the right", 5, false},
      {"21 to the left turns nothing but does not select either", -21, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder = Recorder();
    SlideMenuLayer* menu = makeMenu(2);
    drag(50, 50, c.dx, 3);
    ASSERT_EQ(recorder.selected.size(), c.selects ? 1u : 0u);
    if (c.selects) {
      EXPECT_EQ(recorder.selected[0], items[0]);
    }
    scene->removeChild(menu, true);
    items.clear();
  }
}

TEST_F(SlideMenuTest, TouchBeginningOnOneItemAndEndingOnAnotherSelectsNothing) {
  makeMenu(2);
  // Item 1 is the next cell to the right (centre at x 210): the finger starts on item 0 and lifts
  // on item 1 without moving the page, as a menu that cannot scroll further would.
  fingers()->handleTouch(engine::TouchPhase::Began, 1, 50, 50);
  fingers()->handleTouch(engine::TouchPhase::Ended, 1, 210, 50);
  EXPECT_TRUE(recorder.selected.empty());
  // A tap in empty space selects nothing either.
  tap(480, 600);
  EXPECT_TRUE(recorder.selected.empty());
}

TEST_F(SlideMenuTest, HiddenMenuIgnoresTouches) {
  SlideMenuLayer* menu = makeMenu(24);
  menu->setVisible(false);
  tap(50, 50);
  drag(480, 600, -200);
  EXPECT_TRUE(recorder.selected.empty());
  EXPECT_EQ(menu->currentIndex, 0);
}

}  // namespace
