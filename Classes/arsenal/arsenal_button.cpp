/*
 * Builds and animates one weapon row of the arsenal: a launch button and two purchase offers in
 * one menu. create gives an empty row, so initialize must run before the row is used. Opening
 * shows the offers and slides the row left; closing slides it back and hides them on arrival,
 * while homeX, isOpened and goingHome_ keep a reversal halfway consistent. Launches go to the
 * ArsenalMenu, and purchases go through a confirmation popup that receives this row.
 */
#include "arsenal/arsenal_button.h"

#include <cmath>
#include <string>

#include "arsenal/arsenal_confirm_popup.h"
#include "arsenal/arsenal_menu.h"
#include "arsenal/arsenal_parts.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

namespace {

constexpr const char* kOfferFont = "shark44blue.fnt";
// The weapon's name starts right of its picture and keeps clear of its skulls, in every language.
constexpr float kNameLeft = 88;
// The name ends at 88 + 300 = 388 at most, short of the skulls centred on 450.
constexpr float kNameWidth = 300;
// An offer reads "<weapon> x10  <coin> x30": amounts a little smaller than the row's name, each
// left-aligned after its picture so a longer amount never runs into the coin.
constexpr float kOfferScale = 0.8f;
constexpr float kOfferGap = 6;

engine::Sprite* picture(engine::Node* parent, const std::string& frame, engine::Vec2 at) {
  engine::Sprite* s = SpriteManager::spriteWithFrame(frame);
  s->setPosition(at);
  parent->addChild(s);
  return s;
}

}  // namespace

ArsenalButton* ArsenalButton::create() {
  auto* row = new ArsenalButton();
  if (!row->init()) {
    delete row;
    return nullptr;
  }
  row->autorelease();
  return row;
}

void ArsenalButton::initialize(int n, ArsenalMenu* arsenalMenu) {
  // The tag serves as the weapon number for stock, launch and purchase. Names and costs are
  // indexed from 0, hence n - 1 below.
  setTag(n);
  arsenalMenu_ = arsenalMenu;
  isOpened = false;
  settings_ = SettingsManager::sharedSettingsManager();
  const std::string weapon = "weapon-" + std::to_string(n) + ".png";

  weaponItem_ = arsenal::button("button-WEAPON-noshadow", this,
                                engine::menu_selector(&ArsenalButton::weaponButtonTapped));
  weaponItem_->setPosition({-680, -314});
  picture(weaponItem_, weapon, {40, 36});
  if (engine::Label* name = arsenal::label(weaponItem_, settings_->getWeaponName(n - 1),
                                           GameFontManager::shark44red(), {kNameLeft, 36})) {
    name->setAnchorPoint({0, 0.5f});
    arsenal::fitWidth(name, kNameWidth);
  }
  // A button 90 high gives trunc(22.5) + 20 = 42.
  const float y = std::trunc(weaponItem_->getContentSize().height / 4) + 20;
  picture(weaponItem_, "skull-level-" + std::to_string(n) + ".png", {450, y});
  engine::Sprite* display = picture(weaponItem_, "number-display-small.png", {580, y});
  // The "0" is a placeholder until updateCount runs at the end.
  countLabel_ = arsenal::label(display, "0", "shark44white.fnt", {0, 0});
  if (countLabel_) DisplayUtil::centerTextInParent(countLabel_);

  const int price = settings_->getWeaponCost(n - 1);
  // Lays out one offer from left to right, with `along` holding the right edge reached so far. An
  // icon 60 wide ends at 40 + 30 = 70, so the text starts at 76; a label 50 wide at scale 0.8 ends
  // at 116, and the coin's left edge falls at 128.
  const auto offer = [&](int units, float x) {
    SoundMenuItem* item = arsenal::button("button-PURCHASE-noshadow", this,
                                          engine::menu_selector(&ArsenalButton::buyButtonTapped));
    item->setTag(units);
    item->setPosition({x, -314});
    item->setVisible(false);
    engine::Sprite* icon = picture(item, weapon, {40, 36});
    float along = 40 + icon->getContentSize().width * icon->getScaleX() * 0.5f;
    const auto amount = [&](const std::string& text) {
      engine::Label* l = arsenal::label(item, text, kOfferFont, {along + kOfferGap, 36});
      // Without its font the text is left out and `along` stays put, so the coin moves up.
      if (!l) return;
      l->setAnchorPoint({0, 0.5f});
      l->setScale(kOfferScale);
      along += kOfferGap + l->getContentSize().width * kOfferScale;
    };
    amount("x" + std::to_string(units));
    engine::Sprite* coin = SpriteManager::spriteWithFrame("coin.png");
    const float coinHalf = coin->getContentSize().width * 0.5f;
    coin->setPosition({along + 2 * kOfferGap + coinHalf, 36});
    item->addChild(coin);
    along += 2 * kOfferGap + 2 * coinHalf;
    // At a price of 3 the ten-unit offer shows x30.
    amount("x" + std::to_string(units * price));
    return item;
  };
  // After the 740-point slide the offers stand at -740 and -380, in the area where the main button
  // stood at -680.
  buyOneItem_ = offer(1, 0);
  buyTenItem_ = offer(10, 360);

  addChild(engine::Menu::create({weaponItem_, buyOneItem_, buyTenItem_}));
  // The row is still closed, so this only fills in the stock.
  updateCount();
}

