#pragma once
// What a bitmap font is baked from: one small text file per font in <root>/fonts/<name>.font,
//
//   ttf     = /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf   (from a Debian font package)
//   package = fonts-comfortaa                                          (named in error messages)
//   size    = 30                          pixel size of the em, the number in the font's name
//   colour  = #3fa9e8                     fill
//   top     = #8fd3ff                     optional: the fill fades from this at the top to colour
//   outline = 3 #2b1d14                   optional: width in px and colour of a stroke around glyphs
//   shadow  = 0 2 #2b1d1499               optional: offset right/down in px, colour with alpha
//   glyphs  = latin                       the glyph set <root>/fonts/latin.glyphs
//
// and a glyph set file lists code points, one hex value or range ("0020-007E") per line.
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct FontDescription {
  std::string name;  // "shark30blue": writes "shark30blue.fnt" and its page "shark30blue_0.png"
  std::string ttf;
  std::string package;
  int size = 0;
  Rgba colour{255, 255, 255, 255};
  bool hasTop = false;
  Rgba top;
  int outline = 0;
  Rgba outlineColour{0, 0, 0, 255};
  int shadowX = 0, shadowY = 0;
  Rgba shadowColour{0, 0, 0, 0};
  std::string glyphSet;              // name of the glyph set file, without ".glyphs"
  std::vector<char32_t> codepoints;  // resolved from the glyph set, sorted, unique
};

/// Parses a "#rrggbb" or "#rrggbbaa" colour.
bool parseColour(const std::string& text, Rgba& out);

/// Parses the description text. False with `error` naming the line on any fault.
bool parseFontDescription(const std::string& name, const std::string& text, FontDescription& out,
                          std::string& error);

/// Parses a glyph set file into sorted, unique code points.
bool parseGlyphSet(const std::string& text, std::vector<char32_t>& out, std::string& error);

}  // namespace assets
