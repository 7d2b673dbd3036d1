/*
 * Builds the balance row and slides it sideways on request. initialize must come before
 * updateCount can show anything, since it creates the number label and fetches the settings. open
 * and close share homeX and isOpened, which the row inherits from IOpennable.
 */
#include "arsenal/coins_button.h"

#include <string>

#include "arsenal/arsenal_button.h"
#include "arsenal/arsenal_parts.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "progress/settings_manager.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/sprite_manager.h"

CoinsButton* CoinsButton::create() {
  auto* row = new CoinsButton();
  if (!row->init()) {
    delete row;
    return nullptr;
  }
  row->autorelease();
  return row;
}

void CoinsButton::initialize() {
  isOpened = false;
  settings_ = SettingsManager::sharedSettingsManager();
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  engine::Sprite* display = SpriteManager::spriteWithFrame("number-display-big.png");
  display->setPosition({win.width * 0.5f - 315, win.height * 0.5f - 317});
  addChild(display);
  engine::Sprite* coin = SpriteManager::spriteWithFrame("coin.png");
  coin->setPosition({40, 40});
  display->addChild(coin);
  // The text stands left of the display and must stay clear of it and of the panel's edge.
  arsenal::fitWidth(arsenal::label(display, LocalizedString("COINS IN YOUR ACCOUNT"),
                                   GameFontManager::shark44blue(), {-240, 40}),
                    440);
  countLabel_ = arsenal::label(display, "0000", "shark44white.fnt", {120, 40});
}

void CoinsButton::updateCount() {
  // The label is null before initialize or without its font, and the call then does nothing, so
  // settings_ is not read too early.
  if (countLabel_) countLabel_->setString(std::to_string(settings_->getCoinsCount()));
}

void CoinsButton::open() {
  isOpened = true;
  // Home is noted before the slide starts, because close returns to this x. A row at 510 slides
  // 740 left to -230 and later comes back to 510.
  homeX = getPosition().x;
  stopAllActions();
  runAction(
      engine::MoveTo::create(ArsenalButton::kSlideTime, {homeX - ArsenalButton::kSlide, getPosition().y}));
}

void CoinsButton::close() {
  if (!isOpened) return;
  isOpened = false;
  // Ends an opening slide still under way, so that two moves do not pull the row in different
  // directions.
  stopAllActions();
  runAction(engine::MoveTo::create(ArsenalButton::kSlideTime, {homeX, getPosition().y}));
}
