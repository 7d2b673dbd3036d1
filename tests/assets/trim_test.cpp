#include <gtest/gtest.h>

#include "image.h"
#include "sheet_packer.h"

using namespace assets;

namespace {

// A w x h picture, transparent except for one opaque rectangle.
Image withBlock(int w, int h, Rect block) {
  Image img(w, h);
  for (int y = block.y; y < block.y + block.h; ++y)
    for (int x = block.x; x < block.x + block.w; ++x) img.at(x, y)[3] = 255;
  return img;
}

}  // namespace

TEST(Trim, OpaqueBoundsAndOffsets) {
  struct Case {
    int w, h;
    Rect block;
    double offsetX, offsetY;  // centre of the kept part from the source's centre, y up
  } cases[] = {
      {64, 48, {10, 6, 20, 10}, -12, 13},  // upper left
      {64, 48, {0, 0, 64, 48}, 0, 0},      // nothing to trim
      {10, 10, {9, 9, 1, 1}, 4.5, -4.5},   // one pixel in the lower right
      {7, 5, {2, 0, 3, 5}, 0, 0},          // odd sizes, centred
      {8, 8, {0, 3, 8, 2}, 0, 0},
  };
  for (const Case& c : cases) {
    Image img = withBlock(c.w, c.h, c.block);
    Rect r = opaqueBounds(img);
    EXPECT_EQ(r.x, c.block.x);
    EXPECT_EQ(r.y, c.block.y);
    EXPECT_EQ(r.w, c.block.w);
    EXPECT_EQ(r.h, c.block.h);
    PackedSheet sheet;
    std::string error;
    ASSERT_TRUE(packSheet({{"f.png", img}}, sheet, error));
    const PlacedFrame& f = sheet.frames[0];
    EXPECT_EQ(f.frame.w, c.block.w);
    EXPECT_EQ(f.frame.h, c.block.h);
    EXPECT_EQ(f.sourceW, c.w);
    EXPECT_EQ(f.sourceH, c.h);
    EXPECT_DOUBLE_EQ(f.offsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(f.offsetY, c.offsetY) << c.w << "x" << c.h;
  }
}

TEST(Trim, AFullyTransparentFrameKeepsOnePixel) {
  Image img(30, 20);
  Rect r = opaqueBounds(img);
  EXPECT_EQ(r.w, 1);
  EXPECT_EQ(r.h, 1);
  PackedSheet sheet;
  std::string error;
  ASSERT_TRUE(packSheet({{"empty.png", img}}, sheet, error));
  EXPECT_EQ(sheet.frames[0].sourceW, 30);
  EXPECT_EQ(sheet.frames[0].sourceH, 20);
}

TEST(Trim, AFaintPixelCountsAsContent) {
  // Antialiased rims are barely visible, but trimming them would shift the picture.
  Image img = withBlock(16, 16, {4, 4, 4, 4});
  img.at(1, 14)[3] = 1;
  Rect r = opaqueBounds(img);
  EXPECT_EQ(r.x, 1);
  EXPECT_EQ(r.y, 4);
  EXPECT_EQ(r.w, 7);
  EXPECT_EQ(r.h, 11);
}
