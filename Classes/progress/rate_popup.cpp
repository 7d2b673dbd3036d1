/*
 * Builds a window with a rate and a cancel button and acts on the choice. Building it already
 * advances the rate counter in SettingsManager, which PopupManager reads to decide whether to
 * offer it again. The panel, stars and menu hang from one container, so a single action moves them
 * all. Both buttons end in PopupManager::closePopup, which takes the popup out of the tree and
 * switches the scene's menus back on.
 */
#include "progress/rate_popup.h"

#include "app/jni_manager.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/popup_panel.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

#ifndef VANTORRA_STORE_URL
#define VANTORRA_STORE_URL "https://play.google.com/store/apps/details?id=com.vantorra.chickens"
#endif

namespace {

// Store key of the reward: 0 while unpaid, 1 once paid.
constexpr const char* kRewardFlag = "rateForCoins";
constexpr float kStarXs[] = {-196, -96, 4, 104, 204};

// Returns null when the font cannot be read; the callers then leave that text out and the popup
// still opens.
engine::Label* label(const char* key, const char* font) {
  engine::Label* l = engine::Label::createWithBMFont(LocalizedString(key), font);
  if (!l) engine::log("RatePopup: font %s could not be read; text \"%s\" left out", font, key);
  return l;
}

}  // namespace

const char* RatePopup::storeUrl() { return VANTORRA_STORE_URL; }

// A popup whose init fails is deleted here. On success autorelease gives up this function's
// reference, so the caller must add the popup to a parent to keep it.
RatePopup* RatePopup::create() {
  auto* popup = new RatePopup();
  if (!popup->init()) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

bool RatePopup::init() {
  if (!engine::Layer::init()) return false;
  settings_ = SettingsManager::sharedSettingsManager();
  // Counts the offer as it is built, whatever the player then presses: cancelling leaves the
  // counter at 1 after the first offer and 2 after the second.
  settings_->getRateCount(1);

  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  sprites->loadSpriteSheet("common");
  blocker_ = sprites->showBlocker(this, "", 0);
  if (blocker_) DisplayUtil::centerOfScreen(blocker_);

  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  container_ = PopupPanel::dropInHolder(this);
  engine::Sprite* panel = PopupPanel::load("panel-large.pvr.ccz", "RatePopup");
  container_->addChild(panel);
  const engine::Size size = panel->getContentSize();

  engine::Sprite* coins = SpriteManager::spriteWithFrame("coin-pile.png");
  coins->setPosition({700, 90});
  panel->addChild(coins);
  if (engine::Label* title = label("Rate it window - Title", GameFontManager::quart64())) {
    title->setPosition({size.width * 0.5f, size.height * 0.9f});
    title->setScale(0.9f);
    panel->addChild(title);
  }
  if (engine::Label* body = label("rate it window \xE2\x80\x93 Content", GameFontManager::shark30gray())) {
    body->setAlignment(engine::TextAlignment::Center);
    body->setPosition({size.width * 0.5f, size.height * 0.45f});
    panel->addChild(body);
  }

  // Positions are relative to the container, not the panel: five stars 100 apart, centred on x =
  // 4.
  for (float x : kStarXs) {
    engine::Sprite* star = SpriteManager::spriteWithFrame("star-large-on.png");
    star->setScale(0.75f);
    star->setPosition({x, 120});
    container_->addChild(star);
  }

  auto* cancel = SoundMenuItem::create(SpriteManager::spriteWithFrame("button-CANCEL-noshadow-up.png"),
                                       SpriteManager::spriteWithFrame("button-CANCEL-noshadow-down.png"),
                                       this, engine::menu_selector(&RatePopup::closeButtonTapped));
  auto* rate = SoundMenuItem::create(SpriteManager::spriteWithFrame("button-NEXT-shadowlight-up.png"),
                                     SpriteManager::spriteWithFrame("button-NEXT-shadowlight-down.png"), this,
                                     engine::menu_selector(&RatePopup::rateButtonTapped));
  engine::Menu* menu = engine::Menu::create({cancel, rate});
  menu->alignItemsHorizontally();
  menu->setPosition({0, -190});
  container_->addChild(menu);

  // Brings the container to the centre of the screen in 0.2 s with a single hop 50 high.
  container_->runAction(engine::JumpTo::create(0.2f, {win.width * 0.5f, win.height * 0.5f}, 50, 1));
  ScaleManager::scaleNode(container_, false);
  return true;
}

void RatePopup::rateButtonTapped(engine::Ref*) {
  // The flag limits the payment to one: with 25 coins the first press stores 35 and sets it, and
  // later presses skip the block.
  if (settings_->getInt(kRewardFlag) == 0) {
    settings_->setValue("coins", settings_->getInt("coins") + kRewardCoins);
    settings_->setValue(kRewardFlag, 1);
  }
  // With the 1 added in init this makes at least 3, above PopupManager's limit of 1, so the popup
  // is not offered again.
  settings_->getRateCount(2);
  JniManager::openLink(storeUrl());
  // Comes last because the popup may be destroyed by it; no member may be used afterwards.
  PopupManager::closePopup(this);
}

void RatePopup::closeButtonTapped(engine::Ref*) { PopupManager::closePopup(this); }
