/*
 * Culls quads by comparing the upright box around their four corners with the view rectangle, so a
 * turned quad that misses the view may still be kept.
 */
#include "engine/renderer.h"

#include <algorithm>

namespace engine {

bool Renderer::isOutsideView(const Quad& q) const {
  // Written as !(x > 0) so that a NaN size, like a zero one, turns culling off instead of hiding
  // quads.
  if (!(viewBounds_.size.width > 0) || !(viewBounds_.size.height > 0)) return false;
  const float minX = std::min({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x});
  const float maxX = std::max({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x});
  const float minY = std::min({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y});
  const float maxY = std::max({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y});
  // Touching an edge covers no pixel centre: such a quad changes nothing either.
  return maxX <= viewBounds_.getMinX() || minX >= viewBounds_.getMaxX() || maxY <= viewBounds_.getMinY() ||
         minY >= viewBounds_.getMaxY();
}

}  // namespace engine
