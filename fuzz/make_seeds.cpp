// Writes the seed corpora of the fuzz targets: a few well-formed files of each format, so that
// the short fuzz runs start from inputs that reach deep into the readers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/pvr_image.h"

namespace fs = std::filesystem;

namespace {

// Opens in binary mode so no platform rewrites line ends, and replaces a file already there. The
// temporary stream closes at the end of the statement. The folder must exist, since ofstream makes
// none.
void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
void write(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The first frame's numbers agree with each other: the 30x40 picture sits at (2,6) in a 32x48
// source, so its centre is (17,26) against (16,24), which gives the offset {1,-2} with y pointing
// up. The second frame is rotated, and the texture name carries an XML escape.
const char* kFrameListV2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>red0001.png</key>
    <dict>
      <key>frame</key><string>{{2,2},{30,40}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{2,6},{30,40}}</string>
      <key>sourceSize</key><string>{32,48}</string>
    </dict>
    <key>turned.png</key>
    <dict>
      <key>frame</key><string>{{34,2},{20,10}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{0,0},{20,10}}</string>
      <key>sourceSize</key><string>{20,10}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>size</key><string>{64,64}</string>
    <key>textureFileName</key><string>red &amp; blue.pvr.ccz</string>
  </dict>
</dict>
</plist>
)";

// Format 3 uses other key names, and this seed has no XML header. Trimming a 9 wide source to 8
// leaves a half-pixel offset, so a fraction appears inside a brace string.
const char* kFrameListV3 = R"(<plist><dict><key>frames</key><dict>
<key>a.png</key><dict><key>textureRect</key><string>{{0,0},{8,8}}</string>
<key>spriteOffset</key><string>{0.5,0}</string><key>spriteSourceSize</key><string>{9,8}</string>
<key>textureRotated</key><false/><key>aliases</key><array/></dict></dict>
<key>metadata</key><dict><key>format</key><integer>3</integer><key>size</key><string>{8,8}</string></dict>
</dict></plist>)";

// Format 0 spells each number out under its own key, mixing real and integer, and its metadata
// gives no size.
const char* kFrameListV0 = R"(<plist><dict><key>frames</key><dict><key>b.png</key><dict>
<key>x</key><integer>1</integer><key>y</key><integer>1</integer><key>width</key><real>4</real>
<key>height</key><integer>4</integer><key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>
<key>originalWidth</key><integer>4</integer><key>originalHeight</key><integer>4</integer></dict></dict>
<key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict></plist>)";

// The counts match the lines that follow, and the kerning pair names two listed characters. The
// space has an empty picture but still advances by 5, and 1046 lies outside ASCII.
const char* kFont =
    R"(info face="Test Sans" size=16 bold=0 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=18 base=14 scaleW=64 scaleH=64 pages=1 packed=0
page id=0 file="test_0.png"
chars count=3
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
char id=65 x=1 y=1 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15
char id=1046 x=10 y=1 width=10 height=12 xoffset=-1 yoffset=2 xadvance=10 page=0 chnl=15
kernings count=1
kerning first=65 second=1046 amount=-1
)";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  fs::path root = argv[1];
  // Makes missing parents too and accepts folders that exist, so a second run into the same DIR
  // works.
  for (const char* d : {"plist", "pvr_ccz", "bmfont"}) fs::create_directories(root / d);
  write(root / "plist" / "v2.plist", std::string(kFrameListV2));
  write(root / "plist" / "v3.plist", std::string(kFrameListV3));
  write(root / "plist" / "v0.plist", std::string(kFrameListV0));
  write(root / "bmfont" / "font.fnt", std::string(kFont));

  engine::DecodedImage img;
  img.width = 3;
  img.height = 2;
  // With every alpha at 255, premultiplied and straight colours are the same bytes.
  img.premultiplied = true;
  // Six pixels of four bytes fill the 24 bytes a 3x2 image needs; red peaks at 5 * 40 = 200,
  // within a byte.
  for (int i = 0; i < img.width * img.height; ++i) {
    img.rgba.insert(img.rgba.end(), {static_cast<uint8_t>(i * 40), 10, 200, 255});
  }
  auto pvr = engine::encodePvr(img);
  write(root / "pvr_ccz" / "plain.pvr", pvr);
  // The same PVR bytes as plain.pvr, now inside the compressed container.
  write(root / "pvr_ccz" / "tiny.pvr.ccz", engine::deflateCcz(pvr));
  return 0;
}
