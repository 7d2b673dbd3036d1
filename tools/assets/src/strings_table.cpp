/*
 * Cuts the bytes into lines and each line at its first equals sign, then peels blanks, quotes and
 * semicolons from the two halves with plain character loops. A line without an equals sign adds
 * nothing, nor does one with a comment mark anywhere in it, even inside a value.
 */
#include "strings_table.h"

namespace assets {

namespace {

void trimBlanks(std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) {
    s.clear();
    return;
  }
  s = s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

std::map<std::string, std::string> parseStringsTable(const std::string& bytes) {
  std::map<std::string, std::string> table;
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.find("/*") != std::string::npos || line.find("//") != std::string::npos ||
        line.find("*/") != std::string::npos)
      continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // The length eq - 1 drops the character before the sign. In "a" = "b" that is the blank, in
    // "a"="b" the closing quote, and both give the key a; an unquoted a="b" gives an empty key.
    std::string key = eq > 0 ? line.substr(0, eq - 1) : "";
    std::string value = line.substr(eq + 1);
    trimBlanks(key);
    trimBlanks(value);
    while (!key.empty() && key.front() == '"') key.erase(0, 1);
    while (!key.empty() && key.back() == '"') key.pop_back();
    while (!value.empty() && value.front() == '"') value.erase(0, 1);
    while (!value.empty() && value.back() == ';') value.pop_back();
    while (!value.empty() && value.back() == '"') value.pop_back();
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
      // Only backslash and n are converted; other escapes and a final backslash pass through
      // unchanged.
      if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
        unescaped += '\n';
        ++i;
      } else {
        unescaped += value[i];
      }
    }
    table.emplace(std::move(key), std::move(unescaped));
    if (end == bytes.size()) break;
  }
  return table;
}

}  // namespace assets
