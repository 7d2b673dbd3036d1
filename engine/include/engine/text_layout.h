#pragma once
/// @file
/// Laying out UTF-8 text in a bitmap font: line breaks, wrapping to a width, alignment and the
/// text's size. Label uses it; it is separate so that the measuring rules can be checked alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bmfont.h"

namespace engine {

/// Horizontal alignment of the lines of a text.
enum class TextAlignment { Left, Center, Right };

/// One glyph placed by the layout. Pixels of the font, origin at the text's top-left, y down.
struct PlacedGlyph {
  const BMFontGlyph* glyph = nullptr;  ///< the font's glyph (never null)
  float x = 0;                         ///< left edge of the glyph picture
  float y = 0;                         ///< top edge of the glyph picture
  int line = 0;                        ///< 0-based line index
};

/// The result of a layout.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  ///< in text order (blanks with no picture included)
  float width = 0;                  ///< widest line
  float height = 0;                 ///< line height × number of lines
  int lines = 0;                    ///< number of lines (at least 1 for any text)
  std::vector<uint32_t> missing;    ///< code points the font lacks, once each, in text order
};

/// Decodes UTF-8 into code points; an invalid or truncated sequence gives U+FFFD and decoding
/// goes on with the next byte.
std::vector<uint32_t> decodeUtf8(std::string_view text);

/// Lays out `text` in `font`. Lines break at '\n'; with maxWidth > 0 they also break at the last
/// blank that keeps a line within maxWidth (a word longer than the width is cut between letters).
/// A line's width is the sum of its advances and kernings, widened when the last glyph's picture
/// reaches beyond its advance. Lines are aligned within the widest line. Characters the font
/// lacks are left out and listed in `missing`.
TextLayout layoutText(const BMFontData& font, std::string_view text, float maxWidth = 0,
                      TextAlignment alignment = TextAlignment::Left);

}  // namespace engine
