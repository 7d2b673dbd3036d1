/*
 * Follows the rating popup from offer to cancel or rating. Each test calls offer(), which asks the
 * manager for a popup and finds it among the scene's children, then taps a button handler and
 * checks the coins, the stored count and the opened links. The stored count links the tests'
 * steps: it decides whether the next offer shows anything, so the order of offers and taps
 * matters.
 */
#include "progress/rate_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu.h"
#include "popup_fixture.h"
#include "progress/popup_manager.h"

namespace {

class RatePopupTest : public PopupTest {
 protected:
  // Offers the popup at a qualifying moment; the popup shown, or null.
  RatePopup* offer() {
    // Counting first tells a newly added popup from one already on the scene: going from 0 to 1
    // returns the last child found, while an unchanged count returns null.
    const std::size_t before = childrenOf<RatePopup>(scene).size();
    PopupManager::showRatePopup(scene);
    std::vector<RatePopup*> popups = childrenOf<RatePopup>(scene);
    return popups.size() > before ? popups.back() : nullptr;
  }
  int rateCount() { return settings()->getRateCount(0); }
  int coins() { return settings()->getInt("coins"); }
};

TEST_F(RatePopupTest, ShownAtTheFirstTwoMomentsOnly) {
  for (int moment = 1; moment <= 4; ++moment) {
    SCOPED_TRACE(moment);
    RatePopup* popup = offer();
    // Moments 1 and 2 show a popup and raise the count to 1 and 2. Moments 3 and 4 show none and
    // leave it at 2.
    EXPECT_EQ(popup != nullptr, moment <= 2);
    EXPECT_EQ(rateCount(), std::min(moment, 2));
    if (popup) {
      EXPECT_EQ(popup->getZOrder(), PopupManager::kRatePopupDepth);
      popup->closeButtonTapped(nullptr);
    }
  }
  EXPECT_TRUE(childrenOf<RatePopup>(scene).empty());
  EXPECT_TRUE(host.links.empty()) << "cancelling opens nothing";
}

TEST_F(RatePopupTest, TheRewardIsPaidOnceAndRatingEndsTheOffers) {
  struct Case {
    const char* name;
    bool cancelFirst;
    // With 1 the reward counts as already paid: rating still opens the store page but adds no
    // coins.
    int flagBefore;
    int coinsWon;
  };
  const Case cases[] = {
      {"rated at once", false, 0, RatePopup::kRewardCoins},
      {"cancelled, then rated", true, 0, RatePopup::kRewardCoins},
      {"already rewarded", false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs its own count and coins, or the offers used up by one row would block the
    // next. The store dies with the iteration, so the fixture's own is put back at the end.
    MemoryIntStore fresh;
    SettingsManager::setStore(&fresh);
    host.links.clear();
    settings()->setValue("rateForCoins", c.flagBefore);
    const int before = coins();
    // Uses up the first of the two offers; the popup rated below is then the second and last.
    if (c.cancelFirst) offer()->closeButtonTapped(nullptr);
    RatePopup* popup = offer();
    ASSERT_NE(popup, nullptr);
    popup->rateButtonTapped(nullptr);
    EXPECT_EQ(coins() - before, c.coinsWon);
    EXPECT_EQ(settings()->getInt("rateForCoins"), 1);
    // Cancelling alone stops the count at 2. Rating must lift it past that even after a single
    // offer, which is what ends the offers.
    EXPECT_GE(rateCount(), 3);
    EXPECT_EQ(host.links, std::vector<std::string>{RatePopup::storeUrl()});
    EXPECT_TRUE(childrenOf<RatePopup>(scene).empty()) << "the popup closed itself";
    EXPECT_EQ(offer(), nullptr) << "never offered again";
    SettingsManager::setStore(&store);
  }
}

TEST_F(RatePopupTest, ItsButtonsAreLiveWhileTheSceneIsOffAndItDropsToTheCentre) {
  engine::Menu* sceneMenu = engine::Menu::create();
  scene->addChild(sceneMenu);
  RatePopup* popup = offer();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(sceneMenu->isEnabled());
  // The buttons hang under the popup's container, the node that moves, and not directly under the
  // popup.
  std::vector<engine::Menu*> menus = childrenOf<engine::Menu>(popup->container());
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(menus[0]->isEnabled());
  EXPECT_EQ(menus[0]->getChildrenCount(), 2u) << "cancel and rate";

  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  EXPECT_GT(popup->container()->getPosition().y, win.height) << "starts above the top edge";
  // Long enough for the drop to finish, so the position can be compared with the exact centre.
  run(0.3f);
  EXPECT_FLOAT_EQ(popup->container()->getPosition().x, win.width * 0.5f);
  EXPECT_FLOAT_EQ(popup->container()->getPosition().y, win.height * 0.5f);

  // The cancel button, pressed as the player does: it clicks and closes the popup.
  sound->clear();
  // Relies on cancel being the menu's first child; if the order changed, this would press the rate
  // button and the coin check below would fail.
  auto* cancel = dynamic_cast<engine::MenuItem*>(menus[0]->getChildren()[0]);
  ASSERT_NE(cancel, nullptr);
  cancel->activate();
  EXPECT_TRUE(childrenOf<RatePopup>(scene).empty());
  EXPECT_TRUE(sceneMenu->isEnabled());
  EXPECT_EQ(coins(), 0);
}

}  // namespace
