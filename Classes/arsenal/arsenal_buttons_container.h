#pragma once
/// @file
/// ArsenalButtonsContainer: the frame that shows its children only inside a fixed rectangle of the
/// window. The arsenal keeps its rows in one, so the offers waiting beside each row stay out of
/// sight until the row slides; other screens use it as a clipping band.

#include "engine/clipping_node.h"

/// A picture-less sprite clipping its subtree to a window rectangle (scissor test).
class ArsenalButtonsContainer : public engine::ClippingRectNode {
 public:
  /// An empty container showing nothing until setRectX. Autoreleased.
  static ArsenalButtonsContainer* create();
  /// The visible rectangle in window pixels, origin bottom-left; fixed on the window, it does not
  /// follow the container when it moves. Each value is cut to a whole number when drawing.
  void setRectX(float x, float y, float width, float height) { setClipRect(x, y, width, height); }

  float clipX() const { return getClipRect().origin.x; }          ///< left edge, window pixels
  float clipY() const { return getClipRect().origin.y; }          ///< bottom edge, window pixels
  float clipWidth() const { return getClipRect().size.width; }    ///< width, window pixels
  float clipHeight() const { return getClipRect().size.height; }  ///< height, window pixels

 protected:
  ArsenalButtonsContainer() = default;
};
