// The arsenal in a running scene, opened the way the player opens it: the pause screen of the
// game's own in-game menu, with the arsenal the game's screens install.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arsenal/arsenal_button.h"
#include "arsenal/arsenal_buttons_container.h"
#include "arsenal/arsenal_confirm_popup.h"
#include "arsenal/arsenal_menu.h"
#include "arsenal/coins_button.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "game/game_screens.h"
#include "game/in_game_menu.h"
#include "level/item.h"
#include "level_fixture.h"

namespace {

// Works the arsenal through its button handlers in a live scene, then reads back labels, frames,
// positions, settings and the store. SetUp adds the game's own HUD to the scene, and openArsenal()
// pauses through it. A buy button slides a row open, an offer in that row opens a confirmation as
// a child of the HUD, and BUY there changes coins and stock. Flags and button frames change at
// once, while slides need run() to finish. The question text is tested alone, without a scene.
class ArsenalTest : public LevelPopupTest {
 protected:
  void SetUp() override {
    LevelPopupTest::SetUp();
    // The cast gives null for any other kind of menu, and the assertion then ends SetUp before a
    // null child reaches the scene.
    hud = dynamic_cast<InGameMenu*>(GameScreens::get().createInGameMenu());
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud, 300);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when hud may still be null.
    if (hud) hud->removeFromParentAndCleanup(true);
    // The factory belongs to the class, not to hud, so it would otherwise carry over into later
    // tests.
    InGameMenu::setArsenalFactory({});
    LevelPopupTest::TearDown();
  }

  // Pauses with the arsenal open, as the HUD's arsenal button does, and lets it drop in.
  ArsenalMenu* openArsenal() {
    hud->arsenalFromGameTapped(nullptr);
    // Lets the drop finish, since callers measure positions straight afterwards.
    run(1.0f);
    return ArsenalMenu::getInstanse();
  }
  ArsenalConfirmPopup* confirmation() const {
    std::vector<ArsenalConfirmPopup*> open = childrenOf<ArsenalConfirmPopup>(hud);
    // Two confirmations at once also give null, so a doubled popup fails the test just as a
    // missing one does.
    return open.size() == 1 ? open[0] : nullptr;
  }
  static std::string text(const engine::Label* label) { return label ? label->getString() : "<no label>"; }

  // Whether a button shows the frames `frame` + "-up.png" / "-down.png".
  static bool shows(engine::MenuItemSprite* item, const std::string& frame) {
    // Frames of one sheet share a texture, so the origin inside it has to match too. An unknown
    // frame name counts as no match.
    auto same = [](engine::Node* image, const std::string& name) {
      auto* sprite = dynamic_cast<engine::Sprite*>(image);
      engine::SpriteFrame* f = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
      return sprite && f && sprite->getTexture() == f->getTexture() &&
             sprite->getTextureRect().origin.x == f->getRect().origin.x &&
             sprite->getTextureRect().origin.y == f->getRect().origin.y;
    };
    return item && same(item->getNormalImage(), frame + "-up.png") &&
           same(item->getSelectedImage(), frame + "-down.png");
  }

  InGameMenu* hud = nullptr;
};

