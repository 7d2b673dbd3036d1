/*
 * Builds a two-state lamp from a menu item: normal and selected share one frame, so a touch
 * changes nothing, while enabling or disabling switches the picture.
 */
#include "menus/page_dot.h"

#include "engine/menu.h"
#include "engine/sprite.h"
#include "ui/sprite_manager.h"

engine::MenuItem* createDot() {
  return engine::MenuItemSprite::create(SpriteManager::spriteWithFrame("swipe-dots-on.png"),
                                        SpriteManager::spriteWithFrame("swipe-dots-on.png"),
                                        SpriteManager::spriteWithFrame("swipe-dots-off.png"), nullptr,
                                        nullptr);
}
