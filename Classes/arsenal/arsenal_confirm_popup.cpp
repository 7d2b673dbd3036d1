/*
 * Builds a purchase question with its two buttons, then carries out the answer. initText must run
 * before a button can be tapped: it keeps the weapon number as the node's tag and the units in
 * amount_, and buyButtonTapped reads both back. The price is worked out once, while building, and
 * decides whether the buy button can be pressed. Both answers end by closing the popup, but only
 * buying touches the stock and the row.
 */
#include "arsenal/arsenal_confirm_popup.h"

#include "arsenal/arsenal_button.h"
#include "arsenal/arsenal_parts.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sound_engine.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/popup_panel.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

namespace {

constexpr const char* kCancelFrame = "button-CONFIRMCANCEL-noshadow";
constexpr const char* kBuyFrame = "button-CONFIRMBUY-noshadow";
constexpr const char* kBuyOffFrame = "button-CONFIRMOFF-noshadow";
constexpr float kPanelScaleX = 0.6f;
constexpr float kPanelScaleY = 0.9f;
// Undoes the panel's squeeze on the button texts.
constexpr float kTextStretch = 5.0f / 3.0f;
// Share of a button's visible width its text may take.
constexpr float kTextRoom = 0.85f;

// Unstretches a button text, centres it on its button, and shrinks it when it would run past the
// button's ends, as a long translation (or "CANCEL" in this font) does.
void fitText(engine::Label* text, const engine::Node* button) {
  // arsenal::label gives null when the font cannot be read, and the button then simply stays
  // without text.
  if (!text) return;
  text->setPosition({button->getContentSize().width * 0.5f, text->getPosition().y});
  text->setScale(kTextStretch, 1);
  // This must follow the stretch, because fitWidth measures the text at its current scale. On a
  // button 300 wide the room is 255: a text 180 wide is stretched to 300, then shrunk by 0.85 to
  // fit.
  arsenal::fitWidth(text, button->getContentSize().width * kTextRoom);
}

}  // namespace

ArsenalConfirmPopup* ArsenalConfirmPopup::create() {
  auto* popup = new ArsenalConfirmPopup();
  if (!popup->init()) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

// Walks the format once, handing out the numbers in order: "%d %s: %d" with 10, "Bomb" and 500
// becomes "10 Bomb: 500".
std::string ArsenalConfirmPopup::questionText(const std::string& format, int amount, const std::string& name,
                                              int total) {
  const int numbers[] = {amount, total};
  int nextNumber = 0;
  bool nameUsed = false;
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    if (c == '%' && next == '%') {
      text += '%';
      ++i;
    } else if (c == '%' && (next == 'd' || next == 'i') && nextNumber < 2) {
      text += std::to_string(numbers[nextNumber++]);
      ++i;
    } else if (c == '%' && next == 's' && !nameUsed) {
      text += name;
      nameUsed = true;
      ++i;
    } else {
      text += c;
    }
  }
  return text;
}

void ArsenalConfirmPopup::initText(int n, int amount, ArsenalButton* row) {
  arsenalButton_ = row;
  settings_ = SettingsManager::sharedSettingsManager();
  if (engine::Node* blocker = SpriteManager::sharedSpriteManager()->showBlocker(this, "", 1)) {
    blocker->setScaleY(blocker->getScaleY() * 1.5f);
    blocker->setPosition({0, 0});
  }
  panelBG_ = PopupPanel::load("panel-arsenal.pvr.ccz", "ArsenalConfirmPopup");
  panelBG_->setScale(kPanelScaleX, kPanelScaleY);
  addChild(panelBG_, 2);
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("gamemenu");

  setTag(n);
  amount_ = amount;
  // Weapons count from 1 here but the settings calls count from 0, so weapon 2 asks for index 1.
  // At 50 coins each, 10 units make a total of 500.
  total_ = settings_->getWeaponCost(n - 1) * amount;

  question_ = arsenal::label(this,
                             questionText(LocalizedString("CONFIRM_WEAPON_PURCHASE"), amount,
                                          settings_->getWeaponName(n - 1), total_),
                             GameFontManager::shark44blue(),
                             {0, 50 * ScaleManager::relativeScale(RELATIVE_TO_HEIGHT)}, 4);
  if (question_) question_->setAlignment(engine::TextAlignment::Center);

  // A balance equal to the price is enough. This one answer picks the button's frames, its font
  // and whether it can be pressed, so the three agree.
  const bool affordable = settings_->getCoinsCount() >= total_;
  SoundMenuItem* cancel =
      arsenal::button(kCancelFrame, this, engine::menu_selector(&ArsenalConfirmPopup::cancelButtonTapped));
  cancel->setPosition({230, 100});
  SoundMenuItem* buy = arsenal::button(affordable ? kBuyFrame : kBuyOffFrame, this,
                                       engine::menu_selector(&ArsenalConfirmPopup::buyButtonTapped));
  buy->setPosition({610, 100});
  engine::Menu* menu = engine::Menu::create({cancel, buy});
  menu->setPosition({0, 0});
  // With the panel at 0.6 by 0.9 the menu gets 1 by 1/0.9, so the buttons keep the panel's
  // narrowing but regain full height. This reads the scale set above, before scaleObjects runs.
  menu->setScale(kPanelScaleX / panelBG_->getScaleX(), 1 / panelBG_->getScaleY());
  panelBG_->addChild(menu, 3);
  fitText(arsenal::label(cancel, LocalizedString("CANCEL"), GameFontManager::shark44white(), {166, 40}),
          cancel);
  buyLabel_ = arsenal::label(buy, LocalizedString("BUY"),
                             affordable ? GameFontManager::shark44white() : GameFontManager::shark44gray(),
                             {164, 40});
  fitText(buyLabel_, buy);
  buy->setEnabled(affordable);
  cancelItem_ = cancel;
  buyItem_ = buy;

  // The question stands last in the list, so a count of 1 leaves it out when it is null.
  ScaleManager::scaleObjects({panelBG_, question_}, question_ ? 2 : 1);
}

void ArsenalConfirmPopup::buyButtonTapped(engine::Ref*) {
  // The tag is the weapon number from initText; giving the popup another tag would change what is
  // bought.
  arsenal::buy(settings_, getTag(), amount_);
  engine::SoundEngine::sharedSoundEngine()->playEffect("menu-request.mp3");
  // The row is open (its offer opened this popup): it shows the new stock, gives its buy button
  // back its look, refreshes the balance and slides shut.
  if (arsenalButton_) arsenalButton_->updateCount();
  PopupManager::closePopup(this);
}

void ArsenalConfirmPopup::cancelButtonTapped(engine::Ref*) { PopupManager::closePopup(this); }
