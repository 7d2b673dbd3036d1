#pragma once
/// @file
/// SlideMenuPage: one page of a slide menu, an imageless sprite whose children are the page's items,
/// laid out row by row in a grid rectangle.

#include "engine/math.h"
#include "engine/sprite.h"

/// The items of one page of a SlideMenuLayer.
class SlideMenuPage : public engine::Sprite {
 public:
  /// An empty page (autoreleased), 4 rows by 6 columns over the whole window.
  static SlideMenuPage* create();

  /// Adds `item` after the others; with `relayout` the page lays its items out at once.
  void addMenuItem(engine::Sprite* item, bool relayout);
  /// Whether fewer than rows x columns items are on the page.
  bool hasSpaceForNewIcon() const;
  /// Stores the grid rectangle (x from the left edge, y as the distance from the top edge) and lays
  /// the items out again.
  void setRect(const engine::Rect& rect);
  /// Puts each item's left and top edges at its cell's left and top edges, in the order added.
  void recalcLayout();
  /// The first item whose content rectangle holds `point` (view coordinates, origin top-left), or
  /// null. Items without a content size are never hit.
  engine::Sprite* getItemAtPoint(engine::Vec2 point) const;

  int rows = 4;       ///< rows per page, copied from the menu
  int columns = 6;    ///< columns per page, copied from the menu
  engine::Rect rect;  ///< the grid rectangle, copied from the menu

 protected:
  SlideMenuPage() = default;
  bool init() override;
};
