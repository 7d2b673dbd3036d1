/*
 * Stores string settings in memory and saves them as one key=value line each. Integers and
 * booleans are kept as text and checked when read, so an unusable value gives the caller's
 * default. Setters change only the map: setFilePath loads a file and flush writes one, with
 * escaping on the way out undone by parseLine on the way in.
 */
#include "engine/user_default.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {

namespace {

std::string escape(const std::string& s, bool isKey) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      // Only a key needs this, as the first bare '=' ends it: key a=b with value c=d is written as
      // a\=b=c=d.
      case '=':
        if (isKey) {
          out += "\\=";
        } else {
          out += c;
        }
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Splits one line at the first unescaped '=' and unescapes both halves; false if malformed.
bool parseLine(const std::string& line, std::string& key, std::string& value) {
  key.clear();
  value.clear();
  std::string* out = &key;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\') {
      // A backslash as the last character has nothing to escape, so the line is malformed.
      if (++i == line.size()) return false;
      switch (line[i]) {
        case '\\':
          *out += '\\';
          break;
        case 'n':
          *out += '\n';
          break;
        case 'r':
          *out += '\r';
          break;
        case '=':
          *out += '=';
          break;
        default:
          return false;
      }
    } else if (c == '=' && out == &key) {
      out = &value;
    } else {
      *out += c;
    }
  }
  // A line needs a separator and a key: "x=" is valid with an empty value, while "x" and "=x" are
  // not.
  return out == &value && !key.empty();
}

}  // namespace

UserDefault* UserDefault::sharedUserDefault() {
  static UserDefault* store = new UserDefault;
  return store;
}

void UserDefault::setFilePath(const std::string& path) {
  path_ = path;
  // Cleared before the early returns, so values from an earlier path never remain, even when the
  // new file does not exist.
  values_.clear();
  if (path_.empty()) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // no store yet
  std::string line, key, value;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    if (!parseLine(line, key, value)) {
      log("UserDefault: skipping malformed line %d of %s", lineNo, path_.c_str());
      continue;
    }
    // When a key appears twice in the file, the later line wins.
    values_[key] = value;
  }
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  if (key.empty()) {
    log("UserDefault: empty key ignored");
    return;
  }
  values_[key] = value;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  // An empty string must be caught here, because strtol would give 0 with end at the terminator
  // and pass the check below.
  if (it == values_.end() || it->second.empty()) return defaultValue;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(it->second.c_str(), &end, 10);
  // The whole text must be a number that fits 32 bits: "12abc" and "3000000000" both give the
  // default.
  if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return defaultValue;
  return static_cast<int>(v);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  setStringForKey(key, std::to_string(value));
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (it->second == "true") return true;
  if (it->second == "false") return false;
  return defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  setStringForKey(key, value ? "true" : "false");
}

bool UserDefault::flush() {
  // With no path the store lives in memory only, and that counts as success.
  if (path_.empty()) return true;
  // Everything goes to a side file that is renamed over the real one at the end, so a failed write
  // leaves the previous settings intact.
  std::string tmp = path_ + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    log("UserDefault: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : values_) {
    std::string line = escape(key, true) + "=" + escape(value, false) + "\n";
    ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
  }
  ok = std::fflush(f) == 0 && ok;
  // fclose stands left of the && so that the file is closed even after an earlier failure; its own
  // result counts because closing can report a write error.
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
    log("UserDefault: cannot save %s: %s", path_.c_str(), std::strerror(errno));
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
