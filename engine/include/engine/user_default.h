#pragma once
/// @file
/// UserDefault: a small store of text values by key, kept in one text file. Values survive in
/// memory until flush() writes them; the write goes to a temporary file that then replaces the old
/// one, so a crash mid-write never leaves a half-written store. Without a file path (the default)
/// the store lives in memory only.
///
/// File format: UTF-8 lines "key=value"; backslash escapes "\\", "\n", "\r" and "\=" (in keys).

#include <map>
#include <string>

namespace engine {

/// The process-wide user-default store.
class UserDefault {
 public:
  /// The store, created on first use.
  static UserDefault* sharedUserDefault();

  /// Where the store lives (the host sets it from its profile directory). Loads the file's values,
  /// replacing those in memory; a missing file gives an empty store, an unreadable line is skipped
  /// with a log line. An empty path detaches the store from any file.
  void setFilePath(const std::string& path);
  /// The file path, or empty.
  const std::string& getFilePath() const { return path_; }

  /// The text under key, or defaultValue when there is none.
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
  /// Stores text under key (in memory until flush).
  void setStringForKey(const std::string& key, const std::string& value);
  /// An integer stored as text; defaultValue when absent or not a number.
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  /// Stores an integer as text.
  void setIntegerForKey(const std::string& key, int value);
  /// A flag stored as "true"/"false"; defaultValue when absent or neither.
  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  /// Stores a flag.
  void setBoolForKey(const std::string& key, bool value);
  /// Whether key has a value.
  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  /// Removes key's value.
  void removeKey(const std::string& key) { values_.erase(key); }
  /// Removes every value (in memory until flush).
  void purge() { values_.clear(); }

  /// Writes the store to its file. Returns false (with a log line) when it cannot; true when
  /// written or when the store has no file.
  bool flush();

 private:
  UserDefault() = default;
  std::map<std::string, std::string> values_;
  std::string path_;
};

}  // namespace engine
