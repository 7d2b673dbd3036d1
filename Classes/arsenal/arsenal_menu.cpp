#include "arsenal/arsenal_menu.h"

#include <string>

#include "arsenal/arsenal_button.h"
#include "arsenal/arsenal_buttons_container.h"
#include "arsenal/arsenal_confirm_popup.h"
#include "arsenal/arsenal_parts.h"
#include "arsenal/coins_button.h"
#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/popup_panel.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

namespace {

constexpr const char* kBuyFrame = "button-BUY-noshadow";
constexpr const char* kCancelFrame = "button-CANCEL-noshadow";
constexpr float kRowPitch = 100.0f;

// The arsenal built last; cleared when it goes, so nobody reaches a panel that is gone.
ArsenalMenu* arsenalMemu = nullptr;

}  // namespace

ArsenalMenu* ArsenalMenu::create() {
  auto* menu = new ArsenalMenu();
  if (!menu->init()) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

ArsenalMenu* ArsenalMenu::getInstanse() { return arsenalMemu; }

ArsenalMenu::~ArsenalMenu() {
  if (arsenalMemu == this) arsenalMemu = nullptr;
}

bool ArsenalMenu::init() {
  if (!engine::Layer::init()) return false;
  settings_ = SettingsManager::sharedSettingsManager();
  // The pause screen has these loaded already; an arsenal built on its own needs them too.
  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  for (const char* sheet : {"common", "gamemenu", "gamescenemenu"}) sprites->loadSpriteSheet(sheet);

  arrow_ = SpriteManager::spriteWithFrame("arrow.png");
  addChild(arrow_, 10);
  arrow_->setVisible(false);

  engine::Sprite* panel = PopupPanel::load("panel-arsenal.pvr.ccz", "ArsenalMenu");
  addChild(panel);
  title_ = arsenal::label(this, LocalizedString("ARSENAL"), GameFontManager::quart64(),
                          {0, panel->getContentSize().height * kTitleHeight * panel->getScaleY()});

  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  const float r = ScaleManager::resolutionScale();
  rowsContainer_ = ArsenalButtonsContainer::create();
  rowsContainer_->setRectX(win.width * 0.5f - panel->getContentSize().width * 0.49f * r, 0, kClipWidth * r,
                           600 * r);
  addChild(rowsContainer_);

  // Row n stands kRowPitch points below row n - 1, its buy button level with it beside the rows.
  // The pitch spreads the weapon rows and the balance row down to the panel's foot.
  const auto rowY = [&](int n) { return -win.height * 0.5f - 90.0f - kRowPitch * (n - 1); };
  const auto rowAt = [&](int n) { return engine::Vec2{-win.width * 0.5f + 510, rowY(n) + 515}; };
  buyMenu_ = engine::Menu::create();
  for (int n = 1; n <= arsenal::kWeapons; ++n) {
    SoundMenuItem* buy =
        arsenal::button(kBuyFrame, this, engine::menu_selector(&ArsenalMenu::buyButtonTapped));
    buy->setTag(n);
    buy->setPosition({-win.width * 0.5f + 350, rowY(n) + 200});
    buyMenu_->addChild(buy);
    ArsenalButton* row = ArsenalButton::create();
    rowsContainer_->addChild(row, n, n);
    row->setPosition(rowAt(n));
    row->initialize(n, this);
  }
  coinsButton_ = CoinsButton::create();
  rowsContainer_->addChild(coinsButton_, kCoinsRowTag, kCoinsRowTag);
  coinsButton_->setPosition(rowAt(kCoinsRowTag));
  coinsButton_->initialize();
  addChild(buyMenu_);
  updateLabels(-1);
  arsenalMemu = this;
  ScaleManager::scaleNode(this, false);
  return true;
}

ArsenalButton* ArsenalMenu::row(int n) const {
  return n >= 1 && n <= arsenal::kWeapons ? dynamic_cast<ArsenalButton*>(rowsContainer_->getChildByTag(n))
                                          : nullptr;
}

engine::MenuItemSprite* ArsenalMenu::buyButton(int n) const {
  return n >= 1 && n <= arsenal::kWeapons ? dynamic_cast<engine::MenuItemSprite*>(buyMenu_->getChildByTag(n))
                                          : nullptr;
}

void ArsenalMenu::showArrow(int n) {
  arrow_->stopAllActions();
  arrow_->setPosition({400, 90 - kRowPitch * (n - 1)});
  arrow_->setVisible(true);
  arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveBy::create(0.5f, {20, 0}), engine::MoveBy::create(0.5f, {-20, 0})})));
}

void ArsenalMenu::hideArrow() {
  arrow_->stopAllActions();
  arrow_->setVisible(false);
}

void ArsenalMenu::updateLabels(int n) {
  if (n != -1) arsenal::setFrames(buyButton(n), kBuyFrame);
  if (coinsButton_) coinsButton_->updateCount();
}

void ArsenalMenu::weaponButtonTapped(int n) {
  if (n < 1 || n > arsenal::kWeapons) return;
  if (!inGameMenu_) {
    engine::log("ArsenalMenu: no in-game menu to launch weapon %d", n);
    return;
  }
  // The launch may take this panel down; it stays alive until the end of the frame.
  retain();
  autorelease();
  switch (n) {
    case 1:
      inGameMenu_->useMeteor();
      break;
    case 2:
      inGameMenu_->useAirstrike();
      break;
    default:
      inGameMenu_->useBomb();
      break;
  }
}

void ArsenalMenu::buyButtonTapped(engine::Ref* item) {
  auto* button = dynamic_cast<engine::MenuItemSprite*>(item);
  if (!button) return;
  hideArrow();
  ArsenalButton* r = row(button->getTag());
  if (!r) return;
  IOpennable& opennable = *r;
  if (opennable.isOpened) {
    opennable.close();
    arsenal::setFrames(button, kBuyFrame);
  } else {
    opennable.open();
    arsenal::setFrames(button, kCancelFrame);
  }
}

void ArsenalMenu::confirmationShown(ArsenalConfirmPopup* popup) { confirmation_ = popup; }

void ArsenalMenu::onExit() {
  // Resuming play (the back key) while a purchase is being confirmed takes the arsenal away; the
  // confirmation, which sits on the pause screen beside it, must not outlive it.
  if (engine::Ptr<ArsenalConfirmPopup> open = std::move(confirmation_); open && open->getParent()) {
    PopupManager::closePopup(open.get());
  }
  engine::Layer::onExit();
}
