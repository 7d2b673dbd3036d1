/*
 * Makes the labels and buttons of the arsenal screens and turns a weapon number into the matching
 * settings call. The functions keep no state of their own, so callers pass in the settings and
 * nodes. Numbers outside 1 to 3 change nothing.
 */
#include "arsenal/arsenal_parts.h"

#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/settings_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

namespace arsenal {

engine::Label* label(engine::Node* parent, const std::string& text, const char* font, engine::Vec2 position,
                     int z) {
  engine::Label* l = engine::Label::createWithBMFont(text, font);
  if (!l) {
    engine::log("Arsenal: font %s could not be read; \"%s\" is left out", font, text.c_str());
    return nullptr;
  }
  l->setPosition(position);
  // Without a parent the label is returned unattached, and the caller must add or retain it before
  // the autorelease takes effect.
  if (parent) parent->addChild(l, z);
  return l;
}

void fitWidth(engine::Label* text, float width) {
  if (!text) return;
  const float shown = text->getContentSize().width * text->getScaleX();
  // The second test also keeps an empty text, whose width is 0, away from the division below.
  if (shown <= width || shown <= 0) return;
  // A text shown 550 wide with room for 440 gives 0.8; scales of 1.5 and 1 then become 1.2 and
  // 0.8.
  const float k = width / shown;
  text->setScale(text->getScaleX() * k, text->getScaleY() * k);
}

SoundMenuItem* button(const std::string& frame, engine::Ref* target, engine::SEL_MenuHandler handler) {
  return SoundMenuItem::create(SpriteManager::spriteWithFrame(frame + "-up.png"),
                               SpriteManager::spriteWithFrame(frame + "-down.png"), target, handler);
}

void setFrames(engine::MenuItemSprite* item, const std::string& frame) {
  if (!item) return;
  item->setNormalImage(SpriteManager::spriteWithFrame(frame + "-up.png"));
  item->setSelectedImage(SpriteManager::spriteWithFrame(frame + "-down.png"));
}

int stock(SettingsManager* settings, int n) {
  switch (n) {
    case 1:
      return settings->getMeteorCount();
    case 2:
      return settings->getAirstrikeCount();
    case 3:
      return settings->getNukebombCount();
    default:
      return 0;
  }
}

void buy(SettingsManager* settings, int n, int amount) {
  switch (n) {
    case 1:
      settings->buyMeteor(amount);
      break;
    case 2:
      settings->buyAirstrike(amount);
      break;
    case 3:
      settings->buyNukebomb(amount);
      break;
    default:
      engine::log("Arsenal: no weapon %d to buy", n);
      break;
  }
}

}  // namespace arsenal
