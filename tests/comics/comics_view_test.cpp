// The bookshelf: which books stand open, locked or new for a number of stars, what opening one
// changes, and how the shelf closes.

#include <gtest/gtest.h>

#include <algorithm>

#include "comics_fixture.h"
#include "engine/director.h"

namespace {

// The match is by substring over the strings that texts() gathers for the node, so a number is
// found inside a longer caption, and "36" would also match "136".
bool hasText(engine::Node* node, const std::string& part) {
  std::vector<std::string> all;
  texts(node, all);
  return std::any_of(all.begin(), all.end(),
                     [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

TEST_F(ComicsTest, BooksOpenAtTheirStarCountsAndShowTheStarsTheyNeed) {
  struct Case {
    const char* name;
    int stars;
    int openBooks;
  };
  const Case cases[] = {{"35 stars: all locked", 35, 0},
                        {"exactly 36: the first opens", 36, 1},
                        {"170: four open", 170, 4},
                        {"288: all six", 288, 6}};
  // Stars needed for slots 1 to 6, in ascending order, so the open books always form a run from
  // slot 1. With 170 stars, slots 1 to 4 are open because the limit itself counts, and slot 5
  // still waits for 216.
  const int needed[] = {36, 72, 135, 170, 216, 288};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store for each case keeps the stars of the previous one from counting.
    store = MemoryIntStore();
    giveStars(c.stars);
    ComicsView* shelf = openShelf();
    ASSERT_NE(shelf, nullptr);
    EXPECT_TRUE(hasText(shelf, std::to_string(c.stars)));  // the star counter
    for (int slot = 1; slot <= 6; ++slot) {
      engine::MenuItem* item = book(shelf, slot);
      ASSERT_NE(item, nullptr);
      const bool open = slot <= c.openBooks;
      // An open book's tag is its slot number, while -1 marks one that can't be opened.
      EXPECT_EQ(item->getTag(), open ? slot : -1) << "slot " << slot;
      EXPECT_EQ(hasText(item, std::to_string(needed[slot - 1])), !open) << "slot " << slot;
      EXPECT_EQ(item->getChildByTag(ComicsView::kNewBannerTag) != nullptr, open) << "slot " << slot;
    }
    ASSERT_NE(book(shelf, 7), nullptr);
    // Slot 7 has an item but stays at -1 in every case, even with all 288 stars.
    EXPECT_EQ(book(shelf, 7)->getTag(), -1);
    EXPECT_EQ(book(shelf, 8), nullptr);  // the eighth place of the second row holds nothing
    shelf->close();
  }
}

TEST_F(ComicsTest, OpeningABookRemovesOnlyItsBannerForGoodAndReportsTheAchievement) {
  // 80 stars open books 1 and 2 (36 and 72), so the unread book 2 can show that only the opened
  // one loses its banner.
  giveStars(80);
  ComicsView* shelf = openShelf();
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(musicStarted().back(), "submenu.m4a");
  ComicsPage* reader = read(shelf, 1);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->comicNumber(), 1);
  EXPECT_EQ(book(shelf, 1)->getChildByTag(ComicsView::kNewBannerTag), nullptr);
  EXPECT_NE(book(shelf, 2)->getChildByTag(ComicsView::kNewBannerTag), nullptr);
  EXPECT_EQ(settings()->getInt("viewedcomics1"), 1);
  EXPECT_EQ(settings()->getInt("viewedcomics2"), 0);
  EXPECT_EQ(hooks.comicsOpened, 1);
  EXPECT_EQ(musicStarted().back(), "criminal.m4a");
  // Both shelf menus are off while the reader is up, and closing the reader must turn them on
  // again.
  EXPECT_FALSE(shelf->booksMenu()->isEnabled());
  EXPECT_FALSE(shelf->backMenu()->isEnabled());

  reader->closeButtonTapped(nullptr);
  EXPECT_EQ(shelf->reader(), nullptr);
  EXPECT_TRUE(shelf->booksMenu()->isEnabled());
  EXPECT_TRUE(shelf->backMenu()->isEnabled());
  EXPECT_EQ(musicStarted().back(), "submenu.m4a");
  shelf->close();

  // A newly built shelf shows that the missing banner comes from the saved settings and not from
  // the old nodes.
  ComicsView* again = openShelf();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(book(again, 1)->getChildByTag(ComicsView::kNewBannerTag), nullptr);
  EXPECT_NE(book(again, 2)->getChildByTag(ComicsView::kNewBannerTag), nullptr);
}

TEST_F(ComicsTest, LockedBooksAndTheEmptySlotIgnoreTaps) {
  giveStars(40);
  ComicsView* shelf = openShelf();
  ASSERT_NE(shelf, nullptr);
  // 40 stars are too few for book 2 (72) and book 6 (288), and slot 7 never opens.
  for (int slot : {2, 6, 7}) {
    shelf->comicsTapped(book(shelf, slot));
    run(kFrame * 2);
    EXPECT_EQ(shelf->reader(), nullptr) << "slot " << slot;
    EXPECT_TRUE(shelf->booksMenu()->isEnabled());
  }
  EXPECT_EQ(hooks.comicsOpened, 0);
  EXPECT_EQ(settings()->getInt("viewedcomics2"), 0);
}

TEST_F(ComicsTest, TheShelfReadsTheStarsWhenItIsBuilt) {
  giveStars(35);
  ComicsView* before = openShelf();
  ASSERT_NE(before, nullptr);
  // One more star makes 36, the first book's limit. The standing shelf keeps its tag of -1, and
  // only the next shelf shows the book open.
  settings()->setValue("level100star", 1);  // a level won while the shelf stands
  EXPECT_EQ(book(before, 1)->getTag(), -1);
  before->close();
  ComicsView* after = openShelf();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(book(after, 1)->getTag(), 1);
}

TEST_F(ComicsTest, TheBackButtonSlidesTheShelfOutAndRestoresTheMusicBelow) {
  giveStars(36);
  // Added before the shelf opens, so that the shelf has a menu to disable and later enable again.
  scene->addChild(engine::Menu::create());  // a menu of the screen below
  ComicsView* shelf = openShelf("wildwest.m4a");
  ASSERT_NE(shelf, nullptr);
  run(0.5f);
  EXPECT_FLOAT_EQ(shelf->getPosition().x, 0);
  EXPECT_FALSE(childrenOf<engine::Menu>(scene).front()->isEnabled());
  shelf->backButtonTapped(nullptr);
  shelf->backButtonTapped(nullptr);  // a second tap while it slides changes nothing
  run(0.2f);
  // After 0.2 s the shelf is still a child of the scene and has moved right. By 0.5 s it is gone.
  ASSERT_EQ(childrenOf<ComicsView>(scene).size(), 1u);
  EXPECT_GT(shelf->getPosition().x, 0);
  run(0.3f);
  EXPECT_TRUE(childrenOf<ComicsView>(scene).empty());
  const std::vector<std::string> music = musicStarted();
  EXPECT_EQ(music.back(), "wildwest.m4a");
  // A single start of this track shows that the second tap did not close the shelf again.
  EXPECT_EQ(std::count(music.begin(), music.end(), "wildwest.m4a"), 1);
  EXPECT_TRUE(childrenOf<engine::Menu>(scene).front()->isEnabled());
}

TEST_F(ComicsTest, TheBackKeyWhileReadingClosesTheWholeShelf) {
  giveStars(36);
  ComicsView* shelf = openShelf("main.m4a");
  ASSERT_NE(shelf, nullptr);
  ASSERT_NE(read(shelf, 1), nullptr);
  // The key goes to the shelf while its reader is open, and the music returns to the track given
  // to openShelf, not to the shelf's own.
  shelf->onBackKey();
  run(0.5f);
  EXPECT_TRUE(childrenOf<ComicsView>(scene).empty());
  EXPECT_EQ(musicStarted().back(), "main.m4a");
}

}  // namespace
