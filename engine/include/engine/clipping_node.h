#pragma once
/// @file
/// ClippingRectNode: a sprite (usually without a picture) that draws itself and its children only
/// inside a fixed rectangle of the window, by the renderer's scissor. The rectangle is in window
/// pixels with the origin at the bottom-left, as glScissor takes it; it does not move with the node.

#include "engine/sprite.h"

namespace engine {

/// A node clipping its subtree to a window rectangle.
class ClippingRectNode : public Sprite {
 public:
  /// A clipping node with an empty rectangle (it shows nothing until setClipRect). Autoreleased.
  static ClippingRectNode* create();
  /// Sets the clip rectangle in window pixels (origin bottom-left); each value is cut to a whole
  /// number when drawing. Negative sizes count as 0.
  void setClipRect(float x, float y, float width, float height);
  /// The clip rectangle as set.
  Rect getClipRect() const { return Rect(clipX_, clipY_, clipWidth_, clipHeight_); }
  /// Draws nothing while invisible; otherwise draws the subtree inside the clip rectangle.
  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

 protected:
  ClippingRectNode() = default;

 private:
  float clipX_ = 0, clipY_ = 0, clipWidth_ = 0, clipHeight_ = 0;
};

}  // namespace engine
