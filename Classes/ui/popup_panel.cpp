/*
 * Creates popup sprites, with a fallback for an unreadable picture and a start position above the
 * window.
 */
#include "ui/popup_panel.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"

engine::Sprite* PopupPanel::load(const char* file, const char* owner) {
  if (engine::Sprite* panel = engine::Sprite::create(file)) return panel;
  engine::log("%s: %s could not be read; an empty panel stands in", owner, file);
  return engine::Sprite::create();
}

engine::Sprite* PopupPanel::dropInHolder(engine::Node* popup) {
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  engine::Sprite* holder = engine::Sprite::create();
  // In a window 640 high this is y = 960, so moving down by 640 centres the holder.
  holder->setPosition({win.width * 0.5f, win.height * 1.5f});
  if (popup) popup->addChild(holder);
  return holder;
}
