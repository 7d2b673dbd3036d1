#pragma once
/// @file
/// The player's progress on desktop and headless runs: a SQLite database "progress.db" in the
/// profile folder with one table ints(key TEXT PRIMARY KEY, value INTEGER NOT NULL).
///
/// Design notes:
/// - WAL journal with synchronous=FULL: every setInt is one committed transaction whose log
///   record is on disk when the call returns, so a killed process loses nothing it was told
///   was stored.
/// - A busy timeout lets two games on one profile take turns instead of failing or corrupting.
/// - A file that is not a readable store (not a database, damaged, wrong shape, unreadable) is
///   renamed aside with a log line, its -wal/-shm companions with it, and a fresh store is
///   made in its place. A store that can be read is never replaced.

#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

/// The integer key-value store behind the host's setInt/getInt.
class ProgressStore {
 public:
  /// Opens or creates "progress.db" in `dir` (created with its parents if missing). Returns null,
  /// after logging why, when no usable store can be made there this run (the folder cannot be
  /// written, or another game keeps the file locked for longer than `busyTimeoutMs`).
  static std::unique_ptr<ProgressStore> open(const std::string& dir, int busyTimeoutMs = 5000);

  /// A store that keeps nothing after the process ends: headless runs without a profile use it,
  /// so that scripted runs start from the same fresh progress and never touch a player's own.
  static std::unique_ptr<ProgressStore> openInMemory();

  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  /// Stores `value` under `key`; true once it is durable.
  bool setInt(const std::string& key, int value);

  /// The value under `key`, `fallback` if the key was never stored, or no value on a read error.
  std::optional<int> getInt(const std::string& key, int fallback);

  /// The database file's path.
  const std::string& path() const { return path_; }

  /// The connection's `PRAGMA synchronous` level (2 is FULL: each commit is synced to the disk
  /// before setInt returns), or -1 when it cannot be read.
  int synchronousLevel() const;

  /// Where a damaged store was moved to during `open`, or empty.
  const std::string& setAsidePath() const { return setAside_; }

 private:
  friend struct StoreOpener;
  ProgressStore() = default;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string path_;
  std::string setAside_;
};
