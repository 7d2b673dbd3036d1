// The reader: the "Loading" blocker while the pages are made, one page at a time, the buttons at
// the ends, and taps past the ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "comics_fixture.h"
#include "engine/director.h"
#include "engine/texture_cache.h"

namespace {

TEST_F(ComicsTest, TheLoadingBlockerShowsUntilThePagesAreMade) {
  giveStars(36);
  ComicsView* shelf = openShelf();
  ASSERT_NE(shelf, nullptr);
  // The tap creates the reader at once, but its pages come later: until then the current page is 0
  // and the buttons are hidden.
  shelf->comicsTapped(book(shelf, 1));
  ComicsPage* reader = shelf->reader();
  ASSERT_NE(reader, nullptr);
  EXPECT_NE(reader->blocker(), nullptr);
  EXPECT_EQ(reader->currentPage(), 0);
  EXPECT_FALSE(reader->buttons()->isVisible());
  // Frames are stepped singly here to look at the state between them. Making the pages in this
  // first step would hold up the frame before the blocker could be seen.
  engine::Director::sharedDirector()->step(kFrame);  // the frame that draws the blocker
  EXPECT_NE(reader->blocker(), nullptr);
  EXPECT_EQ(reader->currentPage(), 0);
  engine::Director::sharedDirector()->step(kFrame);
  EXPECT_EQ(reader->blocker(), nullptr);
  EXPECT_TRUE(reader->buttons()->isVisible());
  EXPECT_EQ(reader->currentPage(), 1);
  EXPECT_EQ(shownPages(reader), std::vector<int>{1});
}

TEST_F(ComicsTest, ComicFourShowsOnlyNextOnItsFirstPageAndOnlyPreviousOnItsLast) {
  // 170 stars are 56 levels of three and a 57th of two.
  giveStars(170);
  ComicsView* shelf = openShelf();
  ASSERT_NE(shelf, nullptr);
  ComicsPage* reader = read(shelf, 4);
  ASSERT_NE(reader, nullptr);
  ASSERT_EQ(reader->pageCount(), 11);
  EXPECT_TRUE(reader->nextButton()->isVisible());
  EXPECT_FALSE(reader->prevButton()->isVisible());
  EXPECT_TRUE(reader->closeButton()->isVisible());

  // Each tap must hide the old page as well as show the new one, so the list of visible pages is
  // compared as a whole.
  for (int page = 2; page <= 11; ++page) {
    reader->nextButtonTapped(nullptr);
    EXPECT_EQ(reader->currentPage(), page);
    EXPECT_EQ(shownPages(reader), std::vector<int>{page});
    EXPECT_TRUE(reader->prevButton()->isVisible());
  }
  EXPECT_FALSE(reader->nextButton()->isVisible());
  // The handler is called directly although the button is hidden, so the handler itself has to
  // stop at the last page.
  for (int tap = 0; tap < 3; ++tap) reader->nextButtonTapped(nullptr);  // past the end
  EXPECT_EQ(reader->currentPage(), 11);
  EXPECT_EQ(shownPages(reader), std::vector<int>{11});

  // Ten taps lead from page 11 back to page 1, and the three after them must change nothing.
  for (int page = 10; page >= 1; --page) reader->prevButtonTapped(nullptr);
  for (int tap = 0; tap < 3; ++tap) reader->prevButtonTapped(nullptr);  // before the start
  EXPECT_EQ(reader->currentPage(), 1);
  EXPECT_EQ(shownPages(reader), std::vector<int>{1});
  EXPECT_TRUE(reader->nextButton()->isVisible());
  EXPECT_FALSE(reader->prevButton()->isVisible());
}

TEST_F(ComicsTest, EveryComicHasItsPagesAndAMissingPageStaysBlank) {
  const int pages[] = {3, 7, 3, 11, 6, 3};
  for (int comic = 1; comic <= 6; ++comic) {
    ASSERT_NE(ComicsPage::comic(comic), nullptr);
    EXPECT_EQ(ComicsPage::comic(comic)->pages, pages[comic - 1]);
  }
  // Comic numbers run from 1 to 6, and the numbers just outside give null.
  EXPECT_EQ(ComicsPage::comic(0), nullptr);
  EXPECT_EQ(ComicsPage::comic(7), nullptr);
  EXPECT_EQ(ComicsPage::pageFile(*ComicsPage::comic(4), 11), "iphone_golfcart_11.jpg");

  // Without the page pictures (no compiled assets) the reader still pages through blanks.
  engine::FileUtils::sharedFileUtils()->setSearchPaths({});
  ComicsPage* reader = ComicsPage::create();
  reader->initialize();
  scene->addChild(reader);
  // Comic 3 has three pages, so after loading, two taps on next reach the last one.
  reader->show(3);
  run(kFrame * 2);
  EXPECT_EQ(reader->currentPage(), 1);
  reader->nextButtonTapped(nullptr);
  reader->nextButtonTapped(nullptr);
  EXPECT_EQ(reader->currentPage(), 3);
  EXPECT_FALSE(reader->nextButton()->isVisible());
}

TEST_F(ComicsTest, ClosingTheReaderFreesItsPages) {
  const char* assets = std::getenv("VANTORRA_ASSETS");
  if (!assets || !std::filesystem::exists(std::string(assets) + "/iphone_wasserspender_1.jpg")) {
    // Without the pictures the cache would hold no page either way, and the test would say
    // nothing.
    GTEST_SKIP() << "needs the compiled comic pages";
  }
  giveStars(36);
  ComicsView* shelf = openShelf();
  ASSERT_NE(shelf, nullptr);
  ComicsPage* reader = read(shelf, 1);
  ASSERT_NE(reader, nullptr);
  engine::TextureCache* textures = engine::TextureCache::sharedTextureCache();
  // The page has to be in the cache first, or finding it gone later would prove nothing.
  ASSERT_NE(textures->textureForKey("iphone_wasserspender_1.jpg"), nullptr);
  reader->closeButtonTapped(nullptr);
  run(kFrame);
  // Page 1 was on show and page 3 was never turned to; closing must drop both.
  EXPECT_EQ(textures->textureForKey("iphone_wasserspender_1.jpg"), nullptr);
  EXPECT_EQ(textures->textureForKey("iphone_wasserspender_3.jpg"), nullptr);
}

}  // namespace
