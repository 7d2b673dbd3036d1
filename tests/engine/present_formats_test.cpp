// The readers of sheet, texture and font files: good files give exact values, bad ones a reason.
#include <gtest/gtest.h>

#include <string>

#include "engine/bmfont.h"
#include "engine/frame_list.h"
#include "engine/plist.h"
#include "engine/pvr_image.h"

using namespace engine;

namespace {

// Wraps frame entries in a complete plist. With an empty meta the metadata key is left out
// altogether, not written as an empty dict, which lets a test reach the reader's defaults for a
// file without metadata.
std::string frameList(const std::string& frames, const std::string& meta = "") {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE plist>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
         frames + "</dict>" + (meta.empty() ? "" : "<key>metadata</key><dict>" + meta + "</dict>") +
         "</dict></plist>";
}

// The body goes in as raw XML with nothing escaped or checked, so a test can leave out keys or
// give them the wrong type.
std::string frame2(const std::string& name, const std::string& body) {
  return "<key>" + name + "</key><dict>" + body + "</dict>";
}

}  // namespace

TEST(PresentPlist, ReadsNestedValuesAndEntities) {
  std::string err;
  // Covers named entities and both numeric forms: &#1046; is decimal for U+0416, which is D0 96 in
  // UTF-8, and &#x41; is hexadecimal for the letter A.
  auto v = parsePlist(
      "<plist><dict><key>a &amp; b</key><string>&lt;x&gt; &#1046;&#x41;</string>"
      "<key>n</key><integer> -12 </integer><key>r</key><real>2.5</real>"
      "<key>t</key><true/><key>list</key><array><false/><string/></array>"
      "<!-- comment --><key>cdata</key><string><![CDATA[<raw>]]></string></dict></plist>",
      err);
  ASSERT_TRUE(v) << err;
  ASSERT_TRUE(v->find("a & b"));
  // The literal is split before the A because A is a hexadecimal digit: written together, \x96A
  // would be read as one escape.
  EXPECT_EQ(v->find("a & b")->string(),
            "<x> \xD0\x96"
            "A");
  // The blanks around -12 in the document are not part of the number, whereas the 12x of the next
  // test is refused for its trailing letter.
  EXPECT_EQ(v->find("n")->number(), -12);
  EXPECT_EQ(v->find("r")->number(), 2.5);
  EXPECT_TRUE(v->find("t")->boolean());
  ASSERT_EQ(v->find("list")->array().size(), 2u);
  EXPECT_FALSE(v->find("list")->array()[0].boolean());
  EXPECT_EQ(v->find("cdata")->string(), "<raw>");
  // An absent key gives a null pointer rather than an empty value, so a caller has to check the
  // result before using it.
  EXPECT_EQ(v->find("missing"), nullptr);
}

TEST(PresentPlist, RefusesBrokenDocumentsWithAReason) {
  const char* cases[] = {
      "",
      "<plist><dict><key>a</key><string>x</string>",                // truncated
      "<plist><dict><key>a</key><string>x</strin></dict></plist>",  // mismatched end tag
      "<plist><dict><string>x</string></dict></plist>",             // value without key
      "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",
      "<plist><dict><key>a</key><string>&bogus;</string></dict></plist>",
      "<plist><dict><key>a</key><string>&#0;</string></dict></plist>",
      "<plist><dict><key>a</key><blob/></dict></plist>",
      "<plist><dict/></plist> trailing",
      "<!-- never closed",
  };
  for (const char* c : cases) {
    // Each case starts with a fresh string, so a reason left by the case before cannot satisfy the
    // check that this one gave its own.
    std::string err;
    EXPECT_FALSE(parsePlist(c, err)) << c;
    EXPECT_FALSE(err.empty()) << c;
  }
  // Deep nesting is refused rather than recursing without bound.
  std::string deep = "<plist>";
  for (int i = 0; i < 200; ++i) deep += "<array>";
  std::string err;
  // The arrays are also never closed, so a refusal alone would prove little; the word "deep" in
  // the reason shows that the depth limit stopped the parser and not the missing end tags.
  EXPECT_FALSE(parsePlist(deep, err));
  EXPECT_NE(err.find("deep"), std::string::npos) << err;
}

