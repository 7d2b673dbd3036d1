/*
 * Builds a sprite menu item bound to a callback and, when it is activated, runs that callback
 * before deciding on the tap sound.
 */
#include "ui/sound_menu_item.h"

#include "engine/sound_engine.h"

SoundMenuItem* SoundMenuItem::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                     engine::Ref* target, engine::SEL_MenuHandler callback) {
  auto* item = new SoundMenuItem();
  if (!item->initWithImages(normal, selected, disabled)) {
    // The item is not in the autorelease pool yet, so deleting it directly leaves no later release
    // behind.
    delete item;
    return nullptr;
  }
  item->setTarget(target, callback);
  item->autorelease();
  return item;
}

SoundMenuItem* SoundMenuItem::create(engine::Node* normal, engine::Node* selected, engine::Ref* target,
                                     engine::SEL_MenuHandler callback) {
  return create(normal, selected, nullptr, target, callback);
}

void SoundMenuItem::activate() {
  // The callback may replace the scene and so drop the last reference to this item.
  retain();
  engine::MenuItemSprite::activate();
  // The state is read after the callback, so a callback that disables its own button also silences
  // the tap.
  if (isEnabled()) engine::SoundEngine::sharedSoundEngine()->playEffect(kTapSound, false);
  release();
}
