#pragma once
// Bakes a TrueType font into a BMFont text descriptor and one PNG glyph page with FreeType.
// Each glyph is drawn as up to three layers: a drop shadow, an outline (FreeType's stroker, round
// joins) and the fill, so that light text stays readable on light panels at 30 px.
#include <string>
#include <vector>

#include "font_description.h"
#include "image.h"

namespace assets {

struct BakedFont {
  std::string fnt;                // the descriptor text
  Image page;                     // premultiplied
  std::vector<char32_t> missing;  // code points of the glyph set that the TTF lacks
};

/// Bakes `desc` (with its code points resolved). False with `error` set when the TTF cannot be
/// loaded or the glyphs do not fit on one 2048x2048 page.
bool bakeFont(const FontDescription& desc, BakedFont& out, std::string& error);

/// The file name of a font's glyph page.
std::string fontPageFile(const std::string& fontName);

}  // namespace assets
