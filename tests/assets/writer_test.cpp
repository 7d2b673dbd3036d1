/*
 * Encodes small pictures in memory or into a scratch folder and checks the result byte by byte or
 * by reading it back. The tests share one gradient whose alpha varies, so that premultiplied and
 * straight colours differ. The PVR test unpacks the container with zlib itself, which keeps it
 * independent of any reader of the project.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "temp_dir.h"
#include "texture_writer.h"

using namespace assets;

namespace {

// The top byte is widened to unsigned before the shift, as a value of 128 or more shifted by 24
// would not fit an int. The PVR header is read with this, the CCZ length with be32.
std::uint32_t le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint32_t be32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Needs w of at least 2 because of the division by w - 1. For 5x3 the alpha runs 0, 63, 127, 191,
// 255 along a row, and the pixel at (1,2) gets red 63 * 2 / 3 = 42 and green 31.
Image gradient(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.at(x, y);
      p[3] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      p[0] = static_cast<std::uint8_t>(p[3] * y / h);  // premultiplied: never above alpha
      p[1] = p[3] / 2;
      p[2] = 0;
    }
  return img;
}

// A file that cannot be opened gives an empty vector, which the size check in the caller reports.
std::vector<unsigned char> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(TextureWriter, PvrCczHeaderAndPayloadRoundTrip) {
  Image img = gradient(5, 3);
  std::vector<unsigned char> file = wrapCcz(encodePvr(img));
  ASSERT_GE(file.size(), 16u);
  EXPECT_EQ(0, std::memcmp(file.data(), "CCZ!", 4));
  EXPECT_EQ(file[4], 0);  // zlib, big-endian 16 bit
  EXPECT_EQ(file[5], 0);
  const std::uint32_t length = be32(&file[12]);
  // The 52 header bytes and 60 pixel bytes make 112, the size before compression.
  EXPECT_EQ(length, 52u + 5 * 3 * 4);

  std::vector<unsigned char> pvr(length);
  // Goes in as the room in the buffer and comes back as the bytes written, so a payload that is
  // too long fails the call and one that is too short shows in got.
  uLongf got = length;
  ASSERT_EQ(Z_OK, uncompress(pvr.data(), &got, file.data() + 16, static_cast<uLong>(file.size() - 16)));
  ASSERT_EQ(got, length);
  EXPECT_EQ(le32(&pvr[0]), 0x03525650u);          // PVR v3
  EXPECT_EQ(le32(&pvr[4]) & 2u, 0u);              // straight alpha, as the engine draws
  EXPECT_EQ(0, std::memcmp(&pvr[8], "rgba", 4));  // channel order ...
  EXPECT_EQ(le32(&pvr[12]), 0x08080808u);         // ... 8 bits each
  EXPECT_EQ(le32(&pvr[24]), 3u);                  // height
  EXPECT_EQ(le32(&pvr[28]), 5u);                  // width
  EXPECT_EQ(le32(&pvr[44]), 1u);                  // one mip level
  EXPECT_EQ(le32(&pvr[48]), 0u);                  // no metadata
  Image straight = img;
  unpremultiply(straight);
  EXPECT_EQ(0, std::memcmp(&pvr[52], straight.rgba.data(), straight.rgba.size()));
  // Without this difference the comparison above would also pass for a writer that left the
  // colours premultiplied.
  EXPECT_NE(straight.rgba, img.rgba);  // the gradient has partly transparent texels
}

TEST(TextureWriter, PngKeepsStraightAlphaAndReadsBackPremultiplied) {
  auto dir = scratchDir("writer");
  Image img = gradient(16, 8);
  std::string error;
  std::string path = (dir / "g.png").string();
  ASSERT_TRUE(writeImageFile(img, path, error)) << error;
  Image back;
  ASSERT_TRUE(readPng(path, back, error)) << error;
  ASSERT_EQ(back.width, 16);
  ASSERT_EQ(back.height, 8);
  // Dividing by alpha and multiplying again rounds to 8 bits, hence the tolerance of one step.
  for (size_t i = 0; i < img.rgba.size(); ++i) EXPECT_NEAR(back.rgba[i], img.rgba[i], 1) << i;

  ASSERT_TRUE(writeImageFile(img, (dir / "g.jpg").string(), error)) << error;
  std::vector<unsigned char> jpg = readAll((dir / "g.jpg").string());
  ASSERT_GE(jpg.size(), 3u);
  // FF D8 is the marker that opens a JPEG stream.
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);

  // The extension picks the format, and one without an encoder has to be refused. The reader in
  // turn must refuse JPEG data.
  EXPECT_FALSE(writeImageFile(img, (dir / "g.bmp").string(), error));
  EXPECT_FALSE(readPng((dir / "g.jpg").string(), back, error));
  std::filesystem::remove_all(dir);
}