TEST(PresentFrameList, BraceNumbers) {
  float v[4] = {};
  // The four numbers come out flat in reading order: {{1,2},{30,40}} fills v with 1, 2, 30, 40,
  // which is x, y, width, height for a frame rectangle.
  EXPECT_TRUE(parseBraceNumbers("{{1,2},{30,40}}", 4, v));
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[3], 40);
  EXPECT_TRUE(parseBraceNumbers(" { 1.5 , -2 } ", 2, v));
  EXPECT_EQ(v[0], 1.5f);
  EXPECT_EQ(v[1], -2);
  for (const char* bad :
       {"{1,2", "{{1,2},{3}}", "{1,2,3}", "1,2", "{a,b}", "{nan,1}", "{{1,2},{3,4}}}", "{inf,1}"})
    EXPECT_FALSE(parseBraceNumbers(bad, 2, v) && parseBraceNumbers(bad, 4, v)) << bad;
  // The count asked for must match exactly. Neither the first two of four numbers nor two numbers
  // where four are wanted will do.
  EXPECT_FALSE(parseBraceNumbers("{{1,2},{3,4}}", 2, v));
  EXPECT_FALSE(parseBraceNumbers("{1,2}", 4, v));
}

TEST(PresentFrameList, TrimmedRotatedAndDefaultedFrames) {
  // The three entries go from fully described to bare: the first has every key of this format, the
  // second only a rectangle and the rotation, the third only a rectangle. What the last two leave
  // out must be defaulted without a warning.
  std::string xml = frameList(
      frame2("red0001.png",
             "<key>frame</key><string>{{2,2},{30,40}}</string><key>offset</key><string>{1,-2}</string>"
             "<key>rotated</key><false/><key>sourceColorRect</key><string>{{2,6},{30,40}}</string>"
             "<key>sourceSize</key><string>{32,48}</string>") +
          frame2("turned.png", "<key>frame</key><string>{{34,2},{20,10}}</string><key>rotated</key><true/>") +
          frame2("bare.png", "<key>frame</key><string>{{0,50},{5,6}}</string>"),
      "<key>format</key><integer>2</integer><key>size</key><string>{64,64}</string>"
      "<key>textureFileName</key><string>red.pvr.ccz</string>");
  std::string err;
  auto list = parseFrameList(xml, err);
  ASSERT_TRUE(list) << err;
  EXPECT_TRUE(list->warnings.empty());
  EXPECT_EQ(list->textureFileName, "red.pvr.ccz");
  EXPECT_EQ(list->textureWidth, 64);
  ASSERT_EQ(list->frames.size(), 3u);
  // Frames are looked up by index from here on, which relies on the reader keeping them in
  // document order.
  const auto& red = list->frames[0];
  EXPECT_EQ(red.name, "red0001.png");
  EXPECT_EQ(red.x, 2);
  EXPECT_EQ(red.width, 30);
  EXPECT_EQ(red.offsetX, 1);
  // The offset keeps the sign it has in the file; the reader does not flip the y axis.
  EXPECT_EQ(red.offsetY, -2);
  EXPECT_EQ(red.sourceWidth, 32);
  EXPECT_EQ(red.sourceHeight, 48);
  EXPECT_FALSE(red.rotated);
  // This frame's rectangle is {{34,2},{20,10}}, and the default source width checked next is the
  // 20 as listed: rotation does not swap the sides.
  EXPECT_TRUE(list->frames[1].rotated);
  EXPECT_EQ(list->frames[1].sourceWidth, 20);  // missing sourceSize: the frame's own size
  EXPECT_EQ(list->frames[2].offsetX, 0);
  EXPECT_EQ(list->frames[2].sourceHeight, 6);
}

