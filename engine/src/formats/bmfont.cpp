/*
 * Parses the text form of a BMFont description into a BMFontData, line by line. tokenize cuts a
 * line into a tag and key=value views, intOf and safePageName vet the values, and parseBMFont acts
 * on the tag. A fault in a common or page line ends the parse with an error, while a bad char or
 * kerning line costs only that entry. Checks that need the whole file, such as whether a glyph's
 * page exists, run after the loop.
 */
#include "engine/bmfont.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace engine {

const BMFontGlyph* BMFontData::glyph(uint32_t id) const {
  auto it = glyphs.find(id);
  return it == glyphs.end() ? nullptr : &it->second;
}

int BMFontData::kerning(uint32_t first, uint32_t second) const {
  // The pair is packed with first in the high 32 bits, exactly as parseBMFont stores it, so order
  // matters: (65, 86) and (86, 65) are different keys.
  auto it = kernings.find(static_cast<uint64_t>(first) << 32 | second);
  return it == kernings.end() ? 0 : it->second;
}

namespace {

// Page ids run from 0 to 15; the error text in parseBMFont spells that range out and must change
// with this value.
constexpr int kMaxPages = 16;
constexpr long kMaxValue = 65535;
constexpr size_t kMaxGlyphs = 65536;
constexpr size_t kMaxKernings = 1u << 20;

// The views point into the text given to parseBMFont, so a Line must not outlive it and values
// that are kept are copied into strings.
struct Line {
  std::string_view tag;
  std::vector<std::pair<std::string_view, std::string_view>> pairs;

