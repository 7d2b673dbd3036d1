#pragma once
/// @file
/// The page dots under the paged grids (the level selection, the achievements list): a menu item
/// without a callback whose enabled look is the lit dot and whose disabled look is the dim one.

namespace engine {
class MenuItem;
}

/// A page dot: "swipe-dots-on.png" normal and selected, "swipe-dots-off.png" disabled. Autoreleased.
engine::MenuItem* createDot();
