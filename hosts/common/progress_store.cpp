#include "progress_store.h"

#include <sqlite3.h>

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

// Why a store could not be used, which decides whether the file may be set aside.
enum class OpenResult { Ok, Damaged, Busy, Failed };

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
    return OpenResult::Ok;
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

ProgressStore::~ProgressStore() { StoreOpener::close(*this); }

bool ProgressStore::setInt(const std::string& key, int value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert_, 2, value);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc != SQLITE_DONE) {
    engine::log("progress store: cannot store %s = %d: %s", key.c_str(), value, sqlite3_errmsg(db_));
    return false;
  }
  return true;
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
