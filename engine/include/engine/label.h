#pragma once
/// @file
/// Label: text drawn with a bitmap font (BMFont text format with PNG pages). UTF-8 text,
/// Cyrillic included where the font has the glyphs; lines break at "\n" and, with a width, at
/// blanks; lines align left, centre or right. The content size is the text's size in the font's
/// pixels (one per point) and the anchor is the centre. The colour tints every glyph.

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ptr.h"
#include "engine/text_layout.h"
#include "engine/texture.h"

namespace engine {

/// A loaded bitmap font: its description and its page textures. Shared by every label using it.
struct BitmapFont {
  std::string file;                   ///< the .fnt name as asked for
  BMFontData data;                    ///< glyphs and metrics
  std::vector<Ptr<Texture2D>> pages;  ///< page textures, by page id
  /// The font of a .fnt file, read once and kept; null (with a log line) when the file, its
  /// description or one of its pages cannot be read.
  static std::shared_ptr<const BitmapFont> load(const std::string& fntFile);
  /// Forgets every loaded font (labels keep theirs).
  static void purgeCache();
};

/// A text in a bitmap font.
class Label : public Node {
 public:
  /// A label showing text in the font file ("shark44white.fnt"); width > 0 wraps lines to that
  /// many points. Null and a log line when the font cannot be read. Autoreleased.
  static Label* create(const std::string& text, const std::string& fntFile, float width = 0,
                       TextAlignment alignment = TextAlignment::Left);
  /// The same as create (the name the game's code uses for bitmap-font labels).
  static Label* createWithBMFont(const std::string& text, const std::string& fntFile, float width = 0,
                                 TextAlignment alignment = TextAlignment::Left) {
    return create(text, fntFile, width, alignment);
  }
  /// A label without a font: it keeps its text but takes no room and draws nothing. A screen puts
  /// one where a label's font could not be read, so that the rest of the screen still works.
  /// Autoreleased.
  static Label* createBlank(const std::string& text = "");

  /// Shows another text (the content size follows).
  void setString(const std::string& text);
  /// The text shown.
  const std::string& getString() const { return text_; }
  /// Sets the wrap width in points (0 = no wrapping).
  void setWidth(float width);
  /// The wrap width.
  float getWidth() const { return width_; }
  /// Sets the alignment of the lines.
  void setAlignment(TextAlignment alignment);
  /// The alignment.
  TextAlignment getAlignment() const { return alignment_; }
  /// The font's name as given to create.
  const std::string& getFntFile() const;
  /// The current layout (glyph positions in font pixels from the top-left).
  const TextLayout& getLayout() const { return layout_; }

  void draw(Renderer& renderer, const AffineTransform& transform) override;

 private:
  Label() = default;
  void relayout();

  std::shared_ptr<const BitmapFont> font_;
  std::string text_;
  float width_ = 0;
  TextAlignment alignment_ = TextAlignment::Left;
  TextLayout layout_;
};

}  // namespace engine