void ArsenalButton::slideTo(float x) {
  // Also drops a pending hideButtons, which would otherwise hide the offers of a row reopened on
  // its way home.
  stopAllActions();
  auto* move = engine::MoveTo::create(kSlideTime, {x, getPosition().y});
  // Callers must set goingHome_ before calling, since it decides whether the offers are hidden on
  // arrival.
  if (goingHome_) {
    runAction(engine::Sequence::create({move, engine::CallFunc::create(this, &ArsenalButton::hideButtons)}));
  } else {
    runAction(move);
  }
}

void ArsenalButton::open() {
  // Reopened halfway home, the row still belongs where it started from.
  if (!goingHome_) homeX = getPosition().x;
  // With a home of 0, reopening at -300 slides to -740; taking -300 as home would overshoot to
  // -1040.
  goingHome_ = false;
  isOpened = true;
  buyOneItem_->setVisible(true);
  buyTenItem_->setVisible(true);
  slideTo(homeX - kSlide);
}

void ArsenalButton::close() {
  if (!isOpened) return;
  isOpened = false;
  goingHome_ = true;
  slideTo(homeX);
}

// Runs when the slide home ends. Clearing goingHome_ lets the next open read homeX from the
// resting position.
void ArsenalButton::hideButtons() {
  goingHome_ = false;
  buyOneItem_->setVisible(false);
  buyTenItem_->setVisible(false);
}

void ArsenalButton::updateCount() {
  if (countLabel_) {
    countLabel_->setString(std::to_string(arsenal::stock(settings_, getTag())));
    // The width changes with the digits, as from 9 to 10, so each new text is centred again.
    DisplayUtil::centerTextInParent(countLabel_);
  }
  // A closed row stops here; only an open one refreshes the menu's labels and slides home.
  if (!isOpened) return;
  if (arsenalMenu_) arsenalMenu_->updateLabels(getTag());
  close();
}

void ArsenalButton::weaponButtonTapped(engine::Ref*) {
  updateCount();
  // The launch resumes play, which takes the whole arsenal down: nothing of this row is used
  // after it.
  if (arsenalMenu_) arsenalMenu_->weaponButtonTapped(getTag());
}

void ArsenalButton::buyButtonTapped(engine::Ref* item) {
  auto* offer = dynamic_cast<engine::Node*>(item);
  if (!offer || !arsenalMenu_) return;
  ArsenalConfirmPopup* popup = ArsenalConfirmPopup::create();
  DisplayUtil::centerOfScreen(popup);
  // The popup hangs from the menu's parent, so it does not slide with the row.
  PopupManager::showPopup(popup, arsenalMenu_->getParent());
  // The row's tag gives the weapon and the offer's tag the units: the second offer of row 2 asks
  // for ten of weapon 2.
  popup->initText(getTag(), offer->getTag(), this);
  arsenalMenu_->confirmationShown(popup);
}