TEST_F(ArsenalTest, With29CoinsWhatIsAffordableCanBeBoughtAndTheRestCannot) {
  struct Case {
    int weapon;
    const char* stockKey;
    int units;
    bool affordable;
    int coinsAfter;
  };
  // The unit prices are 3, 5 and 10: one unit leaves 29 - 3 = 26, 29 - 5 = 24 or 29 - 10 = 19
  // coins, while ten cost 30, 50 or 100, all more than 29.
  const Case cases[] = {
      {1, "MeteorCount", 1, true, 26},    {1, "MeteorCount", 10, false, 29},
      {2, "AirstrikeCount", 1, true, 24}, {2, "AirstrikeCount", 10, false, 29},
      {3, "NukebombCount", 1, true, 19},  {3, "NukebombCount", 10, false, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " x" << c.units);
    // Each case starts from the same balance and stock, because a purchase in the case before has
    // changed them. They are set before the arsenal opens, so its labels are built with them.
    settings()->setValue("coins", 29);
    settings()->setValue(c.stockKey, 2);
    ArsenalMenu* arsenal = openArsenal();
    ASSERT_NE(arsenal, nullptr);
    EXPECT_EQ(text(arsenal->coinsButton()->countLabel()), "29")
        << "the balance row shows the balance when built";
    ArsenalButton* row = arsenal->row(c.weapon);
    EXPECT_EQ(text(row->countLabel()), "2");

    arsenal->buyButtonTapped(arsenal->buyButton(c.weapon));
    run(0.5f);
    row->buyButtonTapped(c.units == 1 ? row->buyOneItem() : row->buyTenItem());
    ArsenalConfirmPopup* popup = confirmation();
    ASSERT_NE(popup, nullptr);
    // Rows count from 1 but costs from 0, so weapon 1 has its price at index 0.
    EXPECT_EQ(popup->total(), settings()->getWeaponCost(c.weapon - 1) * c.units);
    EXPECT_EQ(popup->buyItem()->isEnabled(), c.affordable);
    ASSERT_NE(popup->buyLabel(), nullptr);
    EXPECT_EQ(popup->buyLabel()->getFntFile(), c.affordable ? "shark44white.fnt" : "shark44gray.fnt");
    EXPECT_FALSE(arsenal->buyMenu()->isEnabled()) << "the arsenal cannot be used under the confirmation";

    // activate() respects the enabled state, which calling the handler directly would bypass, so
    // one line serves both outcomes.
    popup->buyItem()->activate();  // a press: the disabled BUY ignores it
    if (c.affordable) {
      EXPECT_EQ(confirmation(), nullptr);
      EXPECT_TRUE(arsenal->buyMenu()->isEnabled());
      // Read from the store itself, not through settings(), to show that the purchase was written.
      // The stock went from 2 to 3 even for a key that would read -1 if absent.
      EXPECT_EQ(store.getInt(c.stockKey, -1), 3) << "the purchase is in the store";
      EXPECT_EQ(store.getInt("coins", -1), c.coinsAfter);
      EXPECT_EQ(text(row->countLabel()), "3");
      EXPECT_EQ(text(arsenal->coinsButton()->countLabel()), std::to_string(c.coinsAfter));
      EXPECT_EQ(text(settings()->coinsLabel()), "x" + std::to_string(c.coinsAfter)) << "the HUD's counter";
      EXPECT_FALSE(row->isOpened);
      EXPECT_TRUE(shows(arsenal->buyButton(c.weapon), "button-BUY-noshadow"));
      run(0.5f);
      EXPECT_EQ(row->getPosition().x, row->homeX) << "the row slid back";
      EXPECT_FALSE(row->buyOneItem()->isVisible());
    } else {
      // The same popup is still open, neither closed nor replaced by a new one.
      ASSERT_EQ(confirmation(), popup);
      EXPECT_EQ(store.getInt(c.stockKey, -1), 2);
      EXPECT_EQ(store.getInt("coins", -1), 29);
      popup->cancelItem()->activate();
      EXPECT_EQ(confirmation(), nullptr);
      EXPECT_TRUE(row->isOpened) << "cancelling leaves the row open";
      EXPECT_TRUE(shows(arsenal->buyButton(c.weapon), "button-CANCEL-noshadow"));
      EXPECT_EQ(store.getInt("coins", -1), 29);
    }
    // Resumes play, so that the next case can pause and open a new arsenal.
    hud->continueButtonTapped(nullptr);
  }
  bool played = false;
  for (const engine::SoundCall& call : sound->calls()) played = played || call.file == "menu-request.mp3";
  EXPECT_TRUE(played);
}

