// vantorra-font-preview: draws sample lines in baked fonts onto the game's panel and sky colours,
// through the engine's own font reader and text layout, so that a person can judge readability.
//   vantorra-font-preview OUT.png "sample text" FONT.fnt [FONT.fnt ...]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bmfont.h"
#include "engine/image.h"
#include "engine/text_layout.h"

namespace {

// One font with everything needed to draw the sample in it. The layout reaches its glyphs through
// pointers, so the font has to live as long as the layout.
struct Row {
  engine::BMFontData font;
  engine::DecodedImage page;
  engine::TextLayout layout;
};

// Clips at the right and bottom edges only, so x0 and y0 must not be negative.
void fill(engine::DecodedImage& img, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = y0; y < y0 + h && y < img.height; ++y)
    for (int x = x0; x < x0 + w && x < img.width; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
}

// Straight-alpha source over an opaque destination.
void draw(engine::DecodedImage& dst, const Row& row, int ox, int oy) {
  for (const engine::PlacedGlyph& pg : row.layout.glyphs) {
    const engine::BMFontGlyph& g = *pg.glyph;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        int dx = ox + static_cast<int>(pg.x) + x, dy = oy + static_cast<int>(pg.y) + y;
        // Glyphs may reach over the edge of the picture; those pixels are skipped one by one.
        if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
        const uint8_t* s = &row.page.rgba[(static_cast<size_t>(g.y + y) * row.page.width + g.x + x) * 4];
        uint8_t* d = &dst.rgba[(static_cast<size_t>(dy) * dst.width + dx) * 4];
        // Adding 127 rounds to the nearest value instead of down: white at alpha 128 over black
        // gives (255 * 128 + 127) / 255 = 128. At alpha 0 the destination colour comes out
        // unchanged. Its alpha is not written and stays at the 255 set by fill.
        for (int c = 0; c < 3; ++c)
          d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3]) + 127) / 255);
      }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: vantorra-font-preview OUT.png \"sample text\" FONT.fnt [FONT.fnt ...]\n");
    return 2;
  }
  std::vector<Row> rows;
  for (int i = 3; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto font = engine::parseBMFont(ss.str(), error);
    if (!font) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      return 1;
    }
    // The page name in the font is taken relative to the .fnt file, not to the working directory.
    // Only the first page is loaded.
    auto pagePath = std::filesystem::path(argv[i]).parent_path() / font->pages.at(0);
    auto page = engine::loadImageFile(pagePath.string(), error);
    if (!page) {
      std::fprintf(stderr, "%s: %s\n", pagePath.c_str(), error.c_str());
      return 1;
    }
    Row row{*font, *page, {}};
    // Laid out from the row's own copy, because the local font is gone after this iteration.
    row.layout = engine::layoutText(row.font, argv[2]);
    rows.push_back(std::move(row));
  }
  // The 8 is the top margin, and each row adds its own height and 8 below it: two rows of 30 give
  // 8 + 38 + 38 = 84. The 16 added to the width is a margin of 8 on either side.
  int width = 0, height = 8;
  for (const Row& r : rows) {
    width = std::max(width, static_cast<int>(r.layout.width) + 16);
    height += static_cast<int>(r.layout.height) + 8;
  }
  engine::DecodedImage out;
  // Two halves of equal width, one for each background, with the same rows drawn in both.
  out.width = width * 2;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  fill(out, 0, 0, width, height, 0xff, 0xf4, 0xdc);      // the cream of the panels
  fill(out, width, 0, width, height, 0x8f, 0xd3, 0xff);  // a daytime sky
  int y = 8;
  for (const Row& r : rows) {
    draw(out, r, 8, y);
    draw(out, r, width + 8, y);
    y += static_cast<int>(r.layout.height) + 8;
  }
  std::string error;
  if (!engine::writePng(out, argv[1], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
