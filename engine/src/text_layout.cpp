/*
 * Turns UTF-8 text into placed bitmap-font glyphs. layoutText() decodes the text, splits it at
 * newlines, has wrap() cut the pieces when a width limit is given, then measures the lines and
 * shifts them for alignment. lineWidth(), wrap() and the placing loop each add up kerning and
 * advances on their own and must agree, or lines would be broken and aligned by widths they are
 * not drawn with.
 */
#include "engine/text_layout.h"

#include <algorithm>

namespace engine {

// Bad input never fails: a byte that starts no valid sequence becomes U+FFFD and decoding resumes
// at the very next byte. The result has at most one code point per byte, which is what the reserve
// relies on.
std::vector<uint32_t> decodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  while (i < text.size()) {
    unsigned c = s[i];
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // Catches sequences cut off by the end of the text: a three-byte lead at index 4 of 5 bytes
    // gives 4 + 2 >= 5. For single bytes the limit is raised by one, so they always pass.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; the loop appends six per following byte. C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned cc = s[i + static_cast<size_t>(k)];
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = cp << 6 | (cc & 0x3F);
    }
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past U+10FFFF. C0 80 decodes to 0, below the
    // two-byte minimum of 0x80, and so ends up as two U+FFFD.
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

namespace {

// The glyph pointer is borrowed from the font and never null, since layoutText() drops characters
// the font lacks.
struct Item {
  uint32_t cp;
  const BMFontGlyph* g;
};

// Width of a line up to and including its last item: advances and kernings, widened when the last
// glyph's picture reaches past its advance.
float extentWith(float penBefore, const Item& it) {
  return penBefore + static_cast<float>(std::max(it.g->xadvance, it.g->xoffset + it.g->width));
}

float lineWidth(const BMFontData& font, const std::vector<Item>& line) {
  float pen = 0, width = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (i > 0) pen += static_cast<float>(font.kerning(line[i - 1].cp, line[i].cp));
    // The maximum runs over the whole line because a wide picture can reach past a narrow glyph
    // that follows it.
    width = std::max(width, extentWith(pen, line[i]));
    pen += static_cast<float>(line[i].g->xadvance);
  }
  return width;
}

void wrap(const BMFontData& font, const std::vector<Item>& items, float maxWidth,
          std::vector<std::vector<Item>>& lines) {
  size_t start = 0;
  const size_t n = items.size();
  // An empty piece still yields a line, so blank lines in the text keep their height.
  if (n == 0) {
    lines.emplace_back();
    return;
  }
  while (start < n) {
    float pen = 0;
    size_t lastBlank = SIZE_MAX;
    size_t i = start;
    for (; i < n; ++i) {
      if (i > start) pen += static_cast<float>(font.kerning(items[i - 1].cp, items[i].cp));
      bool blank = items[i].cp == ' ';
      // Blanks never overflow a line, and its first item is taken even if wider than the limit, so
      // each pass moves forward.
      if (!blank && i > start && extentWith(pen, items[i]) > maxWidth) break;
      if (blank) lastBlank = i;
      pen += static_cast<float>(items[i].g->xadvance);
    }
    if (i == n) {
      lines.emplace_back(items.begin() + static_cast<long>(start), items.end());
      return;
    }
    // Breaks at the last blank, or inside the word if there is none past the start. With advances
    // of 10 and a limit of 35, "ab cd" overflows at c (40) and breaks after "ab".
    size_t end = lastBlank != SIZE_MAX && lastBlank > start ? lastBlank : i;
    lines.emplace_back(items.begin() + static_cast<long>(start), items.begin() + static_cast<long>(end));
    start = end;
    while (start < n && items[start].cp == ' ') ++start;  // blanks at a break vanish
  }
}

}  // namespace

TextLayout layoutText(const BMFontData& font, std::string_view text, float maxWidth,
                      TextAlignment alignment) {
  TextLayout out;
  // Empty text has no lines at all, while a lone newline makes two empty ones.
  if (text.empty()) return out;
  std::vector<std::vector<Item>> lines;
  std::vector<Item> current;
  auto endLine = [&]() {
    if (maxWidth > 0) {
      wrap(font, current, maxWidth, lines);
    } else {
      lines.push_back(current);
    }
    current.clear();
  };
  for (uint32_t cp : decodeUtf8(text)) {
    if (cp == '\n') {
      endLine();
      continue;
    }
    // Dropped, so that "\r\n" counts as one break.
    if (cp == '\r') continue;
    const BMFontGlyph* g = font.glyph(cp);
    if (!g) {
      // Each missing character is listed once. It takes no space, and its neighbours are kerned as
      // if adjacent.
      if (std::find(out.missing.begin(), out.missing.end(), cp) == out.missing.end())
        out.missing.push_back(cp);
      continue;
    }
    current.push_back({cp, g});
  }
  endLine();

  std::vector<float> widths;
  for (const auto& line : lines) {
    widths.push_back(lineWidth(font, line));
    out.width = std::max(out.width, widths.back());
  }
  out.lines = static_cast<int>(lines.size());
  out.height = static_cast<float>(font.lineHeight) * static_cast<float>(out.lines);
  // The share of the spare width put before a line. The spare is measured against the widest line,
  // not maxWidth: a line of 60 in a block of 100 is centred with a shift of 20.
  const float factor = alignment == TextAlignment::Left     ? 0.0f
                       : alignment == TextAlignment::Center ? 0.5f
                                                            : 1.0f;
  for (size_t l = 0; l < lines.size(); ++l) {
    float shift = (out.width - widths[l]) * factor;
    float pen = 0;
    for (size_t i = 0; i < lines[l].size(); ++i) {
      const Item& it = lines[l][i];
      if (i > 0) pen += static_cast<float>(font.kerning(lines[l][i - 1].cp, it.cp));
      PlacedGlyph p;
      p.glyph = it.g;
      p.x = shift + pen + static_cast<float>(it.g->xoffset);
      // y runs down from the top of the block: on line index 2, with line height 20 and yoffset 3,
      // a glyph sits at 43.
      p.y = static_cast<float>(l) * static_cast<float>(font.lineHeight) + static_cast<float>(it.g->yoffset);
      p.line = static_cast<int>(l);
      out.glyphs.push_back(p);
      pen += static_cast<float>(it.g->xadvance);
    }
  }
  return out;
}

}  // namespace engine
