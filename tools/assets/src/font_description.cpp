/*
 * Turns the two small text formats behind a baked font into checked values. Both parsers read line
 * by line, drop comments and blank lines, and stop at the first fault with its line number in the
 * error. The description parser stores only the name of the glyph set, so the code points have to
 * be filled in separately from the glyph set parser's result. Colours and bounded integers go
 * through shared helpers that report failure by returning false.
 */
#include "font_description.h"

#include <algorithm>
#include <sstream>

#include "text_file.h"

namespace assets {

namespace {

std::string stripComment(const std::string& line) {
  size_t hash = line.find('#');
  // A colour value starts with '#', so only a '#' at the start of the line or after a blank
  // followed by a blank begins a comment.
  while (hash != std::string::npos) {
    bool atStart = trim(line.substr(0, hash)).empty();
    bool spaced = hash > 0 && (line[hash - 1] == ' ' || line[hash - 1] == '\t') &&
                  (hash + 1 >= line.size() || line[hash + 1] == ' ');
    // In "colour = #3fa9e8 # fill" the first '#' is followed by '3' and is kept; the second has a
    // blank on both sides, so the text is cut there.
    if (atStart || spaced) return line.substr(0, hash);
    hash = line.find('#', hash + 1);
  }
  return line;
}

// Accepts a decimal number only if it fills the whole string and lies in [lo, hi]. std::stol
// throws on text without digits and on overflow, and the catch turns both into false; `out` is
// written only on success.
bool parseInt(const std::string& s, int lo, int hi, int& out) {
  try {
    size_t used = 0;
    long v = std::stol(s, &used, 10);
    if (used != s.size() || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool parseColour(const std::string& text, Rgba& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // With every character after '#' known to be a hex digit, std::stoul below cannot throw or stop
  // early.
  if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
  // Alpha starts at 255 because a 7-character colour fills only three slots: "#3fa9e8" gives 63,
  // 169, 232, 255.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; 1 + 2 * i < text.size(); ++i)
    v[i] = static_cast<unsigned>(std::stoul(text.substr(1 + 2 * i, 2), nullptr, 16));
  out = {static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
         static_cast<std::uint8_t>(v[3])};
  return true;
}

bool parseFontDescription(const std::string& name, const std::string& text, FontDescription& out,
                          std::string& error) {
  // Starting from defaults keeps values of an earlier parse from leaking in, and lets the checks
  // at the end recognise keys that were never given.
  out = FontDescription{};
  out.name = name;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::string body = trim(stripComment(line));
    if (body.empty()) continue;
    size_t eq = body.find('=');
    if (eq == std::string::npos) return fail("expected key = value");
    // Only the first '=' separates, so a value may itself contain '='. A repeated key overwrites
    // the earlier value.
    std::string key = trim(body.substr(0, eq)), value = trim(body.substr(eq + 1));
    std::istringstream words(value);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (key == "ttf") {
      out.ttf = value;
    } else if (key == "package") {
      out.package = value;
    } else if (key == "size") {
      if (!parseInt(value, 6, 256, out.size)) return fail("size must be 6 to 256 pixels");
    } else if (key == "colour") {
      if (!parseColour(value, out.colour)) return fail("colour must be #rrggbb or #rrggbbaa");
    } else if (key == "top") {
      if (!parseColour(value, out.top)) return fail("top must be #rrggbb or #rrggbbaa");
      out.hasTop = true;
    } else if (key == "outline") {
      // The word count is tested first, since w[0] and w[1] exist only when it matches.
      if (w.size() != 2 || !parseInt(w[0], 0, 16, out.outline) || !parseColour(w[1], out.outlineColour))
        return fail("outline must be: width colour");
    } else if (key == "shadow") {
      if (w.size() != 3 || !parseInt(w[0], -16, 16, out.shadowX) || !parseInt(w[1], -16, 16, out.shadowY) ||
          !parseColour(w[2], out.shadowColour))
        return fail("shadow must be: dx dy colour");
    } else if (key == "glyphs") {
      out.glyphSet = value;
    } else {
      return fail("unknown key \"" + key + "\"");
    }
  }
  lineNo = 0;
  if (out.ttf.empty()) return fail("no ttf given");
  // Zero can only mean that the key was absent, as parsed sizes start at 6.
  if (out.size == 0) return fail("no size given");
  if (out.glyphSet.empty()) return fail("no glyph set given");
  return true;
}

bool parseGlyphSet(const std::string& text, std::vector<char32_t>& out, std::string& error) {
  out.clear();
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Values here are never colours, so any '#' starts a comment, even directly after a digit.
    size_t hash = line.find('#');
    std::string body = trim(hash == std::string::npos ? line : line.substr(0, hash));
    if (body.empty()) continue;
    size_t dash = body.find('-');
    // A single value becomes a range of one: without a dash, substr takes the whole body and b
    // copies a.
    std::string a = trim(body.substr(0, dash)),
                b = dash == std::string::npos ? a : trim(body.substr(dash + 1));
    auto hex = [](const std::string& s, unsigned long& v) {
      // Six hex digits at most keep std::stoul from overflowing; the limit below then rejects
      // values past the last Unicode code point.
      if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
      v = std::stoul(s, nullptr, 16);
      return v <= 0x10FFFF;
    };
    unsigned long lo = 0, hi = 0;
    if (!hex(a, lo) || !hex(b, hi) || hi < lo) {
      error = "line " + std::to_string(lineNo) + ": expected a hex code point or range such as 0020-007E";
      return false;
    }
    // Both ends are included, so "0020-007E" adds 95 code points.
    for (unsigned long c = lo; c <= hi; ++c) out.push_back(static_cast<char32_t>(c));
  }
  // Lines may overlap or come in any order; std::unique removes only neighbouring duplicates, so
  // the sort must come first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (out.empty()) {
    error = "the glyph set is empty";
    return false;
  }
  return true;
}

}  // namespace assets
