/*
 * Exercises the record of one level: which file a level number leads to, what loading that file
 * fills in, and the values worked out from its fields. Tests that load files use the fixture,
 * because the folder with the level files must be on the search path before setNextLevel runs. The
 * others call static lookups or write the public fields themselves and then ask for chapter,
 * label, stars or offset.
 */
#include "level/levels.h"

#include <gtest/gtest.h>

#include <set>

#include "assets_without.h"
#include "engine/file_utils.h"
#include "engine/ptr.h"

namespace {

// The release gives back the reference that came with creation, so the returned Ptr alone keeps
// the record alive.
engine::Ptr<Levels> newRecord() {
  engine::Ptr<Levels> levels = Levels::create();
  levels->release();
  return levels;
}

class LevelsFromFiles : public ::testing::Test {
 protected:
  void SetUp() override { engine::FileUtils::sharedFileUtils()->addSearchPath(VANTORRA_FIXTURES "/levels"); }
};

TEST(LevelOrder, IsAPermutationOfTheFiles) {
  std::set<int> files;
  for (int n = 1; n <= Levels::kLevelCount; ++n) files.insert(Levels::fileNumberOfLevel(n));
  // 120 distinct whole numbers with lowest 1 and highest 120 leave no gap, so each file is used
  // exactly once.
  EXPECT_EQ(files.size(), 120u);
  EXPECT_EQ(*files.begin(), 1);
  EXPECT_EQ(*files.rbegin(), 120);
  EXPECT_EQ(Levels::fileNumberOfLevel(1), 1);
  EXPECT_EQ(Levels::fileNumberOfLevel(7), 31);
  EXPECT_EQ(Levels::fileNumberOfLevel(24), 71);
  EXPECT_EQ(Levels::fileNumberOfLevel(25), 26);
  EXPECT_EQ(Levels::fileNumberOfLevel(120), 120);
  // Numbers outside 1 to 120 map to 0, which is no file number.
  EXPECT_EQ(Levels::fileNumberOfLevel(0), 0);
  EXPECT_EQ(Levels::fileNumberOfLevel(121), 0);
}

TEST_F(LevelsFromFiles, ANewRecordStartsAtLevelOneWithItsReliefFile) {
  auto levels = newRecord();
  // Zero is turned into level 1, while 120 and 121 in the tests below are stored as given.
  levels->setNextLevel(0);
  EXPECT_EQ(levels->level, 1);
  EXPECT_EQ(levels->bg, 3);
  EXPECT_EQ(levels->star2, 1000);
  ASSERT_EQ(levels->items.size(), 3u);
  EXPECT_EQ(levels->items[0]->imageName(), "figures_box_horizontal_wood2.png");
  EXPECT_FALSE(levels->items[2]->visible);
  ASSERT_EQ(levels->relief.size(), 1u) << "relief3.xml, chosen by bg";
  EXPECT_FLOAT_EQ(levels->relief[0]->y, -400.0f);
  ASSERT_EQ(levels->joints.size(), 1u);
  EXPECT_EQ(levels->joints[0]->jointIds, (std::vector<int>{1, 3}));
  // The lookup goes by id, not by position: id 3 sits at index 2. An unknown id gives null, so
  // callers have to check.
  EXPECT_EQ(levels->itemWithId(3), levels->items[2].get());
  EXPECT_EQ(levels->itemWithId(99), nullptr);
}

TEST_F(LevelsFromFiles, PastTheLastLevelNothingIsLoaded) {
  auto levels = newRecord();
  levels->setNextLevel(121);
  EXPECT_EQ(levels->level, 121);
  EXPECT_TRUE(levels->items.empty());
  EXPECT_TRUE(levels->relief.empty());
}

TEST_F(LevelsFromFiles, AMissingLevelFileGivesAnEmptyLevelOnBackgroundZero) {
  // Level 120 maps to file 120, so this is the file the load will ask for.
  const AssetsWithout damaged("level120.xml");
  auto levels = newRecord();
  levels->setNextLevel(120);
  EXPECT_EQ(levels->level, 120);
  EXPECT_EQ(levels->bg, 0);
  EXPECT_TRUE(levels->items.empty());
}

TEST(Levels, NumbersChaptersAndThemes) {
  auto levels = newRecord();
  struct Case {
    int level;
    int chapter;
    bool end;
    const char* withChapter;
    const char* plain;
  };
  // Chapters hold 24 levels and count from zero, but labels count from one. Level 30 gives (30 -
  // 1) / 24 = 1 and a remainder of 5, hence "2-6". The rows sit on both sides of the 24 to 25
  // edge.
  for (const Case& c :
       {Case{1, 0, false, "1-1", "1"}, Case{24, 0, true, "1-24", "24"}, Case{25, 1, false, "2-1", "1"},
        Case{30, 1, false, "2-6", "6"}, Case{96, 3, true, "4-24", "24"}, Case{120, 4, true, "5-24", "24"}}) {
    levels->level = c.level;
    EXPECT_EQ(levels->getChapter(), c.chapter) << c.level;
    EXPECT_EQ(levels->isEndChapter(), c.end) << c.level;
    EXPECT_EQ(levels->getLevelStrWithChapter(true), c.withChapter);
    EXPECT_EQ(levels->getLevelStrWithChapter(false), c.plain);
  }
  levels->level = 41;
  EXPECT_EQ(levels->next(), 42);
  EXPECT_STREQ(Levels::getLevelTheme(1), "basic");
  EXPECT_STREQ(Levels::getLevelTheme(48), "basic");
  EXPECT_STREQ(Levels::getLevelTheme(49), "snow");
  EXPECT_STREQ(Levels::getLevelTheme(72), "snow");
  EXPECT_STREQ(Levels::getLevelTheme(73), "wildwest");
  EXPECT_STREQ(Levels::getLevelTheme(120), "wildwest");
}

TEST(Levels, StarsByThresholds) {
  auto levels = newRecord();
  levels->star2 = 1000;
  levels->star3 = 2000;
  // Each threshold is inclusive: 999 earns one star and 1000 earns two. A score of 0 still earns
  // one.
  const int scores[] = {0, 999, 1000, 1999, 2000};
  const int stars[] = {1, 1, 2, 2, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(levels->getLevelStars(scores[i]), stars[i]) << scores[i];
}

TEST(Levels, PlayFieldOffsetDependsOnTheBackground) {
  auto levels = newRecord();
  levels->bg = 5;
  EXPECT_EQ(levels->getLevelPos(), engine::Vec2(0, 0));
  levels->bg = 4;
  EXPECT_EQ(levels->getLevelPos(), engine::Vec2(0, -40));
}

}  // namespace
