/*
 * A sprite node that draws itself and its children under a scissor rectangle.
 */
#include "engine/clipping_node.h"

#include "engine/renderer.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create() {
  auto* n = new ClippingRectNode();
  if (!n->init()) {
    delete n;
    return nullptr;
  }
  n->autorelease();
  return n;
}

void ClippingRectNode::setClipRect(float x, float y, float width, float height) {
  clipX_ = x;
  clipY_ = y;
  clipWidth_ = width < 0 ? 0 : width;
  clipHeight_ = height < 0 ? 0 : height;
}

void ClippingRectNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  // Leaving before the push keeps pushes and pops paired.
  if (!isVisible()) return;
  // The rectangle ignores parentTransform, so moving a parent does not move it; fractions are cut
  // off.
  renderer.pushScissor(static_cast<int>(clipX_), static_cast<int>(clipY_), static_cast<int>(clipWidth_),
                       static_cast<int>(clipHeight_));
  Sprite::visit(renderer, parentTransform);
  renderer.popScissor();
}

}  // namespace engine
