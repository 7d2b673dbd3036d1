// Sheets and fonts made by the compiler, read back by the engine's own readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "builder.h"
#include "engine/bmfont.h"
#include "engine/frame_list.h"
#include "engine/pvr_image.h"
#include "generated_sheet.h"
#include "read_text.h"
#include "svg_raster.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using namespace assets;

TEST(RoundTrip, AGeneratedSheetLoadsThroughTheEngineReaders) {
  // Source and output both lie under this folder, so the single remove_all at the end clears the
  // whole test.
  const fs::path base = scratchDir("roundtrip-sheet");
  // Maps each picture's stem to its SVG text. The same text is rasterized again below to give the
  // pixels the texture has to show.
  std::map<std::string, std::string> sources = writeGeneratedSheet(base / "src");

  BuildOptions opt;
  opt.roots = {(base / "src").string()};
  opt.outDir = (base / "out").string();
  opt.progress = false;
  BuildReport report = runBuild(opt);
  // The streamed message is evaluated only when the assertion fails, so errors[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(report.errors.empty()) << report.errors[0];

  std::string error;
  std::optional<engine::FrameList> list = engine::parseFrameList(readText(base / "out/rt.plist"), error);
  ASSERT_TRUE(list) << error;
  EXPECT_TRUE(list->warnings.empty()) << list->warnings[0];
  EXPECT_EQ(list->textureFileName, "rt.pvr.ccz");
  std::string tex = readText(base / "out/rt.pvr.ccz");
  std::optional<engine::DecodedImage> page =
      engine::decodePvrCcz(reinterpret_cast<const uint8_t*>(tex.data()), tex.size(), error);
  ASSERT_TRUE(page) << error;
  EXPECT_FALSE(page->premultiplied);  // stored as the engine draws it
  EXPECT_EQ(list->textureWidth, page->width);
  EXPECT_EQ(list->textureHeight, page->height);
  ASSERT_EQ(list->frames.size(), sources.size());

  int trimmed = 0;
  for (const engine::FrameListEntry& f : list->frames) {
    // Drops the last four characters, a dot and a three-letter extension, to get back the key of
    // the sources map.
    std::string stem = f.name.substr(0, f.name.size() - 4);
    ASSERT_TRUE(sources.count(stem)) << f.name;
    Image src;
    ASSERT_TRUE(rasterizeSvgData(sources[stem], src, error)) << error;
    unpremultiply(src);  // the texture holds straight alpha
    EXPECT_FALSE(f.rotated);
    EXPECT_EQ(f.sourceWidth, src.width);
    EXPECT_EQ(f.sourceHeight, src.height);
    // Where the trimmed pixels sat in the source, from the offset as a sprite would place them.
    double left = f.sourceWidth / 2.0 + f.offsetX - f.width / 2.0;
    // The offset has y pointing up while rows count down, so it is added for x and subtracted for
    // y. A 20x10 part at (10,6) of a 64x48 source has the offset (-12,13): left is 32 - 12 - 10 =
    // 10 and top is 24 - 13 - 5 = 6.
    double top = f.sourceHeight / 2.0 - f.offsetY - f.height / 2.0;
    // When source and kept sizes differ by an odd number, the offset ends in .5 and the halves
    // must cancel out. The cast to int below would otherwise round a misplaced frame into a
    // plausible one.
    ASSERT_EQ(left, std::floor(left)) << f.name;
    ASSERT_EQ(top, std::floor(top)) << f.name;
    int sx0 = static_cast<int>(left), sy0 = static_cast<int>(top);
    if (f.width < f.sourceWidth || f.height < f.sourceHeight) ++trimmed;
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x) {
        const std::uint8_t* s = src.at(x, y);
        bool inside = x >= sx0 && y >= sy0 && x < sx0 + f.width && y < sy0 + f.height;
        if (!inside) {
          // Only alpha 0 may be cut off; a pixel with alpha 1 already fails here.
          ASSERT_EQ(s[3], 0) << f.name << ": trimmed away a visible pixel at " << x << "," << y;
          continue;
        }
        // Frame and source are walked in the same direction, which holds only for frames that are
        // not rotated.
        const uint8_t* t =
            &page->rgba[(static_cast<size_t>(f.y + y - sy0) * page->width + f.x + x - sx0) * 4];
        ASSERT_EQ(0, std::memcmp(s, t, 4)) << f.name << " at " << x << "," << y;
      }
  }
  // Proves that the check on trimmed pixels had frames to work on.
  EXPECT_EQ(trimmed, 4);
  fs::remove_all(base);
}

TEST(RoundTrip, ABakedFontLoadsThroughTheEngineReader) {
  // The extra level lets the parent, and with it the whole scratch folder, be removed at the end.
  const fs::path out = scratchDir("roundtrip-font") / "out";
  BuildOptions opt;
  opt.roots = {VANTORRA_ASSET_FIXTURES};
  opt.outDir = out.string();
  opt.progress = false;
  ASSERT_TRUE(runBuild(opt).errors.empty());
  std::string error;
  std::optional<engine::BMFontData> font = engine::parseBMFont(readText(out / "tiny20.fnt"), error);
  ASSERT_TRUE(font) << error;
  EXPECT_TRUE(font->warnings.empty()) << font->warnings[0];
  EXPECT_EQ(font->size, 20);
  ASSERT_EQ(font->pages.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(out / font->pages[0]));
  // Space, A-Z and the Cyrillic capitals; the CJK ideograph the TTF lacks is absent.
  EXPECT_EQ(font->glyphs.size(), 1u + 26 + 32);
  // 0x416 is one of the 59 expected glyphs, a Cyrillic capital; 0x4E00 is the missing ideograph,
  // which must give null and no substitute.
  ASSERT_NE(font->glyph(0x416), nullptr);
  EXPECT_EQ(font->glyph(0x4E00), nullptr);
  EXPECT_GT(font->glyph('W')->xadvance, font->glyph('I')->xadvance);
  fs::remove_all(out.parent_path());
}
