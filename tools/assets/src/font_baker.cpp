/*
 * Renders the code points of a font description with FreeType into one page image and a matching
 * BMFont text descriptor. Each glyph's fill, and its outline if there is one, becomes a coverage
 * bitmap; shadow, outline and fill are then painted into a cell of their own, the cells are packed
 * on one page, and the descriptor lines are written from the same positions. Glyphs, FreeType
 * indices and packed places are matched by index, so their order must stay the same throughout.
 * Each way out has to release the FreeType objects created up to that point.
 */
#include "font_baker.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "max_rects.h"

namespace assets {

namespace {

// A glyph's coverage bitmap placed relative to the pen: `left` px right of it, `top` px above the
// baseline for the first row.
struct Coverage {
  int left = 0, top = 0, w = 0, h = 0;
  // One byte per pixel, row after row with no padding, so pixel (x, y) is at y * w + x.
  std::vector<std::uint8_t> a;
};

// Takes over the glyph: rendering replaces it with a bitmap glyph, which is freed below, so the
// caller must not use it again. A glyph that cannot be rendered gives an empty coverage.
Coverage toCoverage(FT_Glyph glyph) {
  Coverage c;
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) return c;
  FT_BitmapGlyph bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
  c.left = bg->left;
  c.top = bg->top;
  c.w = static_cast<int>(bg->bitmap.width);
  c.h = static_cast<int>(bg->bitmap.rows);
  c.a.resize(static_cast<size_t>(c.w) * c.h);
  // Copied row by row because FreeType's rows can be longer than the visible width.
  for (int y = 0; y < c.h; ++y)
    std::memcpy(&c.a[static_cast<size_t>(y) * c.w],
                bg->bitmap.buffer + static_cast<ptrdiff_t>(y) * bg->bitmap.pitch, static_cast<size_t>(c.w));
  FT_Done_Glyph(glyph);
  return c;
}

struct Glyph {
  char32_t code = 0;
  int advance = 0;
  Image cell;       // premultiplied, may be 0x0 (space)
  int xoffset = 0;  // from the pen to the cell's left edge
  int top = 0;      // cell's first row, px above the baseline
};

// Source-over in premultiplied space of colour `c` scaled by coverage `cov`.
void over(std::uint8_t* dst, const Rgba& c, unsigned cov) {
  // Adding 127 before dividing by 255 rounds to the nearest value. `c` is not premultiplied but
  // `dst` is: opaque white at coverage 128 over an empty pixel gives 128 in all four channels.
  unsigned a = (c.a * cov + 127) / 255;
  if (a == 0) return;
  unsigned inv = 255 - a;
  // The first term is at most a and the second at most 255 - a, so the sum cannot overflow a byte.
  dst[0] = static_cast<std::uint8_t>((c.r * a + 127) / 255 + (dst[0] * inv + 127) / 255);
  dst[1] = static_cast<std::uint8_t>((c.g * a + 127) / 255 + (dst[1] * inv + 127) / 255);
  dst[2] = static_cast<std::uint8_t>((c.b * a + 127) / 255 + (dst[2] * inv + 127) / 255);
  dst[3] = static_cast<std::uint8_t>(a + (dst[3] * inv + 127) / 255);
}

// t = 0 gives a and t = 1 gives b. The difference is a signed int, so falling values work: from
// 200 to 100 at 0.25 gives 175.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  // A double quote inside the value would end it early in the descriptor, so it becomes an
  // apostrophe.
  for (char c : s) out += (c == '"') ? '\'' : c;
  return out + "\"";
}

}  // namespace

// Used both for the file that is written and for the page line inside the descriptor, which must
// agree for the font to load.
std::string fontPageFile(const std::string& fontName) { return fontName + "_0.png"; }

