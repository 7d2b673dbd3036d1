#pragma once
/// @file
/// FileUtils: finds asset files by name in an ordered list of search paths and reads them whole.
/// The built-in asset directory is searched by default; the host puts extra directories in front.
/// Names are relative ("level1.xml", "red blink 1.mp3"); a name that climbs out of its directory
/// with ".." is refused. Absolute paths are used as they are.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The process-wide file utilities.
class FileUtils {
 public:
  /// The instance, created on first use.
  static FileUtils* sharedFileUtils();

  /// Replaces the search paths (searched in this order).
  void setSearchPaths(const std::vector<std::string>& paths);
  /// Adds a search path at the front (searched first) or at the back.
  void addSearchPath(const std::string& path, bool front = true);
  /// The search paths, in order.
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  /// The built-in asset directory (the build's compiled assets).
  static std::string builtinAssetPath();

  /// The full path of the first existing file called name in the search paths; an absolute path
  /// that exists is returned as it is. Empty when there is none.
  std::string fullPathForFilename(const std::string& name) const;
  /// Whether name (a name or an absolute path) exists as a regular file.
  bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
  /// Reads the whole file (a name or an absolute path) into out; false with a log line when it is
  /// missing or unreadable (out is then empty).
  bool getFileData(const std::string& name, std::vector<std::uint8_t>& out) const;
  /// The whole file as bytes; empty when missing or unreadable (logged).
  std::vector<std::uint8_t> getFileData(const std::string& name) const;
  /// The whole file as a string; empty when missing or unreadable (logged).
  std::string getStringFromFile(const std::string& name) const;

 private:
  FileUtils();
  std::vector<std::string> searchPaths_;
};

}  // namespace engine
