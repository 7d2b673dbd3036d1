// The chapter end over a finished level: the egg rises, cracks and opens on the chapter's
// picture; continue shows only at the end and leads on with "QUIT_GAME".

#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "game/end_chapter_view.h"
#include "level_fixture.h"

namespace {

// Puts an EndChapterView into the fixture's scene, moves time on with run() and checks the view
// around its timed steps. The level goes in through open() and the finished chapter comes out
// through settings()->completedChapter. That value is shared state, so it is set back to -1 around
// each test.
class ChapterEndTest : public LevelPopupTest {
 protected:
  EndChapterView* open(int level) {
    pm()->levels->level = level;
    EndChapterView* view = EndChapterView::create();
    scene->addChild(view, 15);
    return view;
  }
  void SetUp() override {
    LevelPopupTest::SetUp();
    // -1 is no chapter number: level 24 reports chapter 0, so 0 could not stand for "nothing
    // reported yet".
    settings()->completedChapter = -1;
  }
  void TearDown() override {
    settings()->completedChapter = -1;
    LevelPopupTest::TearDown();
  }
  int quits = 0;
};

TEST_F(ChapterEndTest, TheEggOpensAndContinueShowsOnlyAtTheEnd) {
  EndChapterView* view = open(48);
  // Comparing the whole list also fails if a second track starts or the same one starts twice.
  EXPECT_EQ(musicStarted(), std::vector<std::string>{EndChapterView::kMusic});
  ASSERT_NE(view->continueMenu(), nullptr);
  ASSERT_NE(view->egg(), nullptr);
  EXPECT_FLOAT_EQ(view->egg()->getPositionY(), -view->egg()->getContentSize().height)
      << "the egg starts one egg height below the bottom edge";

  run(1.05f);
  EXPECT_FLOAT_EQ(view->egg()->getPositionY(), 320) << "risen to the centre in 1 s";
  EXPECT_EQ(settings()->completedChapter, -1) << "still cracking";
  run(0.8f);  // 1.85 s
  EXPECT_EQ(view->egg(), nullptr) << "cracked and replaced by its halves";
  // The index follows from 24 levels to a chapter: 48 / 24 - 1 = 1.
  EXPECT_EQ(settings()->completedChapter, 1) << "level 48 closes the second chapter (0-based 1)";
  run(0.85f);  // 2.7 s
  EXPECT_FALSE(view->continueMenu()->isVisible()) << "continue cannot be pressed before 2.8 s";
  run(0.2f);
  EXPECT_TRUE(view->continueMenu()->isVisible());
}

// The two lines of praise at the top: the title inside the window and the line below it, not
// under it, on a wide, a 3:2 and a 4:3 window.
TEST_F(ChapterEndTest, TheTitleStaysOnScreenAndAboveItsLine) {
  for (const engine::Size window :
       {engine::Size{960, 640}, engine::Size{1136, 640}, engine::Size{1024, 768}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(window.width)) + "x" +
                 std::to_string(static_cast<int>(window.height)));
    // Set before open(), so that the view is laid out for this window.
    engine::Director::sharedDirector()->setWinSizeInPixels(window);
    EndChapterView* view = open(96);
    std::vector<engine::Label*> texts;
    for (engine::Node* child : view->getChildren()) {
      // Only direct children count, in child order, so the title has to come before its line among
      // them.
      if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label);
    }
    ASSERT_EQ(texts.size(), 2u) << "the title and its line";
    const engine::Rect title = texts[0]->getBoundingBox();
    const engine::Rect line = texts[1]->getBoundingBox();
    ASSERT_GT(title.size.height, 0);
    ASSERT_GT(line.size.height, 0);
    EXPECT_LE(title.getMaxY(), window.height + 0.5f) << "the title's top is on screen";
    EXPECT_LE(line.getMaxY(), title.getMinY() + 0.5f) << "the line starts below the title";
    // y grows upwards: in a 640 high window the line's bottom has to be above 420, in a 768 high
    // one above 484.
    EXPECT_GT(line.getMinY(), window.height / 2 + 100) << "the line keeps clear of the egg";
    view->removeFromParentAndCleanup(true);
  }
}

TEST_F(ChapterEndTest, ContinueStopsTheMusicBeforeLeaving) {
  EndChapterView* view = open(24);
  engine::NotificationCenter::sharedNotificationCenter()->addObserver(
      view,
      [this](engine::Ref*) {
        ++quits;
        // Checked inside the observer, because the music has to be silent by the time the
        // notification arrives, not merely after the tap.
        EXPECT_FALSE(engine::SoundEngine::sharedSoundEngine()->isBackgroundMusicPlaying());
      },
      "QUIT_GAME");
  run(3.0f);
  EXPECT_EQ(settings()->completedChapter, 0);
  view->playButtonTapped(nullptr);
  EXPECT_EQ(quits, 1);
  // The observer captures this test object, so it must not outlive the test.
  engine::NotificationCenter::sharedNotificationCenter()->removeObserver(view, "QUIT_GAME");
}

}  // namespace
