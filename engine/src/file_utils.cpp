/*
 * Resolves asset names against an ordered list of search folders and reads whole files into
 * memory. The by-value reader and the string reader both rest on the bool getFileData, which finds
 * its file through fullPathForFilename, so the name rules there govern these loads too. Code using
 * sharedFileUtils shares one search list; lookups are not cached, so a changed list takes effect
 * at the next call.
 */
#include "engine/file_utils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

#ifndef VANTORRA_BUILTIN_ASSETS
#define VANTORRA_BUILTIN_ASSETS "assets"
#endif

namespace engine {

namespace {

bool isRegularFile(const std::string& path) {
  // The error_code overload makes a missing or unreadable path yield false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Asset names never need "..": refusing it keeps a name from a data file inside the asset folders.
bool climbsOut(const std::string& name) {
  // Compares whole components, so "a/../b" is refused while "a..b.png" passes.
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return true;
  return false;
}

}  // namespace

FileUtils* FileUtils::sharedFileUtils() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static FileUtils* utils = new FileUtils;
  return utils;
}

FileUtils::FileUtils() : searchPaths_{builtinAssetPath()} {}

std::string FileUtils::builtinAssetPath() { return VANTORRA_BUILTIN_ASSETS; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (path.empty()) return;
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), path);
  } else {
    searchPaths_.push_back(path);
  }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  if (name.front() == '/') return isRegularFile(name) ? name : std::string();
  if (climbsOut(name)) {
    log("FileUtils: refusing \"%s\": it leaves the asset folders", name.c_str());
    return {};
  }
  for (const std::string& dir : searchPaths_) {
    // An empty folder leaves the name relative to the working directory; otherwise "assets" and
    // "a.png" join as "assets/a.png".
    std::string candidate = dir.empty() ? name : (dir.back() == '/' ? dir + name : dir + "/" + name);
    if (isRegularFile(candidate)) return candidate;
  }
  return {};
}

bool FileUtils::getFileData(const std::string& name, std::vector<std::uint8_t>& out) const {
  out.clear();
  std::string path = fullPathForFilename(name);
  if (path.empty()) {
    log("FileUtils: file not found: %s", name.c_str());
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    log("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  std::uint8_t buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
  // fread returns 0 both at the end and on an error; only ferror, asked before fclose, tells them
  // apart.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    log("FileUtils: error reading %s", path.c_str());
    out.clear();
    return false;
  }
  return true;
}

std::vector<std::uint8_t> FileUtils::getFileData(const std::string& name) const {
  std::vector<std::uint8_t> data;
  // The result is dropped, so a failed read and an empty file look alike here.
  getFileData(name, data);
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::vector<std::uint8_t> data;
  if (!getFileData(name, data)) return {};
  return std::string(data.begin(), data.end());
}

}  // namespace engine
