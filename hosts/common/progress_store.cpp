#include "progress_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

const char* kSchema = "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
const char* kSelect = "SELECT value FROM ints WHERE key = ?1";
const char* kUpsert =
    "INSERT INTO ints(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// How long a write may wait for another game's lock before its values are kept for later: a
// frame lasts 16 ms, and the commit itself needs a sync.
constexpr int kWriteWaitMs = 3;
// How long kept values wait before the next try, so that a locked file costs no frame its wait.
constexpr std::chrono::milliseconds kRetryInterval{250};
// What the last writes of a run may wait for a lock to go.
constexpr int kLastWriteWaitMs = 2000;

// A path as an SQLite file URI (the characters the URI syntax gives a meaning escaped).
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%')
      uri += "%25";
    else if (c == '?')
      uri += "%3f";
    else if (c == '#')
      uri += "%23";
    else
      uri += c;
  }
  return uri + query;
}

// Whether this process may change the store at `path` in `dir`: the file (when it exists) and
// the folder, which must take the journal beside it.
bool canWrite(const std::string& path, const std::string& dir) {
  if (access(dir.c_str(), W_OK) != 0) return false;
  return access(path.c_str(), F_OK) != 0 || access(path.c_str(), W_OK) == 0;
}

// Why a store could not be used, which decides whether the file may be set aside.
enum class OpenResult { Ok, Damaged, Busy, ReadOnly, Failed };

// Damaged means the file itself is the problem; anything else (a lock held by another game,
// no memory, no space) says nothing about the file and must leave it alone.
OpenResult classify(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return OpenResult::Ok;
    // A read-only store can still be read: it is left alone rather than replaced.
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_AUTH:
      return OpenResult::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return OpenResult::Busy;
    case SQLITE_READONLY:
      return OpenResult::ReadOnly;
    default:
      return OpenResult::Failed;
  }
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The whole-file integrity check: "ok" or the first problem found.
int quickCheck(sqlite3* db, std::string& problem) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st, 0);
    problem = text ? reinterpret_cast<const char*>(text) : "";
    rc = problem == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }
  sqlite3_finalize(st);
  return rc;
}

// A free name beside `path` for a damaged store: progress.db.damaged-YYYYmmdd-HHMMSS[-n].
std::string setAsideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 1; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

