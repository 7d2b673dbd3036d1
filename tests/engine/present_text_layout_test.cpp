// Text measuring and line breaking with a tiny font whose metrics are known.
#include <gtest/gtest.h>

#include "engine/text_layout.h"

using namespace engine;

namespace {

// The widths expected below are sums of these advances: A 9, blank 5, W 11, Ж 10, with 1 taken off
// when Ж follows A.
BMFontData tinyFont() {
  std::string err;
  auto f = parseBMFont(
      "common lineHeight=20 base=16 scaleW=64 scaleH=64\n"
      "page id=0 file=\"tiny.png\"\n"
      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
      "char id=65 x=1 y=1 width=8 height=12 xoffset=0 yoffset=3 xadvance=9 page=0\n"
      "char id=87 x=20 y=1 width=14 height=12 xoffset=0 yoffset=3 xadvance=11 page=0\n"     // W overhangs
      "char id=1046 x=40 y=1 width=10 height=12 xoffset=-1 yoffset=3 xadvance=10 page=0\n"  // Ж
      "kerning first=65 second=1046 amount=-1\n",
      err);
  EXPECT_TRUE(f) << err;
  return *f;
}

}  // namespace

TEST(PresentTextLayout, Utf8DecodingSurvivesBadBytes) {
  // The two bytes D0 96 carry the bits 0x10 and 0x16: 16 * 64 + 22 = 1046.
  EXPECT_EQ(decodeUtf8("A\xD0\x96"), (std::vector<uint32_t>{65, 1046}));
  EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), (std::vector<uint32_t>{0x1F600}));
  EXPECT_EQ(decodeUtf8("\xD0"), (std::vector<uint32_t>{0xFFFD}));  // truncated
  // Each bad byte gives its own replacement character and decoding resumes at the next one, so the
  // A survives. The literal is split because "\xAFA" would be read as a single escape.
  EXPECT_EQ(decodeUtf8("\xC0\xAF"
                       "A"),
            (std::vector<uint32_t>{0xFFFD, 0xFFFD, 65}));                                  // overlong
  // These bytes would decode to 0xD800, a surrogate, which UTF-8 does not allow.
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
}

TEST(PresentTextLayout, WidthOfKnownStrings) {
  BMFontData f = tinyFont();
  struct Case {
    const char* text;
    float width;
    int lines;
  };
  // The width is that of the widest line: "A A" is 9 + 5 + 9 = 23 and "A\nAAA" is 3 * 9 = 27. A
  // lone line break makes two empty lines, while empty text has none and so no height.
  const Case cases[] = {
      {"A", 9, 1},    {"AA", 18, 1},     {"A\xD0\x96", 18, 1},  // 9 - 1 (kerning) + 10
      {"AW", 23, 1},  // W's picture (14) reaches past its advance (11)
      {"A A", 23, 1}, {"A\nAAA", 27, 2}, {"\n", 0, 2},         {"", 0, 0},
  };
  for (const auto& c : cases) {
    TextLayout t = layoutText(f, c.text);
    EXPECT_EQ(t.width, c.width) << c.text;
    EXPECT_EQ(t.lines, c.lines) << c.text;
    EXPECT_EQ(t.height, 20.0f * c.lines) << c.text;
  }
}

TEST(PresentTextLayout, WrapsAtBlanksAndCutsLongWords) {
  BMFontData f = tinyFont();
  // On one line this needs 18 + 5 + 18 = 41, more than 30, so it breaks at the blank, which then
  // counts towards neither line's width.
  TextLayout t = layoutText(f, "AA AA", 30);
  EXPECT_EQ(t.lines, 2);
  EXPECT_EQ(t.width, 18);
  ASSERT_EQ(t.glyphs.size(), 4u);  // the blank at the break is gone
  EXPECT_EQ(t.glyphs[2].line, 1);
  EXPECT_EQ(t.glyphs[2].x, 0);
  EXPECT_EQ(t.glyphs[2].y, 23);  // second line (20) plus the glyph's y offset (3)
  TextLayout cut = layoutText(f, "AAAAA", 20);
  EXPECT_EQ(cut.lines, 3);  // two letters fit in 20, the rest go on
  EXPECT_EQ(cut.width, 18);
  // Exactly the 41 needed: a line as wide as the limit still fits.
  TextLayout fits = layoutText(f, "AA AA", 41);
  EXPECT_EQ(fits.lines, 1);
}

TEST(PresentTextLayout, AlignmentAndMissingGlyphs) {
  BMFontData f = tinyFont();
  // A limit of 0 turns wrapping off, and lines are aligned within the widest one, here 27.
  TextLayout c = layoutText(f, "A\nAAA", 0, TextAlignment::Center);
  EXPECT_EQ(c.glyphs[0].x, 9);  // (27 - 9) / 2
  EXPECT_EQ(c.glyphs[1].x, 0);
  TextLayout r = layoutText(f, "A\nAAA", 0, TextAlignment::Right);
  EXPECT_EQ(r.glyphs[0].x, 18);
  // Characters the font lacks add no glyph and no advance, leaving 9 + 9 = 18. Each is listed
  // once, in order of first appearance, although q occurs twice.
  TextLayout m = layoutText(f, "AqAq\xE2\x82\xAC", 0);
  EXPECT_EQ(m.glyphs.size(), 2u);
  EXPECT_EQ(m.missing, (std::vector<uint32_t>{'q', 0x20AC}));
  EXPECT_EQ(m.width, 18);
}