bool bakeFont(const FontDescription& desc, BakedFont& out, std::string& error) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    error = "FreeType did not start";
    return false;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(lib, desc.ttf.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(lib);
    error = "cannot load " + desc.ttf +
            (desc.package.empty() ? "" : " (install the Debian package " + desc.package + ")");
    return false;
  }
  // Has to come before any metric is read. A width of 0 means the same as the height.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(desc.size));
  FT_Stroker stroker = nullptr;
  // A null stroker stands for "no outline" in all the tests below. The radius is in 1/64 px, so an
  // outline of 2 is passed as 128 and grows the shape by 2 px on each side.
  if (desc.outline > 0) {
    FT_Stroker_New(lib, &stroker);
    FT_Stroker_Set(stroker, desc.outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  }
  // FreeType's metrics are in 1/64 px. The ascender is rounded up: 1184 is 18.5 px and gives 19.
  const int ascender = static_cast<int>((face->size->metrics.ascender + 63) / 64);
  const int descender = static_cast<int>(face->size->metrics.descender / 64);  // negative
  // The fill's gradient runs from the cap height to the baseline.
  int capHeight = ascender;
  if (FT_Load_Char(face, 'H', FT_LOAD_NO_BITMAP) == 0)
    capHeight = static_cast<int>(face->glyph->metrics.horiBearingY / 64);
  // The gradient divides by this, so it must not be 0.
  capHeight = std::max(capHeight, 1);
  // A shadow without an offset would lie right behind the shape, so it is left out.
  const bool hasShadow = desc.shadowColour.a > 0 && (desc.shadowX != 0 || desc.shadowY != 0);

  std::vector<Glyph> glyphs;
  std::vector<FT_UInt> indices;
  out.missing.clear();
  for (char32_t code : desc.codepoints) {
    FT_UInt idx = FT_Get_Char_Index(face, code);
    // Index 0 is the font's "no such glyph" entry. The code point is reported as missing and gets
    // no char line.
    if (idx == 0) {
      out.missing.push_back(code);
      continue;
    }
    if (FT_Load_Glyph(face, idx, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) {
      out.missing.push_back(code);
      continue;
    }
    FT_Glyph fillGlyph = nullptr;
    FT_Get_Glyph(face->glyph, &fillGlyph);
    Glyph g;
    g.code = code;
    // Rounded to the nearest pixel, then widened by the outline: 678 / 64 is about 10.6, which
    // gives 11, and an outline of 2 makes it 13.
    g.advance = static_cast<int>((face->glyph->advance.x + 32) / 64) + desc.outline;
    Coverage outline;
    if (stroker) {
      FT_Glyph strokeGlyph = nullptr;
      // Stroking replaces the glyph it is given, so it works on a copy and the fill survives. The
      // outer border is taken, whose filled shape also covers the inside; the fill is painted over
      // it later.
      FT_Glyph_Copy(fillGlyph, &strokeGlyph);
      FT_Glyph_StrokeBorder(&strokeGlyph, stroker, 0, 1);
      outline = toCoverage(strokeGlyph);
    }
    Coverage fill = toCoverage(fillGlyph);
    // The shadow is the outlined shape (or the fill without an outline), moved.
    const Coverage& shape = stroker ? outline : fill;

    // The cell's bounds, with y counted upwards from the baseline, so `bottom` is negative for
    // letters that reach below it.
    int left = fill.left, right = fill.left + fill.w, top = fill.top, bottom = fill.top - fill.h;
    // Widens the bounds by a moved shape; a positive dy moves it down. A fill 10x12 at left 1 and
    // top 12 with a shadow at (2, 2) grows to left 1, right 13, top 12, bottom -2: a cell of
    // 12x14.
    auto grow = [&](const Coverage& c, int dx, int dy) {
      if (c.w == 0 || c.h == 0) return;
      left = std::min(left, c.left + dx);
      right = std::max(right, c.left + dx + c.w);
      top = std::max(top, c.top - dy);
      bottom = std::min(bottom, c.top - dy - c.h);
    };
    // A space has no pixels but still needs a cell of size 0 and an advance.
    if (fill.w == 0 || fill.h == 0) left = right = top = bottom = 0;
    grow(outline, 0, 0);
    if (hasShadow) grow(shape, desc.shadowX, desc.shadowY);
    g.xoffset = left;
    g.top = top;
    g.cell = Image(std::max(0, right - left), std::max(0, top - bottom));
    auto paint = [&](const Coverage& c, int dx, int dy, bool gradient, const Rgba& colour) {
      for (int y = 0; y < c.h; ++y) {
        // Turns a height above the baseline into a row of the cell. In the example above the
        // shadow's first row is 12 - (12 - 2) = 2.
        int cy = top - (c.top - dy) + y;
        Rgba col = colour;
        if (gradient) {
          int above = c.top - y;  // px above the baseline of this row
          // Accents above the cap height and parts below the baseline are clamped to the end
          // colours. With a cap height of 14, the row 7 px up is an even mix.
          double t = std::clamp(above / static_cast<double>(capHeight), 0.0, 1.0);
          col = mix(desc.colour, desc.top, t);
        }
        for (int x = 0; x < c.w; ++x) {
          unsigned cov = c.a[static_cast<size_t>(y) * c.w + x];
          if (cov) over(g.cell.at(c.left + dx - left + x, cy), col, cov);
        }
      }
    };
    // Painted from back to front, since each layer covers the one before it.
    if (hasShadow) paint(shape, desc.shadowX, desc.shadowY, false, desc.shadowColour);
    if (stroker) paint(outline, 0, 0, false, desc.outlineColour);
    paint(fill, 0, 0, desc.hasTop, desc.colour);
    glyphs.push_back(std::move(g));
    indices.push_back(idx);
  }

  // From the top of the line to the baseline, with room for the outline and an upward shadow:
  // ascender 20, outline 2 and shadowY -3 give 25. With a descender of -5 the line height is 20 +
  // 5 + 4 + 3 = 32.
  const int base = ascender + desc.outline + std::max(0, -desc.shadowY);
  const int lineHeight = ascender - descender + 2 * desc.outline + std::abs(desc.shadowY);

  std::vector<PackSize> sizes;
  // One free pixel on each side keeps neighbours from bleeding into each other when the texture is
  // filtered; the cell is drawn at +1 to match.
  for (const Glyph& g : glyphs) sizes.push_back({g.cell.width + 2, g.cell.height + 2});
  PackedPage page = packOnePage(sizes, 2048);
  if (!page.ok) {
    if (stroker) FT_Stroker_Done(stroker);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    error = "the glyphs do not fit on one 2048x2048 page";
    return false;
  }
  out.page = Image(page.width, page.height);
  std::string fnt;
  fnt += "info face=" + quoted(std::string(face->family_name ? face->family_name : desc.name)) +
         " size=" + std::to_string(desc.size) +
         " bold=" + ((face->style_flags & FT_STYLE_FLAG_BOLD) ? "1" : "0") +
         " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=" +
         std::to_string(desc.outline) + "\n";
  fnt += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
         " scaleW=" + std::to_string(page.width) + " scaleH=" + std::to_string(page.height) +
         " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
  fnt += "page id=0 file=" + quoted(fontPageFile(desc.name)) + "\n";
  fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    const Rect& cell = page.places[i];
    blitExtruded(g.cell, {0, 0, g.cell.width, g.cell.height}, out.page, cell.x + 1, cell.y + 1, 0);
    // Both offsets place the cell, not the bare fill: yoffset counts down from the top of the
    // line, so a cell top of 18 with base 25 gives 7.
    fnt += "char id=" + std::to_string(static_cast<unsigned>(g.code)) + " x=" + std::to_string(cell.x + 1) +
           " y=" + std::to_string(cell.y + 1) + " width=" + std::to_string(g.cell.width) +
           " height=" + std::to_string(g.cell.height) + " xoffset=" + std::to_string(g.xoffset) +
           " yoffset=" + std::to_string(base - g.top) + " xadvance=" + std::to_string(g.advance) +
           " page=0 chnl=15\n";
  }
  if (FT_HAS_KERNING(face)) {
    // Collected first because the count line must come before the pairs. Every ordered pair is
    // asked for, so the work grows with the square of the glyph count.
    std::vector<std::string> pairs;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      for (size_t j = 0; j < glyphs.size(); ++j) {
        FT_Vector k{0, 0};
        if (FT_Get_Kerning(face, indices[i], indices[j], FT_KERNING_DEFAULT, &k) != 0) continue;
        int amount = static_cast<int>(std::lround(k.x / 64.0));
        // Small kerning that rounds to 0 px would have no effect and is left out.
        if (amount == 0) continue;
        pairs.push_back("kerning first=" + std::to_string(static_cast<unsigned>(glyphs[i].code)) +
                        " second=" + std::to_string(static_cast<unsigned>(glyphs[j].code)) +
                        " amount=" + std::to_string(amount) + "\n");
      }
    }
    fnt += "kernings count=" + std::to_string(pairs.size()) + "\n";
    for (const std::string& p : pairs) fnt += p;
  }
  out.fnt = std::move(fnt);
  // The stroker and the face belong to the library object, so they are released before it.
  if (stroker) FT_Stroker_Done(stroker);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return true;
}

}  // namespace assets
