#pragma once
/// @file
/// The bitmap-font description, BMFont's text format (".fnt"): the lines `info`, `common`, `page`,
/// `chars`, `char`, `kernings` and `kerning`, each a tag followed by key=value pairs (values may be
/// quoted). The glyph pages are PNG files named by the `page` lines, beside the .fnt file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// One glyph: where it lies on its page and how it is placed on the line. Pixels, y down.
struct BMFontGlyph {
  uint32_t id = 0;   ///< Unicode code point
  int x = 0;         ///< left edge on the page
  int y = 0;         ///< top edge on the page
  int width = 0;     ///< glyph width on the page
  int height = 0;    ///< glyph height on the page
  int xoffset = 0;   ///< from the pen position to the glyph's left edge
  int yoffset = 0;   ///< from the line's top to the glyph's top edge
  int xadvance = 0;  ///< how far the pen moves after the glyph
  int page = 0;      ///< index into BMFontData::pages
};

/// A parsed font description.
struct BMFontData {
  std::string face;                                  ///< info face, for diagnostics
  int size = 0;                                      ///< info size (may be negative in BMFont files)
  int lineHeight = 0;                                ///< common lineHeight: distance between lines
  int base = 0;                                      ///< common base: from the line's top to the baseline
  int scaleW = 0;                                    ///< common scaleW: page width
  int scaleH = 0;                                    ///< common scaleH: page height
  std::vector<std::string> pages;                    ///< page file names, indexed by page id
  std::unordered_map<uint32_t, BMFontGlyph> glyphs;  ///< by code point
  std::unordered_map<uint64_t, int> kernings;        ///< by (first << 32 | second): extra advance
  std::vector<std::string> warnings;                 ///< lines that were refused and skipped

  /// The glyph for a code point, or null.
  const BMFontGlyph* glyph(uint32_t id) const;
  /// The kerning between two code points (0 when none).
  int kerning(uint32_t first, uint32_t second) const;
};

/// Parses a text .fnt. Returns nothing (and a reason in `error`) without a `common` line with a
/// positive line height, without a page, for the binary variant, or for a page file name that is
/// absolute or climbs out of the font's folder. A `char` that names a missing page, lies outside
/// the page or has out-of-range values is skipped with a warning.
std::optional<BMFontData> parseBMFont(std::string_view text, std::string& error);

}  // namespace engine
