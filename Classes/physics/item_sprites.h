#pragma once
/// @file
/// The pictures of level objects: sprites made from the frames of the object sheet. Rules and
/// physics never need a picture, so a missing frame (or a run without art) logs a line and gives a
/// blank node in its place: the object is still built and takes part in play.

#include <string_view>

#include "engine/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class Item;

/// Loads the object sheet ("all-objects.plist" with "all-objects.pvr.ccz") into the frame cache.
void loadObjectSheet();
/// The sprite of an item's frame, scaled to the item's size; copies the frame's rectangle into
/// Item::rect. A blank sprite of the item's size if the frame is missing.
engine::Sprite* makeItemSprite(Item* item);
/// A sprite showing only `rect` of the frame `frameName`, scaled to `size`; a blank sprite of that
/// size if the frame is missing.
engine::Sprite* makePieceSprite(std::string_view frameName, const engine::Rect& rect, engine::Size size);
/// Shows the frame `frameName` on `sprite`; false (after a log line) if either is missing.
bool showItemFrame(engine::Node* sprite, std::string_view frameName);
