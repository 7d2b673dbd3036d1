#pragma once
// An RGBA8 picture with premultiplied alpha: the form the rasteriser produces and the texture
// writers expect. Straight alpha exists only at the PNG boundary.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width*height*4, rows top to bottom, premultiplied

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  std::uint8_t* at(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const std::uint8_t* at(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  }
};

/// The smallest rectangle that holds every pixel with a non-zero alpha. A picture that is
/// transparent everywhere keeps a 1x1 rectangle at its top-left corner, so that it still has a frame.
Rect opaqueBounds(const Image& img);

/// Copies `src` (the part `from` of it) into `dst` at (x, y), then repeats its outermost rows and
/// columns `extrude` times around it, so that filtering at the frame's edge samples its own pixels.
void blitExtruded(const Image& src, const Rect& from, Image& dst, int x, int y, int extrude);

/// Straight alpha <-> premultiplied alpha, in place.
void premultiply(Image& img);
void unpremultiply(Image& img);

}  // namespace assets
