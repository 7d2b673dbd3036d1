// Image files: decoding by content, the alpha convention, refusing damaged files; and every
// sheet, texture and font the asset build made reads cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/bmfont.h"
#include "engine/frame_list.h"
#include "engine/image.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Alpha alternates between 255 and 128, and some colours exceed their alpha, such as red 180 with
// alpha 128 at x 3, y 1. Only straight alpha can hold such a pixel, so a round trip that
// premultiplied on the way would change it.
DecodedImage checker() {
  DecodedImage img;
  img.width = 4;
  img.height = 3;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      img.rgba.insert(img.rgba.end(),
                      {uint8_t(x * 60), uint8_t(y * 100), 33, uint8_t((x + y) % 2 ? 255 : 128)});
  return img;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PresentImage, PngRoundTripAndTruncation) {
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's file.
  fs::path p = fs::temp_directory_path() / ("vantorra_img_" + std::to_string(::getpid()) + ".png");
  std::string err;
  ASSERT_TRUE(writePng(checker(), p.string(), err)) << err;
  auto back = loadImageFile(p.string(), err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(back->width, 4);
  EXPECT_EQ(back->height, 3);
  EXPECT_FALSE(back->premultiplied);
  EXPECT_EQ(back->rgba, checker().rgba);

  auto bytes = readAll(p);
  // The cuts fall at telling places: no data, the 8-byte signature alone, inside the header chunk
  // (which ends at byte 33), half way, and one byte more than the 12-byte end chunk.
  for (size_t n : {size_t(0), size_t(8), size_t(30), bytes.size() / 2, bytes.size() - 13}) {
    EXPECT_FALSE(decodeImage(bytes.data(), n, err)) << n;
    EXPECT_FALSE(err.empty());
  }
  // A header claiming a picture far beyond any texture is refused before decoding.
  auto huge = bytes;
  // Byte 16 is the highest byte of the big-endian width, so the 4 becomes 0x7F000004, over two
  // billion pixels.
  huge[16] = 0x7F;
  EXPECT_FALSE(decodeImage(huge.data(), huge.size(), err));
  EXPECT_NE(err.find("out of range"), std::string::npos) << err;
  EXPECT_FALSE(loadImageFile("/nonexistent/none.png", err));
  EXPECT_NE(err.find("none.png"), std::string::npos);
  fs::remove(p);
}

// A valid 32x32 header followed by text: the first bytes after it read as a chunk of about a
// gigabyte. Such a file is refused at once, from the chunk lengths alone.
TEST(PresentImage, APngWhoseChunkOverrunsTheFileIsRefusedBeforeDecoding) {
  fs::path p = fs::temp_directory_path() / ("vantorra_img32_" + std::to_string(::getpid()) + ".png");
  DecodedImage square;
  square.width = square.height = 32;
  square.rgba.assign(32 * 32 * 4, 200);
  std::string err;
  ASSERT_TRUE(writePng(square, p.string(), err)) << err;
  // The bytes are held in memory from here on, so the file can go before the first check that
  // might end the test.
  const std::vector<uint8_t> whole = readAll(p);
  fs::remove(p);
  // 8 bytes of signature, 25 of header chunk and 12 of end chunk make 45; the slices below rely on
  // at least that many.
  ASSERT_GE(whole.size(), 45u);
  // Whole image data but no end chunk: refused too.
  EXPECT_FALSE(decodeImage(whole.data(), whole.size() - 12, err));
  EXPECT_NE(err.find("ends before its end chunk"), std::string::npos) << err;

  std::vector<uint8_t> bytes(whole.begin(), whole.begin() + 33);  // signature and IHDR
  // "<svg" read as a length, then a text chunk the decoder spent minutes skipping.
  const std::string text = "<svgtEXtComment=<svg />\n";
  bytes.insert(bytes.end(), text.begin(), text.end());
  // 33 bytes of signature and header plus 24 of text.
  ASSERT_EQ(bytes.size(), 57u);
  EXPECT_FALSE(decodeImage(bytes.data(), bytes.size(), err));
  // The characters "<svg" are 3C 73 76 67, which as a big-endian length is 1014199911.
  EXPECT_NE(err.find("chunk at byte 33 claims 1014199911 bytes"), std::string::npos) << err;
}

TEST(PresentImage, PremultipliedTexturesAreHeldStraight) {
  DecodedImage img;
  img.width = 2;
  img.height = 1;
  img.rgba = {200, 100, 50, 255, 120, 60, 0, 128};
  // Each colour becomes colour x alpha / 255, rounded: 120 x 128 / 255 gives 60. The call must
  // also set the premultiplied flag, as the encoded file is expected to carry it.
  premultiplyAlpha(img);
  EXPECT_EQ(img.rgba, (std::vector<uint8_t>{200, 100, 50, 255, 60, 30, 0, 128}));
  auto ccz = deflateCcz(encodePvr(img));
  std::string err;
  bool was = false;
  // The last argument reports how the file stored its alpha, since the returned image is already
  // converted to straight alpha and no longer shows it.
  auto back = decodeImage(ccz.data(), ccz.size(), err, &was);
  ASSERT_TRUE(back) << err;
  EXPECT_TRUE(was);
  EXPECT_FALSE(back->premultiplied);
  // Going back, 60 x 255 / 128 is 119.5 and rounds to 120. Cutting off the fraction would give
  // 119.
  EXPECT_EQ(back->rgba, (std::vector<uint8_t>{200, 100, 50, 255, 120, 60, 0, 128}));
  DecodedImage clear;
  clear.width = clear.height = 1;
  // With alpha 0 there is nothing to divide by, so the colour must come out as 0.
  clear.rgba = {9, 9, 9, 0};
  clear.premultiplied = true;
  unpremultiplyAlpha(clear);
  EXPECT_EQ(clear.rgba, (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(PresentImage, BuiltAssetsReadCleanly) {
  const char* dir = std::getenv("VANTORRA_ASSETS");
  if (!dir || !fs::is_directory(dir)) GTEST_SKIP() << "no compiled assets";
  int sheets = 0, fonts = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    std::string err;
    if (name.ends_with(".plist")) {
      auto bytes = readAll(e.path());
      auto list =
          parseFrameList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), err);
      ASSERT_TRUE(list) << name << ": " << err;
      // The streamed message is evaluated only when the check fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(list->warnings.empty()) << name << ": " << list->warnings.front();
      EXPECT_FALSE(list->frames.empty()) << name;
      ++sheets;
    } else if (name.ends_with(".pvr.ccz") || name.ends_with(".png") || name.ends_with(".jpg")) {
      EXPECT_TRUE(loadImageFile(e.path().string(), err)) << err;
    } else if (name.ends_with(".fnt")) {
      auto bytes = readAll(e.path());
      auto font =
          parseBMFont(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), err);
      ASSERT_TRUE(font) << name << ": " << err;
      EXPECT_TRUE(font->warnings.empty()) << name << ": " << font->warnings.front();
      // Page names are taken relative to the asset directory, where the font itself lies.
      for (const auto& page : font->pages) EXPECT_TRUE(fs::exists(fs::path(dir) / page)) << page;
      ++fonts;
    }
  }
  // Pictures are not counted: a directory holding only those is reported as skipped, though each
  // was loaded.
  if (sheets + fonts == 0) GTEST_SKIP() << "no sheets or fonts built yet";
}
