#pragma once
/// @file
/// Small value types of the scene graph: points, sizes, rectangles, colours and the 2D affine
/// transform. Units are points unless a name says pixels; the y axis points up.

#include <cstdint>

namespace engine {

/// A point or a vector in points (x to the right, y up).
struct Vec2 {
  float x = 0;  ///< horizontal component
  float y = 0;  ///< vertical component

  constexpr Vec2() = default;
  /// The vector (x, y).
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vec2& o) const = default;

  /// Euclidean length.
  float length() const;
  /// Squared length (no square root).
  constexpr float lengthSquared() const { return x * x + y * y; }
  /// Distance to another point.
  float distance(const Vec2& o) const { return (*this - o).length(); }
  /// Dot product.
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  /// Linear interpolation: this at t = 0, o at t = 1.
  constexpr Vec2 lerp(const Vec2& o, float t) const { return {x + (o.x - x) * t, y + (o.y - y) * t}; }
  /// The vector with length 1 in the same direction; the zero vector stays zero.
  Vec2 normalized() const;
};

/// Scalar times vector.
constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

/// A width and a height in points (or pixels where a name says so).
struct Size {
  float width = 0;   ///< horizontal extent
  float height = 0;  ///< vertical extent

  constexpr Size() = default;
  /// The size w × h.
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size& o) const = default;
};

/// An axis-aligned rectangle: origin is the bottom-left corner, size is non-negative in use.
struct Rect {
  Vec2 origin;  ///< bottom-left corner
  Size size;    ///< extent

  constexpr Rect() = default;
  /// The rectangle from (x, y) with the given width and height.
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  /// The rectangle from an origin and a size.
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect& o) const = default;

  constexpr float getMinX() const { return origin.x; }                    ///< left edge
  constexpr float getMaxX() const { return origin.x + size.width; }       ///< right edge
  constexpr float getMidX() const { return origin.x + size.width / 2; }   ///< horizontal centre
  constexpr float getMinY() const { return origin.y; }                    ///< bottom edge
  constexpr float getMaxY() const { return origin.y + size.height; }      ///< top edge
  constexpr float getMidY() const { return origin.y + size.height / 2; }  ///< vertical centre

  /// Whether p lies inside or on the edge.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  /// Whether the two rectangles overlap; rectangles that only touch at an edge count as overlapping.
  constexpr bool intersects(const Rect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
  }
  /// The smallest rectangle holding both.
  Rect unionWith(const Rect& o) const;
};

/// An opaque colour with 8-bit channels.
struct Color3B {
  std::uint8_t r = 255;  ///< red
  std::uint8_t g = 255;  ///< green
  std::uint8_t b = 255;  ///< blue
  constexpr bool operator==(const Color3B& o) const = default;

  static const Color3B WHITE;  ///< (255, 255, 255)
  static const Color3B BLACK;  ///< (0, 0, 0)
};

/// A colour with alpha, 8-bit channels (alpha 255 is opaque).
struct Color4B {
  std::uint8_t r = 255;  ///< red
  std::uint8_t g = 255;  ///< green
  std::uint8_t b = 255;  ///< blue
  std::uint8_t a = 255;  ///< alpha
  constexpr bool operator==(const Color4B& o) const = default;
};

/// A colour with alpha, float channels from 0 to 1.
struct Color4F {
  float r = 1;  ///< red
  float g = 1;  ///< green
  float b = 1;  ///< blue
  float a = 1;  ///< alpha
  constexpr bool operator==(const Color4F& o) const = default;

  /// The same colour from 8-bit channels.
  static constexpr Color4F from(const Color4B& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  }
};

/// A 2D affine transform mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;  ///< linear part (column-major: (a, b) is the image of x)
  float tx = 0, ty = 0;              ///< translation

  constexpr bool operator==(const AffineTransform& o) const = default;

  /// The identity.
  static constexpr AffineTransform identity() { return {}; }
  /// A translation by (x, y).
  static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  /// A scale by (sx, sy).
  static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// A rotation by the given angle in radians, counter-clockwise (the maths convention).
  static AffineTransform rotation(float radians);

  /// This transform followed by `then`: concat(then).apply(p) == then.apply(apply(p)).
  /// A node's world transform is its node-to-parent transform concatenated with the parent's.
  constexpr AffineTransform concat(const AffineTransform& then) const {
    return {a * then.a + b * then.c,
            a * then.b + b * then.d,
            c * then.a + d * then.c,
            c * then.b + d * then.d,
            tx * then.a + ty * then.c + then.tx,
            tx * then.b + ty * then.d + then.ty};
  }
  /// The inverse. A singular transform (a zero scale) has none: the result is then the all-zero
  /// transform, which maps everything to the origin instead of producing infinities.
  AffineTransform invert() const;
  /// Maps a point.
  constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Maps a vector (no translation).
  constexpr Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// The axis-aligned bounding box of the mapped rectangle.
  Rect apply(const Rect& r) const;
};

/// Degrees to radians.
constexpr float degreesToRadians(float degrees) { return degrees * 0.017453292519943295f; }
/// Radians to degrees.
constexpr float radiansToDegrees(float radians) { return radians * 57.29577951308232f; }

}  // namespace engine
