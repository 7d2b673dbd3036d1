#include "app/trace_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace trace {
namespace {

// The shortest decimal that reads back as `value`, written as std::to_chars writes it: the
// digits in plain or in exponent form, whichever is shorter. For standard libraries without
// floating-point to_chars (libc++ 13, the browser build's). Past 2^53 a plain form ends in zeros
// where to_chars writes the exact whole number; traces never hold such values.
[[maybe_unused]] std::string shortestDecimal(double value) {
  char sci[40];
  int precision = 0;
  for (; precision < 17; ++precision) {
    std::snprintf(sci, sizeof sci, "%.*e", precision, value);
    if (std::strtod(sci, nullptr) == value) break;
  }
  // sci is "-d.ddde+XX": split into sign, digits and exponent.
  std::string text(sci);
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
  std::string scientific = digits.substr(0, 1);
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  char exp[16];  // "e" and a sign before up to ten digits
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  scientific += exp;
  std::string plain;
  const int point = exponent + 1;  // digits before the decimal point
  if (point <= 0) {
    plain = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    plain = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    plain = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
  }
  const std::string& best = plain.size() <= scientific.size() ? plain : scientific;
  return negative ? "-" + best : best;
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one.
size_t utf8SequenceLength(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t len;
  std::uint32_t cp;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not valid UTF-8.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return len;
}

void appendValue(std::string& out, const Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    out += std::to_string(*i);
  } else if (const auto* d = std::get_if<double>(&v)) {
    appendJsonNumber(out, *d);
  } else if (const auto* b = std::get_if<bool>(&v)) {
    out += *b ? "true" : "false";
  } else {
    appendJsonString(out, std::get<std::string>(v));
  }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      case '\b':
        out += "\\b";
        ++i;
        continue;
      case '\f':
        out += "\\f";
        ++i;
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 0xF];
      ++i;
      continue;
    }
    size_t len = utf8SequenceLength(text, i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    out.append(text.substr(i, len));
    i += len;
  }
  out += '"';
}

void appendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == 0.0) {  // also folds -0 into 0, which reads better in traces
    out += '0';
    return;
  }
#if defined(__cpp_lib_to_chars)
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
#else
  out += shortestDecimal(value);
#endif
}

std::string toJsonLine(const Event& event) {
  std::string out;
  out.reserve(64 + event.fields.size() * 16);
  out += "{\"frame\":";
  out += std::to_string(event.frame);
  out += ",\"ev\":";
  appendJsonString(out, event.kind);
  for (const Field& f : event.fields) {
    out += ',';
    appendJsonString(out, f.name);
    out += ':';
    appendValue(out, f.value);
  }
  out += '}';
  return out;
}

Sink jsonLinesSink(std::FILE* out) {
  return [out](const Event& event) {
    std::string line = toJsonLine(event);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
  };
}

}  // namespace trace
