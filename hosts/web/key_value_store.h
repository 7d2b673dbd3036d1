#pragma once
/// @file
/// The browser's progress store: integers under text keys, kept in one small text file
/// ("progress.txt", a "key value" line each) inside a folder that the page keeps in IndexedDB.
/// Each write rewrites the file through a temporary file and a rename, so a page closed in the
/// middle leaves the old file or the new one, never half of one; then the `persist` hook copies
/// the folder to the browser's storage (FS.syncfs). Plain C++: the unit tests run it natively.

#include <functional>
#include <map>
#include <optional>
#include <string>

/// A durable map from text keys to 32-bit integers.
class KeyValueStore {
 public:
  /// Reads `dir`/progress.txt if it exists. Lines that cannot be read are logged and skipped, and
  /// the file as it was is kept beside it as progress.damaged before anything overwrites it.
  /// `persist` is called after every write that reached the file.
  KeyValueStore(std::string dir, std::function<void()> persist);

  /// Stores `value` under `key`; false (with a log line) when the key is unusable (empty, or with
  /// blanks or control characters) or the file cannot be written. Inside a batch the file is
  /// written once, at the end of the outermost batch.
  bool setInt(const std::string& key, int value);
  /// The value under `key`, or `fallback` when it was never stored.
  int getInt(const std::string& key, int fallback) const;
  /// Batches nest; the outermost end writes everything set since the outermost begin.
  void beginBatch();
  /// Ends a batch; false when the write at its end failed.
  bool endBatch();

  /// How many keys the store holds.
  std::size_t size() const { return values_.size(); }

 private:
  bool write();

  std::string dir_;
  std::function<void()> persist_;
  std::map<std::string, int> values_;
  int batchDepth_ = 0;
  bool dirty_ = false;
};