struct StoreOpener {
  // Opens `path` into `store`, leaving it closed on failure. `why` receives SQLite's message.
  static OpenResult tryOpen(ProgressStore& store, const std::string& path, int busyTimeoutMs,
                            std::string& why) {
    int rc = sqlite3_open_v2(path.c_str(), &store.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
      why = store.db_ ? sqlite3_errmsg(store.db_) : sqlite3_errstr(code);
      if (why.empty() || why == "not an error") why = sqlite3_errstr(code);
      close(store);
      OpenResult r = classify(code);
      return r == OpenResult::Ok ? OpenResult::Damaged : r;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite opens a file it may not write for reading without saying so.
    if (sqlite3_db_readonly(store.db_, "main") == 1) return fail(SQLITE_READONLY);
    sqlite3_extended_result_codes(store.db_, 1);
    sqlite3_busy_timeout(store.db_, busyTimeoutMs);
    // journal_mode is the first statement to read the file, so a non-database shows up here.
    if ((rc = exec(store.db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = exec(store.db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    std::string problem;
    if ((rc = quickCheck(store.db_, problem)) != SQLITE_OK) {
      int code = rc;
      std::string msg = problem.empty() ? "" : problem;
      OpenResult r = fail(code);
      if (!msg.empty()) why = msg;
      return r;
    }
    if ((rc = exec(store.db_, kSchema)) != SQLITE_OK) return fail(rc);
    // A table of another shape fails to prepare here, and counts as damaged.
    if ((rc = sqlite3_prepare_v3(store.db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &store.select_,
                                 nullptr)) != SQLITE_OK)
      return fail(rc);
    if ((rc = sqlite3_prepare_v3(store.db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &store.upsert_,
                                 nullptr)) != SQLITE_OK)
      return fail(rc);
    sqlite3_busy_timeout(store.db_, kWriteWaitMs);
    return OpenResult::Ok;
  }

  // Opens `path` for reading only: plainly, or, when the folder cannot take the shared-memory
  // file a WAL store needs, as an immutable file. A store without the table reads as empty.
  static OpenResult tryOpenForReading(ProgressStore& store, const std::string& path, std::string& why) {
    for (const char* query : {"", "?immutable=1"}) {
      int rc = sqlite3_open_v2(fileUri(path, query).c_str(), &store.db_,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      std::string problem;
      if (rc == SQLITE_OK) rc = quickCheck(store.db_, problem);
      if (rc == SQLITE_OK) {
        if (sqlite3_prepare_v3(store.db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &store.select_, nullptr) !=
            SQLITE_OK)
          store.select_ = nullptr;
        store.readOnly_ = true;
        return OpenResult::Ok;
      }
      why = !problem.empty() ? problem : store.db_ ? sqlite3_errmsg(store.db_) : sqlite3_errstr(rc);
      close(store);
      if ((rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB) return OpenResult::Damaged;
    }
    return OpenResult::Failed;
  }

  static void close(ProgressStore& store) {
    sqlite3_finalize(store.select_);
    sqlite3_finalize(store.upsert_);
    store.select_ = store.upsert_ = nullptr;
    if (store.db_) sqlite3_close_v2(store.db_);
    store.db_ = nullptr;
  }
};

std::unique_ptr<ProgressStore> ProgressStore::open(const std::string& dir, int busyTimeoutMs) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    engine::log("progress store: cannot create folder %s: %s", dir.c_str(), ec.message().c_str());
    return nullptr;
  }
  std::unique_ptr<ProgressStore> store(new ProgressStore());
  store->path_ = (fs::path(dir) / "progress.db").string();

  std::string why;
  OpenResult r = StoreOpener::tryOpen(*store, store->path_, busyTimeoutMs, why);
  if (r == OpenResult::Ok) return store;
  if (r != OpenResult::Busy && (r == OpenResult::ReadOnly || !canWrite(store->path_, dir))) {
    // A store the game may not change is still the player's progress: play with it.
    std::string readWhy;
    if (StoreOpener::tryOpenForReading(*store, store->path_, readWhy) == OpenResult::Ok) {
      engine::log(
          "progress store: %s can only be read (%s); playing with the stored progress, progress is "
          "not saved",
          store->path_.c_str(), why.c_str());
      return store;
    }
    engine::log("progress store: cannot read %s (%s); progress is not saved this run", store->path_.c_str(),
                readWhy.c_str());
    return nullptr;
  }
  if (r != OpenResult::Damaged) {
    engine::log("progress store: cannot open %s now (%s); progress is not saved this run",
                store->path_.c_str(), why.c_str());
    return nullptr;
  }

  std::string aside = setAsideName(store->path_);
  fs::rename(store->path_, aside, ec);
  if (ec && fs::exists(store->path_)) {
    engine::log(
        "progress store: %s is damaged (%s) and cannot be moved aside (%s); progress is not saved this run",
        store->path_.c_str(), why.c_str(), ec.message().c_str());
    return nullptr;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(store->path_ + suffix, ec)) fs::rename(store->path_ + suffix, aside + suffix, ec);
  }
  engine::log("progress store: %s is damaged (%s); moved it to %s and started a fresh store",
              store->path_.c_str(), why.c_str(), aside.c_str());
  store->setAside_ = aside;

  r = StoreOpener::tryOpen(*store, store->path_, busyTimeoutMs, why);
  if (r != OpenResult::Ok) {
    engine::log("progress store: cannot create a fresh %s (%s); progress is not saved this run",
                store->path_.c_str(), why.c_str());
    return nullptr;
  }
  return store;
}

std::unique_ptr<ProgressStore> ProgressStore::openInMemory() {
  std::unique_ptr<ProgressStore> store(new ProgressStore());
  store->path_ = ":memory:";
  std::string why;
  if (StoreOpener::tryOpen(*store, store->path_, 0, why) != OpenResult::Ok) {
    engine::log("progress store: cannot make an in-memory store (%s)", why.c_str());
    return nullptr;
  }
  return store;
}

ProgressStore::~ProgressStore() {
  if (!pending_.empty() && db_ && !readOnly_) {
    batchDepth_ = 0;
    nextRetry_ = {};
    sqlite3_busy_timeout(db_, kLastWriteWaitMs);
    if (!flush())
      engine::log("progress store: %zu values could not be written before the end", pending_.size());
  }
  StoreOpener::close(*this);
}

bool ProgressStore::flush() {
  if (pending_.empty()) return true;
  if (readOnly_ || !db_) return false;
  const auto now = std::chrono::steady_clock::now();
  if (lockReported_ && now < nextRetry_) return false;
  int rc = exec(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    for (const auto& [key, value] : pending_) {
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(upsert_, 2, value);
      rc = sqlite3_step(upsert_);
      sqlite3_reset(upsert_);
      sqlite3_clear_bindings(upsert_);
      if (rc != SQLITE_DONE) break;
      rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
  }
  if (rc == SQLITE_OK) {
    if (lockReported_) engine::log("progress store: %zu kept values written", pending_.size());
    pending_.clear();
    lockReported_ = false;
    return true;
  }
  nextRetry_ = now + kRetryInterval;
  if (!lockReported_) {
    lockReported_ = true;
    const int code = rc & 0xFF;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
      engine::log(
          "progress store: %s is locked by another game; %zu values are kept and written when it is free",
          path_.c_str(), pending_.size());
    } else {
      engine::log("progress store: cannot write %zu values to %s now (%s); they are kept and tried again",
                  pending_.size(), path_.c_str(), sqlite3_errmsg(db_));
    }
  }
  return false;
}

bool ProgressStore::setInt(const std::string& key, int value) {
  pending_[key] = value;
  if (batchDepth_ > 0) return true;
  nextRetry_ = {};  // a write of the game always tries, at the cost of one short wait
  flush();
  return db_ != nullptr;
}

void ProgressStore::beginBatch() { ++batchDepth_; }

void ProgressStore::endBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) flush();
}

void ProgressStore::retryPending() {
  if (batchDepth_ == 0 && !pending_.empty()) flush();
}

int ProgressStore::synchronousLevel() const {
  sqlite3_stmt* st = nullptr;
  int level = -1;
  if (db_ && sqlite3_prepare_v2(db_, "PRAGMA synchronous", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    level = sqlite3_column_int(st, 0);
  }
  sqlite3_finalize(st);
  return level;
}

std::optional<int> ProgressStore::getInt(const std::string& key, int fallback) {
  if (const auto kept = pending_.find(key); kept != pending_.end()) return kept->second;
  if (!select_) return fallback;  // a read-only store without the table: nothing stored yet
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(select_);
  std::optional<int> result;
  if (rc == SQLITE_ROW) {
    sqlite3_int64 v = sqlite3_column_int64(select_, 0);
    // Only this program writes the store, so an out-of-range value means outside editing:
    // keep it inside the 32-bit range the game works with.
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    result = static_cast<int>(v);
  } else if (rc == SQLITE_DONE) {
    result = fallback;
  } else {
    engine::log("progress store: cannot read %s: %s", key.c_str(), sqlite3_errmsg(db_));
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return result;
}
