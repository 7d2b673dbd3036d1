/*
 * Turns a sprite-sheet property list into a FrameList. parsePlist builds the value tree, the
 * metadata format number decides which keys readFrame looks for, and readFrame fills and
 * range-checks one entry at a time. Metadata has to be read before the frames because the format
 * and texture size steer that loop. A wrong root, a missing frames dict or an unknown format
 * refuses the whole list, while a bad frame is left out with a warning.
 */
#include "engine/frame_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/plist.h"

namespace engine {

namespace {

// Frames and textures are never larger than this; anything beyond is a corrupt file.
constexpr float kMaxPixels = 16384;

bool finiteIn(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// Takes a number element or a string that is a number from end to end, so "12.5" reads and "12px"
// does not. Finiteness is tested after narrowing, because a finite double can lie outside the
// range of float.
bool numberOf(const PlistValue* v, float& out) {
  if (!v) return false;
  if (v->type() == PlistValue::Type::Integer || v->type() == PlistValue::Type::Real) {
    out = static_cast<float>(v->number());
    return std::isfinite(out);
  }
  if (v->isString()) {
    const std::string& s = v->string();
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
  }
  return false;
}

// A string key holding "{...}" numbers; `missing` tells the caller whether the key was absent.
bool braces(const PlistValue& dict, const char* key, int count, float* out, bool& missing) {
  const PlistValue* v = dict.find(key);
  missing = v == nullptr;
  if (!v) return false;
  return v->isString() && parseBraceNumbers(v->string(), count, out);
}

// A flag may be a boolean or an integer, where any nonzero value is true; other types are refused.
bool boolOf(const PlistValue* v, bool& out) {
  if (!v) return false;
  if (v->type() == PlistValue::Type::Bool) {
    out = v->boolean();
    return true;
  }
  if (v->type() == PlistValue::Type::Integer) {
    out = v->number() != 0;
    return true;
  }
  return false;
}

// Reads one frame dictionary; returns an empty string on success or the reason for refusing it.
std::string readFrame(const PlistValue& d, int format, FrameListEntry& f) {
  if (d.type() != PlistValue::Type::Dict) return "is not a dict";
  float r[4];
  float o[2] = {0, 0};
  float s[2];
  bool missing = false;
  bool haveSource = false;
  if (format == 0) {
    if (!numberOf(d.find("x"), r[0]) || !numberOf(d.find("y"), r[1]) || !numberOf(d.find("width"), r[2]) ||
        !numberOf(d.find("height"), r[3]))
      return "has no readable x, y, width and height";
    // Offsets are optional: an absent key keeps 0, but a present, unreadable one refuses the
    // frame.
    if (d.find("offsetX") && !numberOf(d.find("offsetX"), o[0])) return "has a bad offsetX";
    if (d.find("offsetY") && !numberOf(d.find("offsetY"), o[1])) return "has a bad offsetY";
    // One of the two keys is enough to require both.
    if (d.find("originalWidth") || d.find("originalHeight")) {
      if (!numberOf(d.find("originalWidth"), s[0]) || !numberOf(d.find("originalHeight"), s[1]))
        return "has a bad originalWidth/originalHeight";
      haveSource = true;
    }
  } else {
    // Format 3 renames the keys; formats 1 and 2 share the other set.
    const char* rectKey = format == 3 ? "textureRect" : "frame";
    const char* offsetKey = format == 3 ? "spriteOffset" : "offset";
    const char* sourceKey = format == 3 ? "spriteSourceSize" : "sourceSize";
    if (!braces(d, rectKey, 4, r, missing)) return std::string(missing ? "has no " : "has a bad ") + rectKey;
    if (!braces(d, offsetKey, 2, o, missing)) {
      if (!missing) return std::string("has a bad ") + offsetKey;
      o[0] = o[1] = 0;
    }
    haveSource = braces(d, sourceKey, 2, s, missing);
    // Each braces call overwrites missing, so it has to be tested before the next call.
    if (!haveSource && !missing) return std::string("has a bad ") + sourceKey;
    const char* rotKey = format == 3 ? "textureRotated" : "rotated";
    if (d.find(rotKey) && !boolOf(d.find(rotKey), f.rotated)) return std::string("has a bad ") + rotKey;
    // sourceColorRect repeats what offset and sourceSize say; it is checked but not needed.
    float c[4];
    if (format != 3 && !braces(d, "sourceColorRect", 4, c, missing) && !missing)
      return "has a bad sourceColorRect";
  }
  f.x = r[0];
  f.y = r[1];
  f.width = r[2];
  f.height = r[3];
  f.offsetX = o[0];
  f.offsetY = o[1];
  // Without a source size the frame counts as untrimmed and its own size is used.
  f.sourceWidth = haveSource ? s[0] : f.width;
  f.sourceHeight = haveSource ? s[1] : f.height;
  if (!finiteIn(f.x, 0, kMaxPixels) || !finiteIn(f.y, 0, kMaxPixels)) return "lies outside any texture";
  if (!finiteIn(f.width, 0, kMaxPixels) || !finiteIn(f.height, 0, kMaxPixels)) return "has a bad size";
  // The lower bound is the frame's own side: a 64-wide frame accepts a source of 64 but not 60.
  if (!finiteIn(f.sourceWidth, f.width, kMaxPixels) || !finiteIn(f.sourceHeight, f.height, kMaxPixels))
    return "has a source size smaller than its frame";
  // fabs allows negative offsets, down to -kMaxPixels.
  if (!finiteIn(std::fabs(f.offsetX), 0, kMaxPixels) || !finiteIn(std::fabs(f.offsetY), 0, kMaxPixels))
    return "has a bad offset";
  return {};
}

}  // namespace

// Braces are checked by depth and turned into blanks, after which the numbers are read as one
// comma-separated run: "{{1,2},{3,4}}" becomes 1,2 , 3,4 padded with blanks. out may be partly
// written when this returns false.
bool parseBraceNumbers(std::string_view text, int count, float* out) {
  // Accept exactly the shapes "{a,b}" and "{{a,b},{c,d}}" with optional blanks.
  std::string flat;
  int depth = 0, maxDepth = 0;
  for (char ch : text) {
    if (ch == '{') {
      maxDepth = std::max(maxDepth, ++depth);
      flat += ' ';
    } else if (ch == '}') {
      // A '}' ahead of its '{' is refused even when the totals balance, as in "}1,2{".
      if (--depth < 0) return false;
      flat += ' ';
    } else {
      flat += ch;
    }
  }
  // Four numbers need nested braces and other counts a single pair, so "{1,2,3,4}" is not a
  // rectangle.
  if (depth != 0 || maxDepth != (count == 4 ? 2 : 1)) return false;
  // flat also supplies the terminator that strtof needs and a string_view lacks.
  const char* p = flat.c_str();
  for (int i = 0; i < count; ++i) {
    while (*p == ' ' || *p == '\t') ++p;
    if (i > 0) {
      if (*p != ',') return false;
      ++p;
    }
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p || !std::isfinite(v)) return false;
    out[i] = v;
    p = end;
  }
  while (*p == ' ' || *p == '\t') ++p;
  // Leftover text refuses the value: "{1,2,3}" read with count 2 stops at ",3".
  return *p == '\0';
}

std::optional<FrameList> parseFrameList(std::string_view xml, std::string& error) {
  auto root = parsePlist(xml, error);
  if (!root) return std::nullopt;
  if (root->type() != PlistValue::Type::Dict) {
    error = "the root of a frame list must be a dict";
    return std::nullopt;
  }
  const PlistValue* frames = root->find("frames");
  if (!frames || frames->type() != PlistValue::Type::Dict) {
    error = "no frames dict";
    return std::nullopt;
  }
  FrameList list;
  if (const PlistValue* meta = root->find("metadata"); meta && meta->type() == PlistValue::Type::Dict) {
    if (const PlistValue* fmt = meta->find("format")) {
      float f = 0;
      // The floor comparison refuses fractions such as 1.5; without a format key the list keeps
      // its default.
      if (!numberOf(fmt, f) || f < 0 || f > 3 || f != std::floor(f)) {
        error = "unknown frame-list format";
        return std::nullopt;
      }
      list.format = static_cast<int>(f);
    }
    if (const PlistValue* tex = meta->find("textureFileName"); tex && tex->isString())
      list.textureFileName = tex->string();
    // A bad size is not fatal: the texture dimensions stay as they were and a warning is added.
    if (const PlistValue* size = meta->find("size")) {
      float s[2];
      if (size->isString() && parseBraceNumbers(size->string(), 2, s) && finiteIn(s[0], 1, kMaxPixels) &&
          finiteIn(s[1], 1, kMaxPixels)) {
        list.textureWidth = s[0];
        list.textureHeight = s[1];
      } else {
        list.warnings.push_back("metadata size is unreadable and was ignored");
      }
    }
  }
  for (const auto& [name, dict] : frames->dict()) {
    FrameListEntry f;
    f.name = name;
    std::string why = readFrame(dict, list.format, f);
    if (why.empty() && list.textureWidth > 0) {
      // A rotated frame lies on its side in the texture, so its sides swap for the bounds test. A
      // 100x40 frame at x=460 in a 512-wide texture ends at 500 when rotated and at 560, outside,
      // when not.
      float w = f.rotated ? f.height : f.width;
      float h = f.rotated ? f.width : f.height;
      if (f.x + w > list.textureWidth || f.y + h > list.textureHeight) why = "reaches outside the texture";
    }
    if (!why.empty()) {
      list.warnings.push_back("frame '" + name + "' " + why + "; skipped");
      continue;
    }
    list.frames.push_back(std::move(f));
  }
  return list;
}

}  // namespace engine
