/*
 * Builds one RGBA image from many pictures by scaling each into a grid cell and stamping its label
 * on top. The tallest scaled picture sets the height of every cell, so sizes are worked out before
 * the sheet is allocated. Rectangles and label dots go through a clipping fill, while scaled
 * pixels are written directly and rely on the grid arithmetic to stay in bounds.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstdint>

namespace {

// 3 × 5 glyphs, one row per 3-bit number, top row first.
struct Glyph {
  char c;
  // Bit 4 is the left column and bit 1 the right, so a row of 6 lights the left and middle dots.
  uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'L', {4, 4, 4, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
};
constexpr int kDot = 3;  // pixels per glyph dot

void fill(engine::DecodedImage& img, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = std::max(0, y0); y < std::min(img.height, y0 + h); ++y) {
    for (int x = std::max(0, x0); x < std::min(img.width, x0 + w); ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    }
  }
}

// A character takes four dots, three of glyph and one of spacing, so "7 F31" gets a backing 5 * 4
// * 3 + 3 = 63 pixels wide.
void drawLabel(engine::DecodedImage& img, int x0, int y0, const std::string& text) {
  const int w = static_cast<int>(text.size()) * 4 * kDot + kDot;
  fill(img, x0, y0, w, 7 * kDot, 0, 0, 0);
  int x = x0 + kDot;
  for (char c : text) {
    for (const Glyph& g : kGlyphs) {
      if (g.c != c) continue;
      for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
          if (g.rows[row] & (4 >> col))
            fill(img, x + col * kDot, y0 + kDot + row * kDot, kDot, kDot, 255, 255, 255);
        }
      }
    }
    // Characters without a glyph, such as the blank, draw nothing but still advance.
    x += 4 * kDot;
  }
}

}  // namespace

engine::DecodedImage composeSheet(const std::vector<SheetCell>& cells, int columns, int cellWidth) {
  engine::DecodedImage sheet;
  if (cells.empty() || columns < 1 || cellWidth < 1) return sheet;
  int cellHeight = 1;
  for (const SheetCell& c : cells) {
    if (c.picture.width > 0) {
      // Must round exactly as the height computed when drawing, or a picture could overrun its
      // cell.
      cellHeight = std::max(cellHeight, c.picture.height * cellWidth / c.picture.width);
    }
  }
  constexpr int kGap = 4;
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  sheet.width = columns * (cellWidth + kGap) + kGap;
  sheet.height = rows * (cellHeight + kGap) + kGap;
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
  fill(sheet, 0, 0, sheet.width, sheet.height, 40, 40, 40);
  for (size_t i = 0; i < cells.size(); ++i) {
    const int cx = kGap + static_cast<int>(i % columns) * (cellWidth + kGap);
    const int cy = kGap + static_cast<int>(i / columns) * (cellHeight + kGap);
    const engine::DecodedImage& pic = cells[i].picture;
    if (pic.width > 0 && pic.height > 0) {
      // A very flat picture can round to 0 rows (1000 x 5 at width 100); the loop is then skipped,
      // so nothing divides by h.
      const int h = pic.height * cellWidth / pic.width;
      // Box filter: every sheet pixel averages the source pixels it covers.
      for (int y = 0; y < h; ++y) {
        // When enlarging, the range could be empty; forcing one source row, and likewise one
        // column, keeps n above zero.
        const int sy0 = y * pic.height / h, sy1 = std::max(sy0 + 1, (y + 1) * pic.height / h);
        for (int x = 0; x < cellWidth; ++x) {
          const int sx0 = x * pic.width / cellWidth, sx1 = std::max(sx0 + 1, (x + 1) * pic.width / cellWidth);
          unsigned sum[3] = {0, 0, 0}, n = 0;
          for (int sy = sy0; sy < sy1; ++sy) {
            for (int sx = sx0; sx < sx1; ++sx) {
              const uint8_t* p = &pic.rgba[(static_cast<size_t>(sy) * pic.width + sx) * 4];
              for (int k = 0; k < 3; ++k) sum[k] += p[k];
              ++n;
            }
          }
          uint8_t* q = &sheet.rgba[(static_cast<size_t>(cy + y) * sheet.width + cx + x) * 4];
          for (int k = 0; k < 3; ++k) q[k] = static_cast<uint8_t>(sum[k] / n);
          q[3] = 255;
        }
      }
    }
    drawLabel(sheet, cx, cy, cells[i].label);
  }
  return sheet;
}