TEST_F(ArsenalTest, ABuyButtonTogglesItsRowAndReopeningHalfwayHomeKeepsTheRowsPlace) {
  ArsenalMenu* arsenal = openArsenal();
  ASSERT_NE(arsenal, nullptr);
  ArsenalButton* row = arsenal->row(2);
  engine::MenuItemSprite* buy = arsenal->buyButton(2);
  // Taken with the row closed and the drop over, as the reference for every later position.
  const float home = row->getPosition().x;

  arsenal->buyButtonTapped(buy);
  EXPECT_TRUE(row->isOpened);
  EXPECT_TRUE(shows(buy, "button-CANCEL-noshadow"));
  EXPECT_TRUE(row->buyTenItem()->isVisible());
  EXPECT_FALSE(arsenal->row(1)->isOpened) << "only the pressed row moves";
  run(0.5f);
  EXPECT_EQ(row->getPosition().x, home - ArsenalButton::kSlide);

  arsenal->buyButtonTapped(buy);
  EXPECT_FALSE(row->isOpened);
  EXPECT_TRUE(shows(buy, "button-BUY-noshadow"));
  // The slide home takes longer than 0.2 s, so these presses interrupt it: open, shut, open. A
  // slide measured from wherever the row happened to be would end off its place, but the row must
  // still stop exactly kSlide left of home.
  run(0.2f);  // halfway home, pressed again, and again
  arsenal->buyButtonTapped(buy);
  run(0.1f);
  arsenal->buyButtonTapped(buy);
  run(0.1f);
  arsenal->buyButtonTapped(buy);
  run(0.5f);
  EXPECT_EQ(row->getPosition().x, home - ArsenalButton::kSlide);
  arsenal->buyButtonTapped(buy);
  run(0.5f);
  EXPECT_EQ(row->getPosition().x, home);
  // The offers are hidden again once the row is home, not only moved out of sight.
  EXPECT_FALSE(row->buyOneItem()->isVisible());
  EXPECT_FALSE(row->buyTenItem()->isVisible());
}

TEST_F(ArsenalTest, OffersStayOutsideTheClipUntilTheirRowSlidesAndTheBalanceStaysInside) {
  ArsenalMenu* arsenal = openArsenal();
  ASSERT_NE(arsenal, nullptr);
  ArsenalButtonsContainer* rows = arsenal->rowsContainer();
  const float left = rows->clipX(), right = rows->clipX() + rows->clipWidth();
  // Horizontal extent of a node in window pixels.
  auto span = [](engine::Node* n) {
    // Both corners go through the node's parents, so the offsets of row and container are included
    // and the result compares with the clip's edges.
    const engine::Size s = n->getContentSize();
    return std::pair{n->convertToWorldSpace({0, 0}).x, n->convertToWorldSpace({s.width, s.height}).x};
  };
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ArsenalButton* row = arsenal->row(n);
    EXPECT_LE(span(row->weaponItem()).second, right);
    EXPECT_GE(span(row->buyOneItem()).first, right) << "a closed row's offers are out of sight";
    arsenal->buyButtonTapped(arsenal->buyButton(n));
    run(0.5f);
    for (engine::MenuItem* offer : {row->buyOneItem(), row->buyTenItem()}) {
      EXPECT_GE(span(offer).first, left);
      EXPECT_LE(span(offer).second, right);
    }
  }
  // The label's parent is measured, so the whole display has to fit, not just the digits.
  engine::Node* display = arsenal->coinsButton()->countLabel()->getParent();
  EXPECT_GE(span(display).first, left);
  EXPECT_LE(span(display).second, right);
}

