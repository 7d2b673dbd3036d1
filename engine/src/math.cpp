/*
 * Implements vector, rectangle and affine-transform arithmetic, with results defined for
 * zero-length vectors and singular transforms.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};

float Vec2::length() const { return std::sqrt(x * x + y * y); }

Vec2 Vec2::normalized() const {
  float len = length();
  // (3, 4) becomes (0.6, 0.8); a zero vector stays zero instead of dividing by zero.
  return len > 0 ? Vec2(x / len, y / len) : Vec2();
}

// An empty rectangle still counts as a point and can stretch the result.
Rect Rect::unionWith(const Rect& o) const {
  float minX = std::min(getMinX(), o.getMinX());
  float minY = std::min(getMinY(), o.getMinY());
  float maxX = std::max(getMaxX(), o.getMaxX());
  float maxY = std::max(getMaxY(), o.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::rotation(float radians) {
  float s = std::sin(radians);
  float co = std::cos(radians);
  // Positive angles turn x towards y: at 90 degrees (1, 0) maps to (0, 1).
  return {co, s, -s, co, 0, 0};
}

AffineTransform AffineTransform::invert() const {
  float det = a * d - b * c;
  // A transform flattened by zero scale has no inverse; the all-zero result maps every point to
  // the origin.
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  float inv = 1.0f / det;
  return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

Rect AffineTransform::apply(const Rect& r) const {
  // Rotation or negative scale can make any corner the extreme one, so all four are mapped and the
  // result is their axis-aligned box.
  Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
               apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
