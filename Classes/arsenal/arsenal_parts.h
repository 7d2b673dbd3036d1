#pragma once
/// @file
/// Small pieces the arsenal's rows, balance row, panel and confirmation share: their labels and
/// buttons, and the three weapons by number (1 meteor, 2 air strike, 3 nuke bomb).

#include <string>

#include "engine/menu.h"

namespace engine {
class Label;
}
class SettingsManager;
class SoundMenuItem;

namespace arsenal {

/// Weapons the arsenal sells; numbers run from 1 to this.
constexpr int kWeapons = 3;

/// A bitmap-font label added to `parent` at `position` (z-order `z`). Null, with a log line, when
/// the font cannot be read: the panel then opens without that text. Autoreleased.
engine::Label* label(engine::Node* parent, const std::string& text, const char* font, engine::Vec2 position,
                     int z = 0);
/// Shrinks `text` evenly (keeping the ratio of its two scales) so it is at most `width` wide in
/// its parent's units; a text that fits, or null, is left alone. Long translations need it.
void fitWidth(engine::Label* text, float width);
/// A button with the frames `frame` + "-up.png" / "-down.png" calling target->handler.
/// Autoreleased; null when the frames are missing from the loaded sheets.
SoundMenuItem* button(const std::string& frame, engine::Ref* target, engine::SEL_MenuHandler handler);
/// Gives `item` the frames `frame` + "-up.png" / "-down.png" (null: nothing).
void setFrames(engine::MenuItemSprite* item, const std::string& frame);

/// Stock of weapon `n` (1 to 3); 0 for other numbers.
int stock(SettingsManager* settings, int n);
/// Buys `amount` of weapon `n` (1 to 3) if the balance allows; nothing for other numbers.
void buy(SettingsManager* settings, int n, int amount);

}  // namespace arsenal
