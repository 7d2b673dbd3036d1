/*
 * Turns named pictures into one texture page plus the plist that describes it. packSheet orders
 * the frames by name, measures the opaque part of each, has packOnePage place the padded cells and
 * then copies the pixels across. The trims, the sizes and the returned places run parallel to the
 * sorted frames, so one index means the same frame in all of them. framePlistXml only formats what
 * packSheet stored and computes no geometry itself.
 */
#include "sheet_packer.h"

#include <algorithm>
#include <cstdio>

#include "max_rects.h"

namespace assets {

namespace {

// %g drops trailing zeros, so an offset of 3.0 is written as 3 and -1.5 stays -1.5.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string rectText(const Rect& r) {
  return "{{" + std::to_string(r.x) + "," + std::to_string(r.y) + "},{" + std::to_string(r.w) + "," +
         std::to_string(r.h) + "}}";
}

}  // namespace

std::string xmlEscape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    // Everything is replaced in a single pass over the input, so the ampersand that begins an
    // inserted entity is not escaped a second time.
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool packSheet(std::vector<SheetFrame> frames, PackedSheet& out, std::string& error, int maxSide) {
  std::sort(frames.begin(), frames.end(),
            [](const SheetFrame& a, const SheetFrame& b) { return a.name < b.name; });
  // Sorting has put equal names side by side, so comparing neighbours finds every repeat.
  for (size_t i = 1; i < frames.size(); ++i) {
    if (frames[i].name == frames[i - 1].name) {
      error = "frame \"" + frames[i].name + "\" comes from two sources";
      return false;
    }
  }
  std::vector<Rect> trims(frames.size());
  std::vector<PackSize> sizes(frames.size());
  long long area = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    trims[i] = opaqueBounds(frames[i].image);
    // The padding counts on both sides: with 2 pixels, a 10x6 trim asks for a 14x10 cell.
    sizes[i] = {trims[i].w + 2 * kFramePadding, trims[i].h + 2 * kFramePadding};
    // Widened before the multiplication so that large sheets cannot overflow int; the sum serves
    // only the error text.
    area += static_cast<long long>(sizes[i].w) * sizes[i].h;
  }
  PackedPage page = packOnePage(sizes, maxSide);
  if (!page.ok) {
    error = "the frames need " + std::to_string(area) + " px² (padding included), more than one " +
            std::to_string(maxSide) + "x" + std::to_string(maxSide) +
            " page holds; move some into another sheet";
    return false;
  }
  // The output is first touched here, so a failed call leaves the caller's sheet as it was.
  out.page = Image(page.width, page.height);
  out.frames.clear();
  for (size_t i = 0; i < frames.size(); ++i) {
    const Rect& t = trims[i];
    const Rect& cell = page.places[i];
    PlacedFrame pf;
    pf.name = frames[i].name;
    // The stored rectangle leaves the padding out: a cell at (100,50) gives a frame at (102,52).
    pf.frame = {cell.x + kFramePadding, cell.y + kFramePadding, t.w, t.h};
    pf.colorRect = t;
    pf.sourceW = frames[i].image.width;
    pf.sourceH = frames[i].image.height;
    // Example: a 100x80 source trimmed to x 10, y 10, 40x20 has its trim centre at (30,20), so the
    // offset is 30 - 50 = -20 across and 40 - 20 = 20 up. An odd size gives halves, hence the
    // doubles.
    pf.offsetX = (t.x + t.w / 2.0) - pf.sourceW / 2.0;
    pf.offsetY = pf.sourceH / 2.0 - (t.y + t.h / 2.0);
    blitExtruded(frames[i].image, t, out.page, pf.frame.x, pf.frame.y, kFramePadding);
    out.frames.push_back(std::move(pf));
  }
  return true;
}

std::string framePlistXml(const PackedSheet& sheet, const std::string& textureFile) {
  std::string x;
  x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  x += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
  x += "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
  for (const PlacedFrame& f : sheet.frames) {
    x += "\t\t<key>" + xmlEscape(f.name) + "</key>\n\t\t<dict>\n";
    x += "\t\t\t<key>frame</key>\n\t\t\t<string>" + rectText(f.frame) + "</string>\n";
    x += "\t\t\t<key>offset</key>\n\t\t\t<string>{" + num(f.offsetX) + "," + num(f.offsetY) + "}</string>\n";
    x += "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n";
    x += "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>" + rectText(f.colorRect) + "</string>\n";
    x += "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" + std::to_string(f.sourceW) + "," +
         std::to_string(f.sourceH) + "}</string>\n";
    x += "\t\t</dict>\n";
  }
  x += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n";
  x += "\t\t<key>format</key>\n\t\t<integer>2</integer>\n";
  x += "\t\t<key>realTextureFileName</key>\n\t\t<string>" + xmlEscape(textureFile) + "</string>\n";
  x += "\t\t<key>size</key>\n\t\t<string>{" + std::to_string(sheet.page.width) + "," +
       std::to_string(sheet.page.height) + "}</string>\n";
  x += "\t\t<key>textureFileName</key>\n\t\t<string>" + xmlEscape(textureFile) + "</string>\n";
  x += "\t</dict>\n</dict>\n</plist>\n";
  return x;
}

}  // namespace assets