TEST(PresentFrameList, OtherFormatsAndMissingMetadata) {
  std::string err;
  // Format 3 carries the same facts under other keys: textureRect, spriteOffset, spriteSourceSize
  // and textureRotated. The results must land in the same fields as for format 2, so code using
  // the list need not care which format it came from.
  auto v3 = parseFrameList(
      frameList(frame2("a.png",
                       "<key>textureRect</key><string>{{1,1},{8,8}}</string><key>spriteOffset</key>"
                       "<string>{0.5,0}</string><key>spriteSourceSize</key><string>{9,8}</string>"
                       "<key>textureRotated</key><true/><key>aliases</key><array/>"),
                "<key>format</key><integer>3</integer>"),
      err);
  ASSERT_TRUE(v3) << err;
  ASSERT_EQ(v3->frames.size(), 1u);
  EXPECT_TRUE(v3->frames[0].rotated);
  EXPECT_EQ(v3->frames[0].offsetX, 0.5f);
  EXPECT_EQ(v3->frames[0].sourceWidth, 9);

  // Format 0 has no brace strings; each number has its own key. The width is given as a real and
  // the rest as integers, and both kinds must be accepted.
  auto v0 = parseFrameList(
      frameList(frame2("b.png",
                       "<key>x</key><integer>3</integer><key>y</key><integer>4</integer><key>width</key>"
                       "<real>5</real><key>height</key><integer>6</integer><key>originalWidth</key>"
                       "<integer>7</integer><key>originalHeight</key><integer>8</integer>"),
                "<key>format</key><integer>0</integer>"),
      err);
  ASSERT_TRUE(v0) << err;
  ASSERT_EQ(v0->frames.size(), 1u);
  EXPECT_EQ(v0->frames[0].y, 4);
  EXPECT_EQ(v0->frames[0].sourceHeight, 8);

  // Without metadata the file is read as format 2, and the texture's name stays empty and its
  // width 0, meaning not known. With no size given there is nothing to hold the frames against.
  auto none =
      parseFrameList(frameList(frame2("c.png", "<key>frame</key><string>{{0,0},{1,1}}</string>")), err);
  ASSERT_TRUE(none) << err;
  EXPECT_EQ(none->format, 2);
  EXPECT_TRUE(none->textureFileName.empty());
  EXPECT_EQ(none->textureWidth, 0);
}

TEST(PresentFrameList, BadFramesAreSkippedWithAWarning) {
  // Nine entries, of which two survive, leaving seven warnings. Against the 64 x 64 texture,
  // outside.png ends at 60 + 8 = 68 and is dropped, while rotout.png covers 8 x 2 once turned and
  // ends at 60 + 2 = 62. smallsrc.png claims a 2 x 2 source for a 4 x 4 frame, and badrot.png
  // gives its rotation as a string instead of a boolean.
  std::string xml = frameList(
      frame2("ok.png", "<key>frame</key><string>{{0,0},{4,4}}</string>") +
          frame2("norect.png", "<key>offset</key><string>{0,0}</string>") +
          frame2("garbled.png", "<key>frame</key><string>{{0,0},{4}}</string>") +
          frame2("negative.png", "<key>frame</key><string>{{0,0},{-4,4}}</string>") +
          frame2("outside.png", "<key>frame</key><string>{{60,0},{8,4}}</string>") +
          frame2("rotout.png", "<key>frame</key><string>{{0,60},{2,8}}</string><key>rotated</key><true/>") +
          frame2(
              "smallsrc.png",
              "<key>frame</key><string>{{0,0},{4,4}}</string><key>sourceSize</key><string>{2,2}</string>") +
          frame2("badrot.png",
                 "<key>frame</key><string>{{0,0},{4,4}}</string><key>rotated</key><string>yes</string>") +
          "<key>notadict.png</key><string>x</string>",
      "<key>size</key><string>{64,64}</string>");
  std::string err;
  auto list = parseFrameList(xml, err);
  ASSERT_TRUE(list) << err;
  ASSERT_EQ(list->frames.size(), 2u);
  EXPECT_EQ(list->frames[0].name, "ok.png");
  EXPECT_EQ(list->frames[1].name, "rotout.png");  // rotated: 8 wide, 2 tall at y 60 fits
  EXPECT_EQ(list->warnings.size(), 7u);
  // One bad frame costs only itself: the list still loads, and each warning has to say that the
  // frame was skipped.
  for (const auto& w : list->warnings) EXPECT_NE(w.find("skipped"), std::string::npos) << w;
}

