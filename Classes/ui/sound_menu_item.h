#pragma once
/// @file
/// SoundMenuItem: the button every menu of the game uses. It is a sprite menu item that clicks:
/// after its callback has run, an item that is still enabled plays "buttontap.mp3".

#include "engine/menu.h"

/// A sprite menu item with the tap sound.
class SoundMenuItem : public engine::MenuItemSprite {
 public:
  /// The file every button plays when tapped.
  static constexpr const char* kTapSound = "buttontap.mp3";

  /// An item with a normal, a selected and an optional disabled image calling
  /// target->callback(item). Autoreleased; null without a normal image.
  static SoundMenuItem* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                               engine::Ref* target, engine::SEL_MenuHandler callback);
  /// The same without a disabled image (the form every menu uses).
  static SoundMenuItem* create(engine::Node* normal, engine::Node* selected, engine::Ref* target,
                               engine::SEL_MenuHandler callback);

  /// The callback first; then, if the item is still enabled, the tap sound.
  void activate() override;

 private:
  SoundMenuItem() = default;
};
