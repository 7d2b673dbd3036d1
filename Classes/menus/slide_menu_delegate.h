#pragma once
/// @file
/// SlideMenuDelegate: how the owner of a slide menu hears of taps on its items and of page changes.

namespace engine {
class Sprite;
}

/// Callbacks of a SlideMenuLayer. Both do nothing unless overridden.
class SlideMenuDelegate {
 public:
  virtual ~SlideMenuDelegate() = default;
  /// An item (a sprite of the menu) was tapped: the touch barely moved the page and ended on the
  /// item it began on.
  virtual void onMenuItemSelected(engine::Sprite* /*item*/) {}
  /// A swipe made page `index` (0-based) the current page.
  virtual void onCurrentPageSet(int /*index*/) {}
};
