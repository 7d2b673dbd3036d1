/*
 * Holds all values in a map that is loaded once by the constructor and answers every read. A
 * changed value marks the map dirty and is written at once, or at the end of the outermost batch.
 * Each write puts out the whole map, so a value left in memory by a failed write goes out with the
 * next one that succeeds.
 */
#include "key_value_store.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/log.h"

namespace {

constexpr const char* kFile = "progress.txt";
constexpr const char* kHeader = "vantorra-progress 1";

// Keys must not contain a space, because the first space in a line ends the key; a newline would
// split the line in two.
bool usableKey(const std::string& key) {
  if (key.empty() || key.size() > 200) return false;
  for (unsigned char c : key) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

// "key value" with a whole 32-bit value; false for anything else.
bool parseLine(const std::string& line, std::string& key, int& value) {
  const auto space = line.find(' ');
  if (space == std::string::npos) return false;
  key = line.substr(0, space);
  const std::string number = line.substr(space + 1);
  if (!usableKey(key) || number.empty()) return false;
  // The end pointer must reach the end of the text, so "12x" fails, as do a trailing carriage
  // return and a number too large for int.
  auto res = std::from_chars(number.data(), number.data() + number.size(), value);
  return res.ec == std::errc() && res.ptr == number.data() + number.size();
}

}  // namespace

KeyValueStore::KeyValueStore(std::string dir, std::function<void()> persist)
    : dir_(std::move(dir)), persist_(std::move(persist)) {
  const std::filesystem::path path = std::filesystem::path(dir_) / kFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::string line;
  int lineNo = 0, bad = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Must come before parseLine, which would accept the header as the key "vantorra-progress"
    // with value 1.
    if (lineNo == 1 && line == kHeader) continue;
    std::string key;
    int value = 0;
    if (parseLine(line, key, value)) {
      // If a key appears twice, the later line wins.
      values_[key] = value;
    } else {
      ++bad;
      engine::log("progress: line %d of %s is unreadable; skipped", lineNo, path.string().c_str());
    }
  }
  if (bad > 0) {
    // Skipped lines are not in the map, so the next write drops them from the file; this copy
    // still has them.
    std::error_code ec;
    std::filesystem::copy_file(path, std::filesystem::path(dir_) / "progress.damaged",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) engine::log("progress: the file as it was is kept as progress.damaged");
  }
}

bool KeyValueStore::setInt(const std::string& key, int value) {
  if (!usableKey(key)) {
    engine::log("progress: key \"%s\" cannot be stored", key.c_str());
    return false;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return true;
  values_[key] = value;
  dirty_ = true;
  return batchDepth_ > 0 ? true : write();
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::beginBatch() { ++batchDepth_; }

bool KeyValueStore::endBatch() {
  // An end without a begin is ignored, so the depth never goes below zero.
  if (batchDepth_ == 0) return true;
  if (--batchDepth_ > 0 || !dirty_) return true;
  return write();
}

bool KeyValueStore::write() {
  std::ostringstream text;
  text << kHeader << '\n';
  for (const auto& [key, value] : values_) text << key << ' ' << value << '\n';
  const std::filesystem::path dir(dir_);
  const std::filesystem::path tmp = dir / "progress.tmp";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text.str();
    // Closed before the check, so that an error while flushing the buffer is seen too, and before
    // the rename.
    out.close();
    if (!out) {
      engine::log("progress: cannot write %s; the last values are kept in memory only", tmp.string().c_str());
      return false;
    }
  }
  std::filesystem::rename(tmp, dir / kFile, ec);
  if (ec) {
    engine::log("progress: cannot replace %s: %s", (dir / kFile).string().c_str(), ec.message().c_str());
    return false;
  }
  dirty_ = false;
  if (persist_) persist_();
  return true;
}
