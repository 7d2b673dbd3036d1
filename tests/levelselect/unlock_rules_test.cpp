// Which chapter cards and which eggs are open, read from a store made for each test: chapters open
// with the stars over all levels, a level once the level before it in its chapter has stars.

#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "menus/chapter_button.h"
#include "menus/chapter_levels_select.h"
#include "menus/egg_button.h"
#include "menus/slide_menu_layer.h"
#include "select_fixture.h"
#include "ui/sprite_manager.h"

namespace {

class UnlockRulesTest : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    SpriteManager::sharedSpriteManager()->loadSpriteSheet("common");
    SpriteManager::sharedSpriteManager()->loadSpriteSheet("levelselect");
  }
  static std::vector<int> cardTags() {
    std::vector<int> tags;
    for (int card = 1; card <= ChapterButton::kCards; ++card) {
      ChapterButton* button = ChapterButton::create();
      button->initialize(card);
      tags.push_back(button->getTag());
    }
    return tags;
  }
  static std::string texts(engine::Node* node) {
    std::string all;
    for (engine::Node* child : node->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) all += label->getString() + "|";
    }
    return all;
  }
  // The level page of the 0-based chapter, built in the running scene.
  ChapterLevelsSelect* levelPage(int chapter) {
    ChapterLevelsSelect* page = ChapterLevelsSelect::create();
    scene->addChild(page);
    page->initMenu(chapter);
    return page;
  }
  static std::vector<int> eggTags(ChapterLevelsSelect* page) {
    std::vector<int> tags;
    for (const auto& egg : page->eggs()) tags.push_back(egg->getTag());
    return tags;
  }
};

TEST_F(UnlockRulesTest, ChaptersOpenEveryFiftyStarsOverAllLevels) {
  struct Case {
    const char* name;
    int stars;
    std::vector<int> tags;
  };
  const Case cases[] = {
      {"a new player", 0, {1, -1, -1, -1, -1, 6, 7}}, {"49 stars", 49, {1, -1, -1, -1, -1, 6, 7}},
      {"50 stars", 50, {1, 2, -1, -1, -1, 6, 7}},     {"149 stars", 149, {1, 2, 3, -1, -1, 6, 7}},
      {"200 stars", 200, {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store = MemoryIntStore();
    // Three stars a level from level 1 on, the remainder on the next level; the levels of later
    // chapters count as well.
    for (int level = 1, left = c.stars; left > 0; ++level, left -= 3)
      storeStars({{level, std::min(3, left)}});
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getTotalStarsForChapter(-1), c.stars);
    EXPECT_EQ(cardTags(), c.tags);
  }
}

TEST_F(UnlockRulesTest, LockedCardsNameTheStarsTheyNeed) {
  for (int card = 2; card <= 5; ++card) {
    SCOPED_TRACE(card);
    ChapterButton* button = ChapterButton::create();
    button->initialize(card);
    EXPECT_NE(texts(button).find(std::to_string((card - 1) * 50)), std::string::npos) << texts(button);
  }
  // An open chapter card shows its score and its stars out of 72 instead.
  storeStars({{1, 3}, {2, 2}});
  ChapterButton* first = ChapterButton::create();
  first->initialize(1);
  EXPECT_NE(texts(first).find("|5000|"), std::string::npos) << texts(first);
  EXPECT_NE(texts(first).find("|5/72|"), std::string::npos) << texts(first);
}

TEST_F(UnlockRulesTest, OnlyTheFirstEggAndTheSuccessorOfALevelWithStarsAreOpen) {
  // The second chapter (levels 25 to 48), where only its fifth level has stars.
  storeStars({{29, 2}});
  std::vector<int> expected(24, -1);
  expected[0] = 25;
  expected[5] = 30;
  ChapterLevelsSelect* page = levelPage(1);
  EXPECT_EQ(eggTags(page), expected);
  // Egg 5 itself stays locked (level 28 has no stars) and shows nothing of its result; the open
  // egg 6 is not played yet.
  EXPECT_EQ(page->eggs()[4]->stars, nullptr);
  EXPECT_EQ(page->eggs()[4]->score, nullptr);
  EXPECT_EQ(page->eggs()[5]->stars, nullptr);
  EXPECT_EQ(page->eggs()[5]->score, nullptr);
  EXPECT_EQ(page->eggs()[0]->number->getString(), "1");
  EXPECT_EQ(page->eggs()[23]->number->getString(), "24");
}

TEST_F(UnlockRulesTest, AScoreWithoutStarsShowsPlayedButOpensNothing) {
  storeStars({{1, 1}});
  store.setInt("level2", 700);
  ChapterLevelsSelect* page = levelPage(0);
  EggButton* egg = page->eggs()[1].get();
  EXPECT_EQ(egg->getTag(), 2);
  EXPECT_EQ(egg->stars, nullptr);
  ASSERT_NE(egg->score, nullptr);
  EXPECT_EQ(egg->score->getString(), "700");
  engine::SpriteFrame* played = SpriteManager::frame("level-egg-played.png");
  if (played) {
    EXPECT_TRUE(egg->isFrameDisplayed(played));
  }
  EXPECT_EQ(page->eggs()[2]->getTag(), -1);
}

TEST_F(UnlockRulesTest, EggsFillTwoPagesOfTwelveAndTheDotsFollowThePage) {
  ChapterLevelsSelect* page = levelPage(0);
  ASSERT_EQ(page->menu()->pageCount(), 2);
  EXPECT_TRUE(page->dot(0)->isEnabled());
  EXPECT_FALSE(page->dot(1)->isEnabled());
  page->showPage(2);
  EXPECT_EQ(page->menu()->currentIndex, 1);
  EXPECT_FALSE(page->dot(0)->isEnabled());
  EXPECT_TRUE(page->dot(1)->isEnabled());
  // Dropping in: every egg starts above the window and lands in its cell.
  EXPECT_GT(page->eggs()[0]->getPositionY(), 640);
  run(4.0f);
  EXPECT_LT(page->eggs()[0]->getPositionY(), 640);
}

}  // namespace