TEST_F(ArsenalTest, AnEmptyWeaponPointsTheArrowAtItsBuyButtonUntilABuyButtonIsPressed) {
  settings()->setValue("AirstrikeCount", 0);
  ArsenalMenu* arsenal = openArsenal();
  ASSERT_NE(arsenal, nullptr);
  ArsenalButton* row = arsenal->row(2);
  // Opened first, so that the press on the weapon has a row to close.
  arsenal->buyButtonTapped(arsenal->buyButton(2));
  run(0.5f);

  row->weaponButtonTapped(row->weaponItem());
  EXPECT_TRUE(hud->paused());
  EXPECT_FALSE(row->isOpened) << "an open row slides shut before the launch";
  EXPECT_TRUE(shows(arsenal->buyButton(2), "button-BUY-noshadow"));
  ASSERT_TRUE(arsenal->arrow()->isVisible());
  const engine::Vec2 at = arsenal->arrow()->convertToWorldSpaceAR({0, 0});
  const engine::Vec2 button = arsenal->buyButton(2)->convertToWorldSpaceAR({0, 0});
  // Both points are taken at the nodes' anchors: the arrow sits 50 to the right of the button and
  // 20 below it.
  EXPECT_FLOAT_EQ(at.x - button.x, 50);
  EXPECT_FLOAT_EQ(at.y - button.y, -20);
  const float x0 = arsenal->arrow()->getPosition().x;
  run(0.5f);
  // The arrow swings 20 to the right in half a second and back in the next. The tolerance allows
  // for whole frames not ending exactly on the turn.
  EXPECT_NEAR(arsenal->arrow()->getPosition().x, x0 + 20, 0.5f);
  run(0.5f);
  EXPECT_NEAR(arsenal->arrow()->getPosition().x, x0, 0.5f);

  // Another weapon's buy button is used on purpose: the arrow goes away whichever one is pressed.
  arsenal->buyButtonTapped(arsenal->buyButton(3));
  EXPECT_FALSE(arsenal->arrow()->isVisible());
}

TEST_F(ArsenalTest, AWeaponInStockResumesPlayAndDropsFromTheArsenal) {
  settings()->setValue("MeteorCount", 1);
  ArsenalMenu* arsenal = openArsenal();
  ASSERT_NE(arsenal, nullptr);
  const std::size_t before = pm()->levels->items.size();
  ArsenalButton* row = arsenal->row(1);
  row->weaponButtonTapped(row->weaponItem());
  EXPECT_FALSE(hud->paused());
  EXPECT_FALSE(pm()->stopped);
  // An assertion, because back() below needs a list that is not empty and has to be the dropped
  // item.
  ASSERT_EQ(pm()->levels->items.size(), before + 1);
  EXPECT_EQ(pm()->levels->items.back()->material, 56);
  EXPECT_EQ(settings()->getMeteorCount(), 0);
  run(0.1f);
  EXPECT_EQ(ArsenalMenu::getInstanse(), nullptr) << "the arsenal is gone with the pause screen";
}

TEST_F(ArsenalTest, ResumingDuringAConfirmationClosesItWithTheArsenal) {
  // Enough for the offer, so an unchanged 100 at the end shows that closing the confirmation
  // bought nothing.
  settings()->setValue("coins", 100);
  ArsenalMenu* arsenal = openArsenal();
  ASSERT_NE(arsenal, nullptr);
  arsenal->buyButtonTapped(arsenal->buyButton(1));
  run(0.5f);
  arsenal->row(1)->buyButtonTapped(arsenal->row(1)->buyOneItem());
  ASSERT_NE(confirmation(), nullptr);
  // The key goes to the HUD while the confirmation is still on top, so resuming has to clear both.
  hud->onBackKey();
  EXPECT_FALSE(hud->paused());
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_TRUE(hud->gameScreenMenu()->isEnabled());
  run(0.1f);
  EXPECT_EQ(settings()->getCoinsCount(), 100);
}

TEST(ArsenalQuestion, TheTableTextIsFilledWithAmountNameAndTotalAndNothingElse) {
  struct Case {
    const char* format;
    const char* expected;
  };
  // Integer conversions take the amount and then the total, and the first %s takes the name,
  // whatever their order in the text. Once the values run out, further conversions stay as
  // written: in the third case the second %s and the third %d remain.
  const Case cases[] = {
      {"Buy\n%d x %s\nfor %d coins?", "Buy\n10 x METEOR\nfor 30 coins?"},
      {"%i %s %i (100%%)", "10 METEOR 30 (100%)"},
      {"%s %s %d %d %d", "METEOR %s 10 30 %d"},  // more conversions than values
      {"%n%x%p%.99999f%", "%n%x%p%.99999f%"},    // conversions it was not made for
      {"no values", "no values"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArsenalConfirmPopup::questionText(c.format, 10, "METEOR", 30), c.expected) << c.format;
  }
}

}  // namespace
