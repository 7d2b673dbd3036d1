/*
 * Changes ASCII case in place and returns edited copies for substring replacement and for filling
 * one conversion of a format text.
 */
#include "ui/string_util.h"

// The case tables are spelled out instead of taken from <cctype>: std::toupper follows the
// process's C locale, and under a Latin-1 locale it would rewrite bytes of UTF-8 sequences.

void StringUtil::toLowerCase(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

void StringUtil::toUpperCase(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

std::string StringUtil::string_replace(const std::string& text, const std::string& from,
                                       const std::string& to) {
  // An empty `from` is found at every position, so the loop below would never end.
  if (text.empty() || from.empty()) return text;
  std::string result = text;
  std::string::size_type pos = result.find(from);
  while (pos != std::string::npos) {
    result.replace(pos, from.size(), to);
    // Going on behind the inserted text also guarantees an end: "a" to "aa" in "ab" gives "aab"
    // and resumes at 2, while resuming at 0 would match forever.
    pos = result.find(from, pos + to.size());
  }
  return result;
}

std::string StringUtil::strrep(const std::string& text, const std::string& pattern,
                               const std::string& replacement) {
  if (pattern.empty()) return text;
  const std::string::size_type pos = text.find(pattern);
  if (pos == std::string::npos) return text;
  std::string result = text;
  result.replace(pos, pattern.size(), replacement);
  return result;
}

std::string StringUtil::fillFirstConversion(
    const char* format, const std::function<const char*(const char* directive, std::string& out)>& convert) {
  std::string text;
  bool filled = false;
  for (const char* p = format ? format : ""; *p; ++p) {
    // This is tested before the conversion, so `convert` never sees an escaped percent sign:
    // "100%%" becomes "100%".
    if (p[0] == '%' && p[1] == '%') {
      text += '%';
      ++p;
      continue;
    }
    if (p[0] == '%' && !filled) {
      // After a "%" that ends the text, `convert` gets an empty string and must return null. When
      // it refuses, `filled` stays false and a later "%" is offered to it.
      if (const char* last = convert(p + 1, text)) {
        filled = true;
        // The loop's own ++p then steps past the last used character: for "%d!" p stops on "d" and
        // copying resumes at "!".
        p = last;
        continue;
      }
    }
    text += *p;
  }
  return text;
}
