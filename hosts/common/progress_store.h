#pragma once
/// @file
/// The player's progress on desktop and headless runs: a SQLite database "progress.db" in the
/// profile folder with one table ints(key TEXT PRIMARY KEY, value INTEGER NOT NULL).
///
/// Design notes:
/// - WAL journal with synchronous=FULL: every stored value is in a committed transaction whose
///   log record is on disk before it counts as written, so a killed process or a power loss
///   loses nothing that was written.
/// - Writes never wait for long: another game holding the file locked makes a write keep its
///   value (getInt sees it at once) and try again on a later write or `retryPending`, so a frame
///   is never held up for more than a few milliseconds. Two games on one profile take turns.
/// - Values written between `beginBatch` and `endBatch` (a won level's records) are committed
///   in one transaction: all or none of them reach the disk.
/// - A file that is not a readable store (not a database, damaged, wrong shape) is renamed
///   aside with a log line, its -wal/-shm companions with it, and a fresh store is made in its
///   place. A store that can be read is never replaced; one that can only be read (a read-only
///   file or folder) is played with as it is, and its log says once that progress is not saved.

#include <chrono>
#include <cstddef>
#include <map>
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
  /// A store that can only be read (read-only file or folder) is opened for reading.
  static std::unique_ptr<ProgressStore> open(const std::string& dir, int busyTimeoutMs = 5000);

  /// A store that keeps nothing after the process ends: headless runs without a profile use it,
  /// so that scripted runs start from the same fresh progress and never touch a player's own.
  static std::unique_ptr<ProgressStore> openInMemory();

  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  /// Stores `value` under `key`: durable when this returns, or kept in memory and written later
  /// (the file is locked by another game, or inside a batch), or kept for this run only (a
  /// read-only store, said once when it was opened). getInt returns it from now on in every case.
  /// False only when there is no database at all.
  bool setInt(const std::string& key, int value);

  /// The value under `key`, `fallback` if the key was never stored, or no value on a read error.
  std::optional<int> getInt(const std::string& key, int fallback);

  /// Groups the following writes until the matching endBatch into one transaction. Nests.
  void beginBatch();
  void endBatch();

  /// Tries again to write values kept because the file was locked; cheap when there are none.
  /// The hosts call it once a frame.
  void retryPending();

  /// Values kept in memory that are not on disk yet.
  std::size_t pendingCount() const { return pending_.size(); }

  /// Whether the store could only be opened for reading: writes last for this run only.
  bool readOnly() const { return readOnly_; }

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

  // Writes what is pending in one transaction; false (keeping it) when that cannot be done now.
  bool flush();

  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  int batchDepth_ = 0;
  std::map<std::string, int> pending_;  // written by the game, not yet on disk
  bool lockReported_ = false;           // the current spell of failed writes has been logged
  std::chrono::steady_clock::time_point nextRetry_{};
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string path_;
  std::string setAside_;
};
