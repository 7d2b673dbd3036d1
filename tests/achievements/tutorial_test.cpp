// The lessons over the first levels, played in the game layer: which level opens with which
// lesson, the level frozen behind it until next is pressed, lesson 4 leading to lesson 5, and the
// mimes of lessons 1 to 3.

#include <gtest/gtest.h>

#include <string>

#include "engine/notification_center.h"
#include "game/in_game_menu.h"
#include "game/tutorial_lessons.h"
#include "gameplay_fixture.h"
#include "ui/sound_menu_item.h"

namespace {

// A red chicken on the ground that nothing kills, so the level is never won by itself.
std::string quietLevel() {
  return std::string(R"(<level bg="1" star2="1000" star3="2000">)") + kGround +
         R"(<item id="4" type="CHICKEN_RED" x="600" y="380" width="40" height="40"/></level>)";
}

class LessonTest : public GameplayTest {
 protected:
  Tutorial* lesson() const {
    GameLayer* layer = GameLayer::getInstance();
    if (!layer) return nullptr;
    for (engine::Node* child : layer->getChildren()) {
      if (auto* t = dynamic_cast<Tutorial*>(child)) return t;
    }
    return nullptr;
  }
  InGameMenu* menu() const { return dynamic_cast<InGameMenu*>(GameLayer::getInstance()->inGameMenu); }
  void run(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
  void pressNext() { lesson()->nextButton()->activate(); }
};

TEST_F(LessonTest, EachOfTheFirstFourLevelsOpensWithItsLesson) {
  for (int level : {1, 2, 3, 4}) {
    SCOPED_TRACE(level);
    play(quietLevel(), level);
    Tutorial* shown = lesson();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getZOrder(), GameLayer::kTutorialDepth);
    const bool right =
        (level == 1 && dynamic_cast<Tutorial1*>(shown)) || (level == 2 && dynamic_cast<Tutorial2*>(shown)) ||
        (level == 3 && dynamic_cast<Tutorial3*>(shown)) || (level == 4 && dynamic_cast<Tutorial4*>(shown));
    EXPECT_TRUE(right);
  }
  for (int level : {5, 24}) {
    play(quietLevel(), level);
    EXPECT_EQ(lesson(), nullptr) << level;
  }
}

TEST_F(LessonTest, TheLevelStaysFrozenBehindALessonUntilNextIsPressed) {
  play(quietLevel(), 1);
  EXPECT_FALSE(pm()->stopped) << "the level runs for half a second";
  EXPECT_FALSE(menu()->isVisible());
  run(0.55f);
  EXPECT_TRUE(pm()->stopped);
  run(20);
  EXPECT_TRUE(pm()->stopped) << "however long the lesson stays open";
  ASSERT_TRUE(lesson()->readyForNext());
  pressNext();
  EXPECT_FALSE(pm()->stopped) << "runs again at once";
  EXPECT_TRUE(menu()->isVisible());
  frame();
  EXPECT_EQ(lesson(), nullptr);
  EXPECT_FALSE(menu()->hudArsenalButton()->isVisible()) << "lessons 1 to 3 leave the HUD's arsenal hidden";
  EXPECT_FALSE(menu()->hudRestartButton()->isVisible());
}

TEST_F(LessonTest, RestartingLevelOneShowsNoLessonAndTheNextLevelShowsItsOwn) {
  std::ofstream(scratch / ("level" + std::to_string(Levels::fileNumberOfLevel(2)) + ".xml")) << quietLevel();
  play(quietLevel(), 1);
  run(1);
  pressNext();
  frame();
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("RESTART_GAME");
  frame();
  EXPECT_EQ(lesson(), nullptr);
  EXPECT_FALSE(pm()->stopped);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("NEXT_LEVEL");
  frame();
  EXPECT_NE(dynamic_cast<Tutorial2*>(lesson()), nullptr);
}

TEST_F(LessonTest, LessonFourLeadsToLessonFiveWhoseNextStartsTheLevel) {
  play(quietLevel(), 4);
  EXPECT_TRUE(menu()->hudArsenalButton()->isVisible()) << "lesson 4 shows the HUD's buttons again";
  run(1);
  pressNext();
  frame();
  Tutorial* second = lesson();
  ASSERT_NE(dynamic_cast<Tutorial5*>(second), nullptr);
  EXPECT_EQ(second->getZOrder(), GameLayer::kTutorialDepth);
  EXPECT_TRUE(menu()->isVisible()) << "the HUD stays usable under lesson 5";
  EXPECT_TRUE(menu()->hudArsenalButton()->isVisible());
  run(1);
  EXPECT_TRUE(pm()->stopped);
  pressNext();
  EXPECT_FALSE(pm()->stopped);
  frame();
  EXPECT_EQ(lesson(), nullptr);
}

// The finger's first press (x 191) breaks the wood, the second (x 396) the glass.
TEST_F(LessonTest, LessonOnesFingerBreaksTheWoodFirstAndThenTheGlass) {
  play(quietLevel(), 1);
  auto* first = dynamic_cast<Tutorial1*>(lesson());
  ASSERT_NE(first, nullptr);
  run(2.4f);
  EXPECT_TRUE(first->plank()->isVisible()) << "before the first press";
  run(0.2f);  // 2.6 s: pressed at 2.5 s
  EXPECT_FALSE(first->plank()->isVisible());
  EXPECT_TRUE(first->pane()->isVisible());
  run(1.5f);  // 4.1 s: pressed at 4.0 s
  EXPECT_FALSE(first->pane()->isVisible());
  run(3.0f);  // 7.1 s: the next turn (6 s after the first, at 1 s) has set everything back
  EXPECT_TRUE(first->plank()->isVisible());
  EXPECT_TRUE(first->pane()->isVisible());
}

}  // namespace
