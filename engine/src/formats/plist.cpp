// A hand-written reader for the small XML subset that property lists use. A general XML library
// would accept far more than a frame list may contain; this one knows the plist grammar, keeps the
// stack depth bounded and reports the byte offset of the first fault, which suits fuzzing.
#include "engine/plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

// Scans in stored order and returns the first match. The pointer leads into this value, so it is
// valid only while the value lives and its entries are unchanged.
const PlistValue* PlistValue::find(std::string_view key) const {
  for (const auto& [k, v] : dict_) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Serves String, Date and Data alike: parseValue passes the element text on as read, so dates are
// not interpreted and data is not base64-decoded.
PlistValue PlistValue::makeString(Type type, std::string text) {
  PlistValue v(type);
  v.text_ = std::move(text);
  return v;
}

// Integers travel as doubles too, so those beyond 2^53 can lose their last digit: 9007199254740993
// becomes 9007199254740992.
PlistValue PlistValue::makeNumber(Type type, double value) {
  PlistValue v(type);
  v.number_ = value;
  return v;
}

PlistValue PlistValue::makeBool(bool value) {
  PlistValue v(Type::Bool);
  v.bool_ = value;
  return v;
}

namespace {

// Bounds the recursion of parseValue. The root value is depth 1, so 64 nested levels are read and
// a 65th is refused.
constexpr int kMaxDepth = 64;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':';
}

// Expects a valid code point; entity rejects zero, surrogates and values above 0x10FFFF first. For
// example 0xE9 takes the two-byte branch and gives C3 A9.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A recursive-descent parser with a single cursor, p_, that never passes the end of s_. Each step
// moves the cursor beyond what it accepted; on a fault it records a message and returns false or
// nullopt, which callers pass straight up. Both the text and the error string belong to the caller
// and must outlive the parser.
class Parser {
 public:
  Parser(std::string_view s, std::string& error) : s_(s), error_(error) {}

  std::optional<PlistValue> document() {
    if (!skipMisc()) return std::nullopt;
    std::string name;
    bool empty = false;
    // Kept so that a root without the wrapper can be rewound and read again by parseValue, which
    // expects to see the opening tag itself.
    size_t rootAt = p_;
    if (!startTag(name, empty)) return std::nullopt;
    std::optional<PlistValue> value;
    if (name == "plist") {
      if (empty) return fail("empty <plist>");
      value = parseValue(1);
      if (!value) return std::nullopt;
      // Requiring the end tag right after one value means a second value inside <plist> is an
      // error.
      if (!skipMisc() || !endTag("plist")) return std::nullopt;
    } else {
      // A bare dict or array without the <plist> wrapper is still a readable value.
      p_ = rootAt;
      value = parseValue(1);
      if (!value) return std::nullopt;
    }
    if (!skipMisc()) return std::nullopt;
    // Trailing blanks and comments were skipped just above, so anything left is stray content.
    if (p_ != s_.size()) return fail("content after the root element");
    return value;
  }

 private:
  // Only the first message is kept, so error_ must be empty at the start, which parsePlist sees
  // to. Returning nullopt_t lets callers write "return fail(...)" for any optional.
  std::nullopt_t fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(p_);
    return std::nullopt;
  }
  bool failB(const std::string& what) {
    fail(what);
    return false;
  }

  // substr shortens at the end of the text, so a tail that is too short simply compares unequal.
  bool startsWith(std::string_view t) const { return s_.substr(p_, t.size()) == t; }

  // Skips whitespace, comments, processing instructions and the doctype.
  bool skipMisc() {
    // Repeats because these items can follow one another in any order. Finding nothing to skip is
    // a success; false means one of them was left open.
    for (;;) {
      while (p_ < s_.size() && isSpace(s_[p_])) ++p_;
      if (startsWith("<!--")) {
        // Searching from past the opening mark keeps "<!-->" from closing itself.
        size_t e = s_.find("-->", p_ + 4);
        if (e == std::string_view::npos) return failB("unterminated comment");
        p_ = e + 3;
      } else if (startsWith("<?")) {
        size_t e = s_.find("?>", p_ + 2);
        if (e == std::string_view::npos) return failB("unterminated processing instruction");
        p_ = e + 2;
      } else if (startsWith("<!DOCTYPE")) {
        // A doctype can hold declarations in [...] that contain '>' themselves, so only a '>'
        // outside the brackets ends it. Entities declared there are not read, and using one later
        // fails in entity.
        int brackets = 0;
        size_t i = p_ + 9;
        for (; i < s_.size(); ++i) {
          if (s_[i] == '[') ++brackets;
          if (s_[i] == ']') --brackets;
          if (s_[i] == '>' && brackets <= 0) break;
        }
        if (i >= s_.size()) return failB("unterminated doctype");
        p_ = i + 1;
      } else {
        return true;
      }
    }
  }

  // On success the cursor is just past '>'. When empty is set the element was self-closing and the
  // caller must not expect an end tag.
  bool startTag(std::string& name, bool& empty) {
    if (p_ >= s_.size()) return failB("unexpected end of file, expected an element");
    if (s_[p_] != '<' || startsWith("</")) return failB("expected an element");
    ++p_;
    size_t b = p_;
    while (p_ < s_.size() && isNameChar(s_[p_])) ++p_;
    if (p_ == b) return failB("element without a name");
    name.assign(s_.substr(b, p_ - b));
    // Attributes (plist version="1.0") carry nothing we use; skip them, quotes included.
    while (p_ < s_.size() && s_[p_] != '>' && s_[p_] != '/') {
      char c = s_[p_];
      if (c == '"' || c == '\'') {
        // Jumps over the quoted value in one step, so a '/' or '>' inside it does not end the tag.
        size_t e = s_.find(c, p_ + 1);
        if (e == std::string_view::npos) return failB("unterminated attribute value");
        p_ = e + 1;
      } else if (c == '<') {
        return failB("'<' inside a tag");
      } else {
        ++p_;
      }
    }
    if (p_ >= s_.size()) return failB("unterminated tag <" + name + ">");
    empty = s_[p_] == '/';
    if (empty) {
      ++p_;
      if (p_ >= s_.size() || s_[p_] != '>') return failB("malformed empty element <" + name + "/>");
    }
    ++p_;
    return true;
  }

  bool endTag(std::string_view name) {
    if (!startsWith("</")) return failB("expected </" + std::string(name) + ">");
    p_ += 2;
    // This compares only a prefix: "</dictx>" passes it for "dict" and is then refused below,
    // because 'x' is not '>'.
    if (s_.substr(p_, name.size()) != name)
      return failB("mismatched end tag, expected </" + std::string(name) + ">");
    p_ += name.size();
    while (p_ < s_.size() && isSpace(s_[p_])) ++p_;
    if (p_ >= s_.size() || s_[p_] != '>') return failB("malformed end tag </" + std::string(name) + ">");
    ++p_;
    return true;
  }

  // Character data up to the next tag, with entities and CDATA sections resolved.
  bool text(std::string& out) {
    out.clear();
    while (p_ < s_.size()) {
      char c = s_[p_];
      // CDATA and comments also begin with '<', so both must be tested before the plain '<' that
      // ends the text. CDATA bytes are copied unchanged, so "&amp;" inside stays as written.
      if (startsWith("<![CDATA[")) {
        size_t e = s_.find("]]>", p_ + 9);
        if (e == std::string_view::npos) return failB("unterminated CDATA");
        out.append(s_.substr(p_ + 9, e - p_ - 9));
        p_ = e + 3;
      } else if (startsWith("<!--")) {
        size_t e = s_.find("-->", p_ + 4);
        if (e == std::string_view::npos) return failB("unterminated comment");
        // A comment vanishes without splitting the text: "ab<!--x-->cd" gives "abcd".
        p_ = e + 3;
      } else if (c == '<') {
        // The cursor stays on '<' so that endTag can read the closing tag.
        return true;
      } else if (c == '&') {
        if (!entity(out)) return false;
      } else {
        out += c;
        ++p_;
      }
    }
    return failB("unexpected end of file in text");
  }

  bool entity(std::string& out) {
    size_t e = s_.find(';', p_);
    // The length limit stops a stray '&' from pairing with a ';' far away, yet leaves room for the
    // longest plain reference, "&#x10FFFF;".
    if (e == std::string_view::npos || e - p_ > 12) return failB("malformed entity");
    std::string_view ent = s_.substr(p_ + 1, e - p_ - 1);
    if (ent == "lt")
      out += '<';
    else if (ent == "gt")
      out += '>';
    else if (ent == "amp")
      out += '&';
    else if (ent == "quot")
      out += '"';
    else if (ent == "apos")
      out += '\'';
    else if (ent.size() >= 2 && ent[0] == '#') {
      bool hex = ent[1] == 'x' || ent[1] == 'X';
      // For "&#x41;" the digits are "41", and the loop computes 4 * 16 + 1 = 65, the letter A.
      std::string_view digits = ent.substr(hex ? 2 : 1);
      if (digits.empty()) return failB("malformed character reference");
      uint32_t cp = 0;
      for (char d : digits) {
        int v;
        if (d >= '0' && d <= '9')
          v = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
          v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
          v = d - 'A' + 10;
        else
          return failB("malformed character reference");
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(v);
        // Testing after each digit keeps cp from wrapping: the largest value before a refusal is
        // 0x10FFFF * 16 + 15, well within 32 bits.
        if (cp > 0x10FFFF) return failB("character reference out of range");
      }
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return failB("invalid character reference");
      appendUtf8(out, cp);
    } else {
      return failB("unknown entity &" + std::string(ent) + ";");
    }
    // Moved only on success, so a fault in an entity is reported at its '&'.
    p_ = e + 1;
    return true;
  }

  static std::string_view trim(std::string_view t) {
    while (!t.empty() && isSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && isSpace(t.back())) t.remove_suffix(1);
    return t;
  }

  // A self-closing element counts as empty text. Since text stops at any other tag, a child
  // element inside a leaf is refused by endTag.
  bool leafText(const std::string& name, bool empty, std::string& out) {
    out.clear();
    return empty || (text(out) && endTag(name));
  }

  // Reads one complete element, end tag included, and calls itself for the members of dicts and
  // arrays, one level deeper each time.
  std::optional<PlistValue> parseValue(int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep");
    if (!skipMisc()) return std::nullopt;
    std::string name;
    bool empty = false;
    if (!startTag(name, empty)) return std::nullopt;
    using T = PlistValue::Type;
    if (name == "dict") {
      PlistValue dict(T::Dict);
      if (empty) return dict;
      for (;;) {
        if (!skipMisc()) return std::nullopt;
        if (startsWith("</")) {
          if (!endTag("dict")) return std::nullopt;
          return dict;
        }
        std::string keyName;
        bool keyEmpty = false;
        if (!startTag(keyName, keyEmpty)) return std::nullopt;
        if (keyName != "key") return fail("expected <key> in a dict, found <" + keyName + ">");
        std::string key;
        if (!leafText("key", keyEmpty, key)) return std::nullopt;
        // A key with no value fails here, because parseValue meets "</dict>" where it needs an
        // opening tag.
        auto v = parseValue(depth + 1);
        if (!v) return std::nullopt;
        dict.insert(std::move(key), std::move(*v));
      }
    }
    if (name == "array") {
      PlistValue arr(T::Array);
      if (empty) return arr;
      for (;;) {
        if (!skipMisc()) return std::nullopt;
        if (startsWith("</")) {
          if (!endTag("array")) return std::nullopt;
          return arr;
        }
        auto v = parseValue(depth + 1);
        if (!v) return std::nullopt;
        arr.push(std::move(*v));
      }
    }
    std::string body;
    if (name == "string" || name == "date" || name == "data") {
      if (!leafText(name, empty, body)) return std::nullopt;
      T t = name == "string" ? T::String : name == "date" ? T::Date : T::Data;
      return PlistValue::makeString(t, std::move(body));
    }
    if (name == "integer" || name == "real") {
      if (!leafText(name, empty, body)) return std::nullopt;
      // Blanks around a number are allowed, while string, date and data text above keeps them. The
      // copy also provides the terminator for strtoll and strtod.
      std::string num(trim(body));
      if (num.empty()) return fail("empty <" + name + ">");
      char* end = nullptr;
      // The C functions set errno only on a fault, so an old value has to be cleared first.
      errno = 0;
      double v = name == "integer" ? static_cast<double>(std::strtoll(num.c_str(), &end, 10))
                                   : std::strtod(num.c_str(), &end);
      // The end test refuses "1.5" as an integer, since strtoll stops at the dot. isfinite is
      // needed because strtod accepts "inf" and "nan".
      if (end != num.c_str() + num.size() || errno == ERANGE || !std::isfinite(v))
        return fail("bad number '" + num + "' in <" + name + ">");
      return PlistValue::makeNumber(name == "integer" ? T::Integer : T::Real, v);
    }
    if (name == "true" || name == "false") {
      if (!leafText(name, empty, body)) return std::nullopt;
      // <true></true> is as good as <true/>, with blanks allowed between the tags.
      if (!trim(body).empty()) return fail("text inside <" + name + ">");
      return PlistValue::makeBool(name == "true");
    }
    // Unknown elements end the parse instead of being skipped.
    return fail("unknown element <" + name + ">");
  }

  std::string_view s_;
  size_t p_ = 0;
  std::string& error_;
};

}  // namespace

std::optional<PlistValue> parsePlist(std::string_view xml, std::string& error) {
  error.clear();
  Parser parser(xml, error);
  auto v = parser.document();
  // Keeps the promise that a failed parse comes with a message.
  if (!v && error.empty()) error = "unreadable property list";
  return v;
}

}  // namespace engine