TEST(PresentFrameList, RefusesFilesThatAreNoFrameList) {
  std::string err;
  // The document is a valid plist, but its root is an array where a frame list needs a dict.
  // Unlike a bad frame, a fault at this level refuses the whole file.
  EXPECT_FALSE(parseFrameList("<plist><array/></plist>", err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(parseFrameList("<plist><dict><key>metadata</key><dict/></dict></plist>", err));
  EXPECT_NE(err.find("frames"), std::string::npos);
  EXPECT_FALSE(parseFrameList(frameList("", "<key>format</key><integer>9</integer>"), err));
  EXPECT_NE(err.find("format"), std::string::npos);
}

namespace {

// Pixel i is {i, 3i, 7, 200}, so pixel 4 is {4, 12, 7, 200}. For the small sizes used here every
// pixel differs, and swapped channels, rows or columns show up in a comparison. The image is
// marked premultiplied, so a test wanting straight alpha has to clear the flag.
DecodedImage smallImage(int w, int h) {
  DecodedImage img;
  img.width = w;
  img.height = h;
  img.premultiplied = true;
  for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {uint8_t(i), uint8_t(i * 3), 7, 200});
  return img;
}

}  // namespace

TEST(PresentPvrCcz, RoundTripKeepsPixelsAndPremultipliedFlag) {
  DecodedImage img = smallImage(5, 3);
  std::string err;
  // Both temporaries live until the end of the full expression, so the pointer stays valid during
  // the call. The size comes from a second encoding, which relies on equal input giving output of
  // equal length.
  auto back = decodePvrCcz(deflateCcz(encodePvr(img)).data(), deflateCcz(encodePvr(img)).size(), err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_TRUE(back->premultiplied);
  EXPECT_EQ(back->rgba, img.rgba);
  // The flag is cleared and the image encoded again, because the first half alone would also pass
  // if the decoder reported premultiplied for everything.
  img.premultiplied = false;
  auto plain = encodePvr(img);
  auto bare = decodePvrCcz(plain.data(), plain.size(), err);  // a bare .pvr is recognised too
  ASSERT_TRUE(bare) << err;
  EXPECT_FALSE(bare->premultiplied);
}

// Cuts the compressed file at every length from 0 up to one byte short, so each header field and
// each point of the stream is once the place where the data ends. The uncompressed form is sampled
// at every seventh length.
TEST(PresentPvrCcz, EveryTruncationIsRefused) {
  auto ccz = deflateCcz(encodePvr(smallImage(4, 4)));
  for (size_t n = 0; n < ccz.size(); ++n) {
    std::string err;
    EXPECT_FALSE(decodePvrCcz(ccz.data(), n, err)) << n;
    EXPECT_FALSE(err.empty()) << n;
  }
  auto pvr = encodePvr(smallImage(4, 4));
  for (size_t n = 0; n < pvr.size(); n += 7) {
    std::string err;
    EXPECT_FALSE(decodePvr(pvr.data(), n, err)) << n;
  }
}

TEST(PresentPvrCcz, HostileHeadersAreRefusedBeforeAllocating) {
  auto good = deflateCcz(encodePvr(smallImage(4, 4)));
  struct Case {
    const char* what;
    // Offset of the first byte to overwrite. The file keeps its length, so a refusal comes from
    // the changed bytes and not from a truncation.
    size_t at;
    std::vector<uint8_t> bytes;
  };
  // Offsets into the 16-byte CCZ header: signature at 0, compression type at 4 and the unpacked
  // length at 12, the numbers big-endian. The first case thus announces 0x7FFFFFFF bytes, about 2
  // GB, and the second raises the lowest length byte so that the stream yields one byte less than
  // announced. Offset 17 is already inside the compressed stream.
  const Case cases[] = {
      {"huge announced length", 12, {0x7F, 0xFF, 0xFF, 0xFF}},
      {"length off by one", 15, {static_cast<uint8_t>(good[15] + 1)}},
      {"bzip2 compression", 4, {0, 1}},
      {"encrypted", 3, {'p'}},
      {"corrupt stream", 17, {0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    auto bad = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<long>(c.at));
    std::string err;
    EXPECT_FALSE(decodePvrCcz(bad.data(), bad.size(), err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
  auto pvr = encodePvr(smallImage(4, 4));
  struct PvrCase {
    const char* what;
    size_t at;
    uint32_t value;
  };
  // Offsets into the PVR version 3 header: pixel format at 8, height at 24, width at 28, face
  // count at 40, metadata size at 48. A width of 4096 is the subtler size case: 4096 x 4 pixels
  // need 65536 bytes, while the file holds 4 x 4 x 4 = 64 bytes of pixels.
  const PvrCase pvrCases[] = {
      {"width too large", 28, 100000},     {"zero height", 24, 0}, {"not RGBA8888", 8, 0x12345678},
      {"metadata past the end", 48, 1000}, {"cube map", 40, 6},    {"bad magic", 0, 0x21525650},
      {"size beyond the data", 28, 4096},
  };
  for (const auto& c : pvrCases) {
    auto bad = pvr;
    // Writes the value lowest byte first, as PVR stores it: 4096 becomes 00 10 00 00.
    for (int i = 0; i < 4; ++i) bad[c.at + static_cast<size_t>(i)] = static_cast<uint8_t>(c.value >> (8 * i));
    std::string err;
    EXPECT_FALSE(decodePvr(bad.data(), bad.size(), err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
}

namespace {
// Five char lines follow a count of 4, so the reader must not treat the count as binding. The
// space has no width or height, yet counts as a good glyph, as the test allows just two warnings.
// The fourth char line leaves out chnl, and one line ends in CR LF.
const char* kFont =
    "info face=\"Test Sans\" size=16 bold=0 padding=0,0,0,0\n"
    "common lineHeight=18 base=14 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"test 0.png\"\n"
    "chars count=4\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
    "char id=65 x=1 y=1 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15\n"
    "char id=1046 x=10 y=1 width=10 height=12 xoffset=-1 yoffset=2 xadvance=10 page=0 chnl=15\r\n"
    "char id=66 x=60 y=60 width=10 height=12 xoffset=0 yoffset=0 xadvance=10 page=0\n"
    "char id=67 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n"
    "kernings count=1\n"
    "kerning first=65 second=1046 amount=-1\n";
}

TEST(PresentBMFont, ReadsGlyphsPagesAndKerning) {
  std::string err;
  auto font = parseBMFont(kFont, err);
  ASSERT_TRUE(font) << err;
  EXPECT_EQ(font->face, "Test Sans");
  EXPECT_EQ(font->lineHeight, 18);
  EXPECT_EQ(font->base, 14);
  ASSERT_EQ(font->pages.size(), 1u);
  // The quoted name contains a blank, so a line cannot simply be split at blanks.
  EXPECT_EQ(font->pages[0], "test 0.png");
  ASSERT_TRUE(font->glyph(1046));  // a Cyrillic letter, Ж
  EXPECT_EQ(font->glyph(1046)->xoffset, -1);
  EXPECT_EQ(font->glyph(1046)->xadvance, 10);  // the CR of a Windows line end is ignored
  // Kerning belongs to an ordered pair. The reversed pair is not listed, and an unlisted pair
  // gives 0 rather than an error.
  EXPECT_EQ(font->kerning(65, 1046), -1);
  EXPECT_EQ(font->kerning(1046, 65), 0);
  // B lies outside the 64 × 64 page, C names page 3: both skipped with a warning.
  EXPECT_FALSE(font->glyph(66));
  EXPECT_FALSE(font->glyph(67));
  EXPECT_EQ(font->warnings.size(), 2u);
}

TEST(PresentBMFont, RefusesUnusableFonts) {
  // Unlike a bad glyph, these faults refuse the whole font, since text cannot be laid out without
  // a line height or drawn without a page. Page names come from the file itself, so those that
  // would lead out of the font's own directory are refused as well.
  const char* cases[] = {
      "",
      "BMF\3binary",
      "info face=x\npage id=0 file=\"a.png\"\n",                      // no common
      "common lineHeight=0 base=1\npage id=0 file=\"a.png\"\n",       // no line height
      "common lineHeight=10\n",                                       // no page
      "common lineHeight=10\npage id=0 file=\"../../etc/passwd\"\n",  // climbs out
      "common lineHeight=10\npage id=0 file=\"/abs/a.png\"\n",        // absolute
      "common lineHeight=10\npage id=1 file=\"b.png\"\n",             // page 0 unnamed
      "common lineHeight=10\npage id=99 file=\"b.png\"\n",            // id out of range
  };
  for (const char* c : cases) {
    std::string err;
    EXPECT_FALSE(parseBMFont(c, err)) << c;
    EXPECT_FALSE(err.empty()) << c;
  }
}
