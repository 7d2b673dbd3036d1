/*
 * Covers the path from a font description to a baked font. Descriptions are parsed from text,
 * baked with a real TrueType file, and the resulting descriptor is read back and compared with the
 * pixels of its page. Reading both sides shows that the glyph boxes really point at drawn glyphs.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "checker.h"
#include "font_baker.h"
#include "font_description.h"

using namespace assets;

namespace {

// Baking reads this file, so the descriptor test needs the font installed at this path.
const char* kComfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

FontDescription tinyFont(int outline) {
  FontDescription d;
  std::string error;
  std::string text = std::string("ttf = ") + kComfortaa +
                     "\nsize = 24\ncolour = #3fa9e8\noutline = " + std::to_string(outline) +
                     " #2b1d14\nglyphs = t\n";
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns one.
  EXPECT_TRUE(parseFontDescription("t24", text, d, error)) << error;
  EXPECT_TRUE(parseGlyphSet("0020\n0041-0043\n0416\n4E00\n", d.codepoints, error)) << error;
  return d;
}

// The value of `key=` in one BMFont line.
int field(const std::string& line, const std::string& key) {
  // The leading space ties the key to the start of a word, and the 2 skips that space and the
  // equals sign. In " x=12" the number starts 3 characters after the match. An absent key gives
  // -9999, which no real field should hold.
  size_t at = line.find(" " + key + "=");
  return at == std::string::npos ? -9999 : std::stoi(line.substr(at + key.size() + 2));
}

}  // namespace

TEST(FontDescription, ParsesAndRefuses) {
  FontDescription d;
  std::string error;
  ASSERT_TRUE(parseFontDescription(
      "f", "ttf = /x.ttf\nsize = 44  # px\ncolour = #ff000080\nshadow = 1 -2 #000000\nglyphs = latin\n", d,
      error))
      << error;
  // The # after the size starts a remark, while the # of a colour belongs to the value.
  EXPECT_EQ(d.size, 44);
  EXPECT_EQ(d.colour.r, 255);
  EXPECT_EQ(d.colour.a, 0x80);
  EXPECT_EQ(d.shadowY, -2);
  // The last three have a colour that is not hexadecimal, an unknown key, and an outline without a
  // colour.
  const char* bad[] = {"ttf = /x.ttf\nglyphs = l\n",            // no size
                       "ttf = /x.ttf\nsize = 3\nglyphs = l\n",  // too small
                       "ttf = /x.ttf\nsize = 30\ncolour = red\nglyphs = l\n",
                       "ttf = /x.ttf\nsize = 30\nglyphs = l\nweight = bold\n",
                       "ttf = /x.ttf\nsize = 30\noutline = 3\nglyphs = l\n"};
  for (const char* b : bad) EXPECT_FALSE(parseFontDescription("f", b, d, error)) << b;
}

TEST(FontBaker, WritesADescriptorThatMatchesItsPage) {
  BakedFont font;
  std::string error;
  ASSERT_TRUE(bakeFont(tinyFont(2), font, error)) << error;
  // A character the TTF lacks is reported but does not make the bake fail.
  EXPECT_EQ(font.missing, std::vector<char32_t>{0x4E00});

  std::vector<char32_t> glyphs;
  std::vector<std::string> pages;
  ASSERT_TRUE(readFntGlyphs(font.fnt, glyphs, pages, error)) << error;
  EXPECT_EQ(glyphs, (std::vector<char32_t>{0x20, 'A', 'B', 'C', 0x416}));
  EXPECT_EQ(pages, std::vector<std::string>{"t24_0.png"});

  std::istringstream in(font.fnt);
  int lineHeight = 0, base = 0, outlinePixels = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("common ", 0) == 0) {
      lineHeight = field(line, "lineHeight");
      base = field(line, "base");
      EXPECT_EQ(field(line, "scaleW"), font.page.width);
      EXPECT_EQ(field(line, "scaleH"), font.page.height);
    }
    // "char " with its space skips the "chars count" line. The space glyph, id 32, has no ink to
    // look for.
    if (line.rfind("char ", 0) != 0 || field(line, "id") == 32) continue;
    int x = field(line, "x"), y = field(line, "y"), w = field(line, "width"), h = field(line, "height");
    ASSERT_GT(w, 0);
    ASSERT_LE(x + w, font.page.width);
    ASSERT_LE(y + h, font.page.height);
    EXPECT_GE(field(line, "yoffset"), 0);
    EXPECT_LE(field(line, "yoffset") + h, lineHeight);
    // The glyph's box holds both the fill colour and the outline colour.
    bool fill = false, outline = false;
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) {
        const std::uint8_t* p = font.page.at(px, py);
        // Full alpha rules out blended edge pixels, so the exact colours can be compared.
        if (p[3] == 255 && p[0] == 0x3f && p[2] == 0xe8) fill = true;
        if (p[3] == 255 && p[0] == 0x2b && p[2] == 0x14) outline = true;
      }
    EXPECT_TRUE(fill) << line;
    EXPECT_TRUE(outline) << line;
    ++outlinePixels;
  }
  // Counts the glyphs examined: A, B, C and Ж. Without it the loop could match no line and still
  // pass.
  EXPECT_EQ(outlinePixels, 4);
  EXPECT_GT(base, 20);
  EXPECT_GT(lineHeight, base);
}

TEST(FontBaker, AMissingTtfNamesItsPackage) {
  // The description itself is valid, so the failure comes from the replaced path.
  FontDescription d = tinyFont(0);
  d.ttf = "/nonexistent/font.ttf";
  d.package = "fonts-nothing";
  BakedFont font;
  std::string error;
  EXPECT_FALSE(bakeFont(d, font, error));
  EXPECT_NE(error.find("fonts-nothing"), std::string::npos);
}