  // The first of repeated keys wins. Null means the key is absent, while "key=" gives an empty
  // view.
  const std::string_view* get(std::string_view key) const {
    for (const auto& kv : pairs)
      if (kv.first == key) return &kv.second;
    return nullptr;
  }
};

// Counting '\r' as blank makes CRLF files read like LF ones, since the line split removes only
// '\n'.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// For example, char id=65 name="A B" gives the tag "char" and the pairs id/65 and name/A B. Quotes
// keep blanks inside a value and there is no escape for a quote.
Line tokenize(std::string_view l) {
  Line line;
  size_t i = 0;
  while (i < l.size() && isBlank(l[i])) ++i;
  size_t b = i;
  while (i < l.size() && !isBlank(l[i])) ++i;
  line.tag = l.substr(b, i - b);
  while (i < l.size()) {
    while (i < l.size() && isBlank(l[i])) ++i;
    size_t kb = i;
    while (i < l.size() && l[i] != '=' && !isBlank(l[i])) ++i;
    std::string_view key = l.substr(kb, i - kb);
    if (i >= l.size() || l[i] != '=') {
      continue;  // a bare word carries nothing
    }
    ++i;
    std::string_view value;
    if (i < l.size() && l[i] == '"') {
      size_t e = l.find('"', i + 1);
      // An unclosed quote takes the rest of the line, and i then stops at the end rather than one
      // past it.
      if (e == std::string_view::npos) e = l.size();
      value = l.substr(i + 1, e - i - 1);
      i = e < l.size() ? e + 1 : e;
    } else {
      size_t vb = i;
      while (i < l.size() && !isBlank(l[i])) ++i;
      value = l.substr(vb, i - vb);
    }
    if (!key.empty()) line.pairs.emplace_back(key, value);
  }
  return line;
}

// An integer value within ±kMaxValue; false when absent or unreadable.
bool intOf(const Line& line, std::string_view key, long& out, long lo = -kMaxValue, long hi = kMaxValue) {
  const std::string_view* v = line.get(key);
  if (!v || v->empty() || v->size() > 20) return false;
  // strtol needs a terminated string, which a view into the text is not; the length test above
  // keeps this copy short.
  std::string s(*v);
  char* end = nullptr;
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  // Comparing end with the full length refuses "12px". out may already be overwritten when this
  // returns false, so callers must test the result before using it.
  return end == s.c_str() + s.size() && errno == 0 && out >= lo && out <= hi;
}

bool safePageName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
  // No ".." path component, in either separator style.
  size_t b = 0;
  // Runs one step past the last character so that the final component is tested too: "a/.." is
  // caught at i == size.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      if (name.substr(b, i - b) == "..") return false;
      b = i + 1;
    }
  }
  // An embedded NUL would cut the name short once it is passed on as a C string.
  return name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<BMFontData> parseBMFont(std::string_view text, std::string& error) {
  error.clear();
  if (text.substr(0, 3) == "BMF") {
    error = "binary BMFont files are not supported, only the text format";
    return std::nullopt;
  }
  BMFontData font;
  bool haveCommon = false;
  size_t lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = text.find('\n', pos);
    if (e == std::string_view::npos) e = text.size();
    std::string_view raw = text.substr(pos, e - pos);
    // For a last line without '\n', pos becomes size + 1, which ends the loop.
    pos = e + 1;
    ++lineNo;
    Line line = tokenize(raw);
    auto warn = [&](const std::string& what) {
      font.warnings.push_back("line " + std::to_string(lineNo) + ": " + what + "; skipped");
    };
    long v = 0;
    if (line.tag == "info") {
      if (const auto* face = line.get("face")) font.face = std::string(*face);
      if (intOf(line, "size", v)) font.size = static_cast<int>(v);
    } else if (line.tag == "common") {
      long lh = 0, base = 0, w = 0, h = 0;
      if (!intOf(line, "lineHeight", lh, 1)) {
        error = "line " + std::to_string(lineNo) + ": common lineHeight missing or not positive";
        return std::nullopt;
      }
      font.lineHeight = static_cast<int>(lh);
      // A missing base falls back to the line height. A scaleW of 0 means the page width is
      // unknown and turns off the bounds check on chars.
      font.base = intOf(line, "base", base, 0) ? static_cast<int>(base) : font.lineHeight;
      font.scaleW = intOf(line, "scaleW", w, 1) ? static_cast<int>(w) : 0;
      font.scaleH = intOf(line, "scaleH", h, 1) ? static_cast<int>(h) : 0;
      haveCommon = true;
    } else if (line.tag == "page") {
      long id = 0;
      const std::string_view* file = line.get("file");
      if (!intOf(line, "id", id, 0, kMaxPages - 1) || !file) {
        error = "line " + std::to_string(lineNo) + ": page without a valid id (0-15) and file";
        return std::nullopt;
      }
      if (!safePageName(*file)) {
        error = "line " + std::to_string(lineNo) + ": page file '" + std::string(*file) +
                "' must be a name beside the font";
        return std::nullopt;
      }
      // Pages may come in any order: id 2 first makes three slots, two of them empty until their
      // own lines fill them. Slots still empty are refused after the loop.
      if (font.pages.size() <= static_cast<size_t>(id)) font.pages.resize(static_cast<size_t>(id) + 1);
      font.pages[static_cast<size_t>(id)] = std::string(*file);
    } else if (line.tag == "char") {
      BMFontGlyph g;
      long id, x, y, w, h, xo, yo, xa, page = 0;
      if (!intOf(line, "id", id, 0, 0x10FFFF) || !intOf(line, "x", x, 0) || !intOf(line, "y", y, 0) ||
          !intOf(line, "width", w, 0) || !intOf(line, "height", h, 0) || !intOf(line, "xoffset", xo) ||
          !intOf(line, "yoffset", yo) || !intOf(line, "xadvance", xa)) {
        warn("char with a missing or out-of-range value");
        continue;
      }
      // Without a page key the glyph stays on page 0, but a key that is present and unreadable
      // drops the char rather than guessing.
      if (line.get("page") && !intOf(line, "page", page, 0, kMaxPages - 1)) {
        warn("char with a bad page");
        continue;
      }
      // With scaleW 256, x=246 and w=10 just fits, while x=250 gives 260 and is skipped. Each term
      // is at most 65535, so the sums cannot overflow.
      if (font.scaleW > 0 && (x + w > font.scaleW || y + h > font.scaleH)) {
        warn("char " + std::to_string(id) + " lies outside its page");
        continue;
      }
      if (font.glyphs.size() >= kMaxGlyphs) {
        warn("too many chars");
        continue;
      }
      g.id = static_cast<uint32_t>(id);
      g.x = static_cast<int>(x);
      g.y = static_cast<int>(y);
      g.width = static_cast<int>(w);
      g.height = static_cast<int>(h);
      g.xoffset = static_cast<int>(xo);
      g.yoffset = static_cast<int>(yo);
      g.xadvance = static_cast<int>(xa);
      g.page = static_cast<int>(page);
      // emplace keeps the first char seen for an id, whereas the assignment for kernings below
      // keeps the last amount for a pair.
      font.glyphs.emplace(g.id, g);
    } else if (line.tag == "kerning") {
      long first, second, amount;
      if (!intOf(line, "first", first, 0, 0x10FFFF) || !intOf(line, "second", second, 0, 0x10FFFF) ||
          !intOf(line, "amount", amount)) {
        warn("kerning with a missing or out-of-range value");
        continue;
      }
      // At the cap further kerning lines are dropped without a warning, including new amounts for
      // pairs already stored.
      if (font.kernings.size() >= kMaxKernings) continue;
      font.kernings[static_cast<uint64_t>(first) << 32 | static_cast<uint64_t>(second)] =
          static_cast<int>(amount);
    }
    // "chars", "kernings" and unknown tags only announce counts or carry nothing we use.
  }
  if (!haveCommon) {
    error = "no common line";
    return std::nullopt;
  }
  if (font.pages.empty()) {
    error = "no page line";
    return std::nullopt;
  }
  for (size_t i = 0; i < font.pages.size(); ++i) {
    if (font.pages[i].empty()) {
      error = "page " + std::to_string(i) + " is not named";
      return std::nullopt;
    }
  }
  // Glyphs read before all pages were known are checked now.
  for (auto it = font.glyphs.begin(); it != font.glyphs.end();) {
    if (static_cast<size_t>(it->second.page) >= font.pages.size()) {
      font.warnings.push_back("char " + std::to_string(it->first) + " names a missing page; skipped");
      // erase returns the next iterator, so the loop must not advance again in this branch.
      it = font.glyphs.erase(it);
    } else {
      ++it;
    }
  }
  return font;
}

}  // namespace engine
