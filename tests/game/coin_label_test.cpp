// The in-game menu's coin counter and the score line: labels the keepers write into while a menu
// is on screen, and must never touch after that menu is gone.

#include <gtest/gtest.h>

#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/ptr.h"
#include "game/score_manager.h"
#include "progress/int_store.h"
#include "progress/settings_manager.h"

namespace {

class CounterLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::sharedFileUtils()->addSearchPath(VANTORRA_TEST_ASSETS, false);
    SettingsManager::setStore(&store);
    label = engine::Label::createWithBMFont("", "shark30blue.fnt");
    if (!label) GTEST_SKIP() << "the fonts are not built";
  }
  void TearDown() override {
    SettingsManager::sharedSettingsManager()->setCoinsLabel(nullptr);
    ScoreManager::sharedScoreManager()->setScoreLabel(nullptr);
    SettingsManager::setStore(nullptr);
  }
  MemoryIntStore store;
  engine::Ptr<engine::Label> label;
};

TEST_F(CounterLabels, TheCoinCounterShowsTheBalanceWhileItsMenuIsUp) {
  engine::Ptr<engine::Node> menu = engine::Node::create();
  menu->addChild(label);
  SettingsManager* sm = SettingsManager::sharedSettingsManager();
  sm->setCoinsLabel(label);
  sm->addCoin(3, false);
  EXPECT_EQ(label->getString(), "x3");
}

TEST_F(CounterLabels, ACoinCounterWhoseMenuIsGoneIsNeverWrittenAgain) {
  SettingsManager* sm = SettingsManager::sharedSettingsManager();
  {
    engine::Ptr<engine::Node> menu = engine::Node::create();
    engine::Label* counter = engine::Label::createWithBMFont("", "shark30blue.fnt");
    menu->addChild(counter);
    sm->setCoinsLabel(counter);
    sm->showCoins();
    EXPECT_EQ(counter->getString(), "x0");
    menu->removeAllChildren();  // the menu goes, and its label with it
  }
  EXPECT_NE(sm->coinsLabel(), nullptr) << "kept alive, not dangling";
  sm->addCoin(5, false);  // a coin collected after the menu went
  EXPECT_EQ(sm->coinsLabel(), nullptr) << "and then let go";
  EXPECT_EQ(sm->getCoinsCount(), 5);
}

TEST_F(CounterLabels, TheScoreLineFollowsTheScore) {
  ScoreManager* score = ScoreManager::sharedScoreManager();
  score->setScoreLabel(label);
  score->setScore(1200);
  EXPECT_NE(label->getString().find("1200"), std::string::npos);
}

}  // namespace
