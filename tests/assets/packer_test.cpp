/*
 * Tests the rectangle packer on its own and then the sheet packer that turns images into a padded
 * page and a plist. The rectangle tests check geometry only: no overlap, nothing off the page,
 * power-of-two sides. The sheet tests read pixels and text back from the packed result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "max_rects.h"
#include "sheet_packer.h"

using namespace assets;

namespace {

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 32
// and another starting there are fine.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// v & (v - 1) clears the lowest set bit, so 64 gives 0 but 96 leaves 64. The first test keeps out
// zero, which would otherwise pass.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

Image solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.at(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  return img;
}

}  // namespace

TEST(MaxRects, RandomRectanglesNeverOverlapAndStayOnThePage) {
  // The fixed seed gives the same rectangles on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<PackSize> sizes;
    // Gives 5 to 154 rectangles, with sides from 1 to 120.
    int n = 5 + static_cast<int>(rng() % 150);
    for (int i = 0; i < n; ++i)
      sizes.push_back({1 + static_cast<int>(rng() % 120), 1 + static_cast<int>(rng() % 120)});
    PackedPage page = packOnePage(sizes, 2048);
    ASSERT_TRUE(page.ok);
    EXPECT_TRUE(isPowerOfTwo(page.width) && isPowerOfTwo(page.height));
    ASSERT_EQ(page.places.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
      // Places keep the order of the sizes, and the width and height checks below also rule out
      // rotation.
      const Rect& r = page.places[i];
      EXPECT_EQ(r.w, sizes[i].w);
      EXPECT_EQ(r.h, sizes[i].h);
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.w, page.width);
      EXPECT_LE(r.y + r.h, page.height);
      for (size_t j = 0; j < i; ++j) ASSERT_FALSE(overlap(r, page.places[j])) << i << " vs " << j;
    }
  }
}

TEST(MaxRects, ChoosesTheSmallestPageAndRefusesWhatCannotFit) {
  // Four 32x32 squares fill a 64x64 page exactly.
  PackedPage exact = packOnePage({{32, 32}, {32, 32}, {32, 32}, {32, 32}}, 2048);
  ASSERT_TRUE(exact.ok);
  // Only the area is compared, so a 128x32 page would pass as well.
  EXPECT_EQ(exact.width * exact.height, 64 * 64);

  EXPECT_FALSE(packOnePage({{2049, 10}}, 2048).ok);                  // too wide for any page
  // Two sides of 1025 make 2050, too much for 2048 both across and down, although the areas sum to
  // about half the page.
  EXPECT_FALSE(packOnePage({{1025, 1025}, {1025, 1025}}, 2048).ok);  // area fits, shapes do not
  // Four squares of 1024 fill the page exactly, so a fifth has no room.
  EXPECT_FALSE(packOnePage(std::vector<PackSize>(5, PackSize{1024, 1024}), 2048).ok);
  EXPECT_TRUE(packOnePage(std::vector<PackSize>(4, PackSize{1024, 1024}), 2048).ok);
}

TEST(SheetPacker, FramesArePaddedWithTheirOwnEdgePixels) {
  std::vector<SheetFrame> frames;
  for (int i = 0; i < 12; ++i) {
    // Runs from 10 to 230 over the twelve frames, so it fits a byte and gives every frame its own
    // colour. Padding taken from a neighbour would therefore show.
    std::uint8_t c = static_cast<std::uint8_t>(20 * i + 10);
    frames.push_back({"f" + std::to_string(i) + ".png", solid(10 + i * 3, 30 - i, c, 255 - c, 7)});
  }
  PackedSheet sheet;
  std::string error;
  ASSERT_TRUE(packSheet(frames, sheet, error)) << error;
  ASSERT_EQ(sheet.frames.size(), frames.size());
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const PlacedFrame& f = sheet.frames[i];
    // The frame plus its padding lies on the page and is clear of every other padded frame.
    Rect cell{f.frame.x - kFramePadding, f.frame.y - kFramePadding, f.frame.w + 2 * kFramePadding,
              f.frame.h + 2 * kFramePadding};
    EXPECT_GE(cell.x, 0);
    EXPECT_GE(cell.y, 0);
    EXPECT_LE(cell.x + cell.w, sheet.page.width);
    EXPECT_LE(cell.y + cell.h, sheet.page.height);
    for (size_t j = 0; j < i; ++j) {
      const PlacedFrame& g = sheet.frames[j];
      Rect other{g.frame.x - kFramePadding, g.frame.y - kFramePadding, g.frame.w + 2 * kFramePadding,
                 g.frame.h + 2 * kFramePadding};
      EXPECT_FALSE(overlap(cell, other)) << f.name << " vs " << g.name;
    }
    // Every pixel of the padding repeats the nearest edge pixel, so it has the frame's colour.
    const std::uint8_t* inside = sheet.page.at(f.frame.x, f.frame.y);
    // Each frame is one flat colour, so its first pixel can stand for whichever edge pixel is
    // nearest. The loop covers the frame as well as its padding.
    for (int y = cell.y; y < cell.y + cell.h; ++y)
      for (int x = cell.x; x < cell.x + cell.w; ++x)
        ASSERT_EQ(0, std::memcmp(sheet.page.at(x, y), inside, 4)) << f.name << " at " << x << "," << y;
  }
}

TEST(SheetPacker, TooManyFramesForOnePageIsAnErrorNamingTheArea) {
  std::vector<SheetFrame> frames;
  // Only two frames of 1000 fit along a side of 2048, so a page holds four and the fifth must
  // fail.
  for (int i = 0; i < 5; ++i)
    frames.push_back({"big" + std::to_string(i) + ".png", solid(1000, 1000, 1, 2, 3)});
  PackedSheet sheet;
  std::string error;
  EXPECT_FALSE(packSheet(frames, sheet, error));
  EXPECT_NE(error.find("2048x2048"), std::string::npos) << error;
  EXPECT_NE(error.find("another sheet"), std::string::npos) << error;
}

TEST(SheetPacker, NamesAreXmlEscapedInThePlist) {
  // The name holds all three characters that the expected key shows escaped.
  std::vector<SheetFrame> frames{{"fish & chips <1>.png", solid(4, 4, 9, 9, 9)}};
  PackedSheet sheet;
  std::string error;
  ASSERT_TRUE(packSheet(frames, sheet, error));
  std::string xml = framePlistXml(sheet, "s.pvr.ccz");
  EXPECT_NE(xml.find("<key>fish &amp; chips &lt;1&gt;.png</key>"), std::string::npos);
  EXPECT_NE(xml.find("<false/>"), std::string::npos);
}
