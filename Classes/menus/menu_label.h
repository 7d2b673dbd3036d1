#pragma once
/// @file
/// Labels of the level selection: a bitmap-font text added to a node, shrunk to the room it has.

#include <string>

#include "engine/math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace menu_label {

/// A label of `text` in `font` centred at `position` in `parent`. Null, with a log line naming
/// `owner`, when the font cannot be read: the screen then builds without that text.
engine::Label* add(engine::Node* parent, const std::string& text, const char* font, engine::Vec2 position,
                   const char* owner);
/// Shrinks `label` evenly (keeping the ratio of its two scales) so it is at most `width` wide in its
/// parent's units; a label that fits, or null, is left alone. Long translations need it.
void fitWidth(engine::Label* label, float width);
/// Shrinks `label` evenly so that it fits a box of `width` x `height` in its parent's units.
void fitBox(engine::Label* label, float width, float height);
/// `format` with its first "%d" replaced by `value` (table texts are never used as printf formats).
std::string withNumber(const std::string& format, int value);

}  // namespace menu_label
