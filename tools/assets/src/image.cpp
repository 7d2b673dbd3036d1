/*
 * Pixel helpers for RGBA8 pictures: finding the visible part, copying it with a repeated border,
 * and converting between straight and premultiplied alpha. They work directly on the byte buffer,
 * four bytes per pixel with alpha last.
 */
#include "image.h"

#include <algorithm>
#include <cstring>

namespace assets {

Rect opaqueBounds(const Image& img) {
  int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
  for (int y = 0; y < img.height; ++y) {
    const std::uint8_t* row = img.at(0, y);
    for (int x = 0; x < img.width; ++x) {
      if (row[x * 4 + 3] != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        // Rows are visited top to bottom, so the latest hit is the maximum.
        maxY = y;
      }
    }
  }
  // The min keeps the rectangle inside a picture with zero width or height.
  if (maxX < 0) return {0, 0, std::min(1, img.width), std::min(1, img.height)};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void blitExtruded(const Image& src, const Rect& from, Image& dst, int x, int y, int extrude) {
  if (from.w <= 0 || from.h <= 0) return;
  for (int dy = -extrude; dy < from.h + extrude; ++dy) {
    int ty = y + dy;
    if (ty < 0 || ty >= dst.height) continue;
    // Clamping repeats the edge: with from.h = 4 and extrude = 2, dy runs from -2 to 5 and reads
    // rows 0, 0, 0, 1, 2, 3, 3, 3. Only the target is clipped, so `from` must lie inside `src`.
    int sy = from.y + std::clamp(dy, 0, from.h - 1);
    for (int dx = -extrude; dx < from.w + extrude; ++dx) {
      int tx = x + dx;
      if (tx < 0 || tx >= dst.width) continue;
      int sx = from.x + std::clamp(dx, 0, from.w - 1);
      std::memcpy(dst.at(tx, ty), src.at(sx, sy), 4);
    }
  }
}

void premultiply(Image& img) {
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
    unsigned a = img.rgba[i + 3];
    // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100.
    for (int c = 0; c < 3; ++c)
      img.rgba[i + c] = static_cast<std::uint8_t>((img.rgba[i + c] * a + 127) / 255);
  }
}

void unpremultiply(Image& img) {
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
    unsigned a = img.rgba[i + 3];
    if (a == 0) {
      img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 0;
      continue;
    }
    // The stored rounding is not recovered exactly: 100 at alpha 128 returns as 199, not 200. The
    // min caps colours larger than their alpha, which would otherwise wrap in a byte.
    for (int c = 0; c < 3; ++c)
      img.rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, (img.rgba[i + c] * 255u + a / 2) / a));
  }
}

}  // namespace assets
