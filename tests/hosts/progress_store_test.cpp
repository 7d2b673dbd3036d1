#include "progress_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    engine::setLogSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~LogCapture() { engine::setLogSink({}); }
  bool contains(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

std::vector<std::string> setAsideFiles(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.rfind("progress.db.damaged-", 0) == 0) out.push_back(name);
  }
  return out;
}

TEST(ProgressStore, StoresReadsAndFallsBack) {
  TempDir dir;
  auto store = ProgressStore::open(dir / "profile/nested");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->path(), dir / "profile/nested/progress.db");
  EXPECT_EQ(store->getInt("coins", 0), 0);
  EXPECT_EQ(store->getInt("coins", 42), 42);  // never stored: the fallback
  EXPECT_TRUE(store->setInt("coins", 17));
  EXPECT_TRUE(store->setInt("coins", -3));  // overwrite, negative
  EXPECT_TRUE(store->setInt("level7star", INT_MAX));
  EXPECT_TRUE(store->setInt("level8", INT_MIN));
  EXPECT_TRUE(store->setInt("openrateforversion1.000000", 1));
  EXPECT_TRUE(store->setInt("it's; DROP TABLE ints; --", 5));  // keys are bound, never spliced
  store.reset();

  store = ProgressStore::open(dir / "profile/nested");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("coins", 9), -3);
  EXPECT_EQ(store->getInt("level7star", 0), INT_MAX);
  EXPECT_EQ(store->getInt("level8", 0), INT_MIN);
  EXPECT_EQ(store->getInt("openrateforversion1.000000", 0), 1);
  EXPECT_EQ(store->getInt("it's; DROP TABLE ints; --", 0), 5);
  EXPECT_TRUE(store->setAsidePath().empty());
}

TEST(ProgressStore, InMemoryStoreStartsEmptyEveryTime) {
  for (int run = 0; run < 2; ++run) {
    auto store = ProgressStore::openInMemory();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("getfreeweapons", 0), 0);
    EXPECT_TRUE(store->setInt("getfreeweapons", 1));
    EXPECT_EQ(store->getInt("getfreeweapons", 0), 1);
  }
}

TEST(ProgressStore, UsesTheDocumentedTableInWalMode) {
  TempDir dir;
  {
    auto store = ProgressStore::open(dir.path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setInt("maxlevel", 12));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir / "progress.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  auto scalar = [&](const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  };
  EXPECT_EQ(scalar("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(scalar("SELECT sql FROM sqlite_master WHERE name='ints'"),
            "CREATE TABLE ints(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  EXPECT_EQ(scalar("SELECT value FROM ints WHERE key='maxlevel'"), "12");
  sqlite3_close(db);
}

// A writer is killed the instant setInt returns; every value it was told was stored must be
// there when the store is opened again. A killed process leaves its writes in the system's file
// cache, so only a power cut would show a commit that was never synced: the sync level is checked
// on its own, on the writer's connection and on a reopened one.
TEST(ProgressStore, SurvivesSigkillRightAfterAWrite) {
  TempDir dir;
  {
    auto store = ProgressStore::open(dir.path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->synchronousLevel(), 2) << "synchronous=FULL: every commit reaches the disk";
  }
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(pipefd[0]);
    auto store = ProgressStore::open(dir.path);
    if (!store) _exit(2);
    for (int i = 1; i <= 50; ++i) {
      if (!store->setInt("level" + std::to_string(i), i * 100)) _exit(3);
      int done = i;
      if (write(pipefd[1], &done, sizeof done) != sizeof done) _exit(4);
    }
    pause();  // killed here, with the database still open
    _exit(0);
  }
  close(pipefd[1]);
  int last = 0, v = 0;
  while (last < 50 && read(pipefd[0], &v, sizeof v) == sizeof v) last = v;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(pipefd[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended early: " << status;
  ASSERT_EQ(last, 50);

  auto store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->synchronousLevel(), 2);
  for (int i = 1; i <= 50; ++i) EXPECT_EQ(store->getInt("level" + std::to_string(i), -1), i * 100) << i;
  EXPECT_TRUE(setAsideFiles(dir.path).empty());
}

// Two games on one profile: both write at once, and every write of both is kept.
TEST(ProgressStore, TwoProcessesOnOneProfileKeepEveryWrite) {
  TempDir dir;
  ASSERT_TRUE(ProgressStore::open(dir.path));  // create it first so both open the same file
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto store = ProgressStore::open(dir.path);
      if (!store) _exit(2);
      for (int i = 0; i < 200; ++i) {
        if (!store->setInt("p" + std::to_string(k) + "_" + std::to_string(i), i)) _exit(3);
        if (!store->setInt("shared", k)) _exit(3);
      }
      store.reset();  // the game ends: what the other's lock kept back is written now
      _exit(0);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  auto store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store);
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 200; ++i)
      EXPECT_EQ(store->getInt("p" + std::to_string(k) + "_" + std::to_string(i), -1), i);
  int shared = store->getInt("shared", -1).value_or(-1);
  EXPECT_TRUE(shared == 0 || shared == 1);
  EXPECT_TRUE(setAsideFiles(dir.path).empty());
}

TEST(ProgressStore, DamagedFileIsSetAsideAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"text file", "this is not a database, just some bytes the player's disk left here\n"},
      {"truncated header", std::string("SQLite format 3\0\x10\x00", 18)},
      {"garbage pages", std::string("SQLite format 3\0", 16) + std::string(8192, '\xA5')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    { std::ofstream(dir / "progress.db", std::ios::binary) << c.content; }
    LogCapture log;
    auto store = ProgressStore::open(dir.path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.contains("is damaged")) << (log.lines.empty() ? "" : log.lines[0]);
    auto aside = setAsideFiles(dir.path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store->setAsidePath(), dir / aside[0]);
    std::ifstream in(dir / aside[0], std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, c.content);  // the old file is kept as it was, for recovery
    EXPECT_EQ(store->getInt("coins", 0), 0);
    EXPECT_TRUE(store->setInt("coins", 8));
    EXPECT_EQ(store->getInt("coins", 0), 8);
  }
}

TEST(ProgressStore, DatabaseOfAnotherShapeIsSetAsideNotAltered) {
  TempDir dir;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "progress.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE ints(name TEXT); INSERT INTO ints VALUES('x')", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  LogCapture log;
  auto store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store);
  EXPECT_EQ(setAsideFiles(dir.path).size(), 1u);
  EXPECT_TRUE(store->setInt("coins", 1));
  EXPECT_EQ(store->getInt("coins", 0), 1);
}

// A store the game may not change (a read-only file, folder or both) is still the player's
// progress: it is read and played with, said once to be unsaved, and left as it was.
void readOnlyCase(const TempDir& dir, mode_t folder, mode_t file) {
  {
    auto store = ProgressStore::open(dir.path);
    ASSERT_TRUE(store && store->setInt("coins", 99) && store->setInt("maxlevel", 7));
  }
  ASSERT_EQ(chmod((dir / "progress.db").c_str(), file), 0);
  ASSERT_EQ(chmod(dir.path.c_str(), folder), 0);
  LogCapture log;
  auto store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store) << (log.lines.empty() ? "" : log.lines.back());
  EXPECT_TRUE(store->readOnly());
  EXPECT_EQ(store->getInt("coins", 0), 99);
  EXPECT_EQ(store->getInt("maxlevel", 0), 7);
  // Play goes on with what the game stores, for this run.
  EXPECT_TRUE(store->setInt("coins", 80));
  EXPECT_TRUE(store->setInt("level1", 5000));
  EXPECT_EQ(store->getInt("coins", 0), 80);
  EXPECT_EQ(store->getInt("level1", 0), 5000);
  int said = 0;
  for (const auto& line : log.lines) said += line.find("progress is not saved") != std::string::npos;
  EXPECT_EQ(said, 1);
  store.reset();
  chmod(dir.path.c_str(), 0700);
  chmod((dir / "progress.db").c_str(), 0600);
  EXPECT_TRUE(setAsideFiles(dir.path).empty());
  store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->readOnly());
  EXPECT_EQ(store->getInt("coins", 0), 99);
  EXPECT_EQ(store->getInt("level1", -1), -1);
}

// Runs `body` in a child process as a user whom file permissions bind (root gives up its rights
// there first) and expects it to pass.
template <class Body>
void runBoundByPermissions(const TempDir& dir, Body body) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0) {
      const uid_t nobody = 65534;
      if (chown(dir.path.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
        _exit(9);
    }
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result->total_part_count();
    body();
    bool failed = false;
    for (int i = before; i < result->total_part_count(); ++i) failed |= result->GetTestPartResult(i).failed();
    _exit(failed ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(ProgressStore, ReadOnlyStoreIsPlayedWithAndLeftUntouched) {
  struct Case {
    const char* name;
    mode_t folder;
    mode_t file;
  };
  for (const Case& c : {Case{"read-only file", 0700, 0400}, Case{"read-only folder", 0500, 0600},
                        Case{"both read-only", 0500, 0400}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    runBoundByPermissions(dir, [&] { readOnlyCase(dir, c.folder, c.file); });
  }
}

// Another game holds the write lock: a write neither waits for it nor loses its value. The
// value is read back at once and reaches the disk on the first retry after the lock goes.
TEST(ProgressStore, LockedWritesDoNotWaitAndAreWrittenWhenTheLockGoes) {
  TempDir dir;
  ASSERT_TRUE(ProgressStore::open(dir.path));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "progress.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO ints VALUES('theirs', 1)", nullptr, nullptr, nullptr),
      SQLITE_OK);
  auto store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store);
  LogCapture log;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(store->setInt("coins", i));
  const auto waited = std::chrono::steady_clock::now() - started;
  // Twenty writes against the 5 s lock wait took 100 s before; a few milliseconds each now.
  EXPECT_LT(waited, std::chrono::seconds(1));
  EXPECT_EQ(store->getInt("coins", -1), 19);
  EXPECT_EQ(store->pendingCount(), 1u);
  EXPECT_TRUE(log.contains("is locked by another game"));

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  store->retryPending();
  EXPECT_EQ(store->pendingCount(), 0u);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM ints WHERE key='coins'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 19);
  sqlite3_finalize(st);
  sqlite3_close(other);
}

// A batch is one transaction: a game killed in the middle of saving a level leaves none of its
// records, and one that finishes leaves all of them.
TEST(ProgressStore, ABatchReachesTheDiskWholeOrNotAtAll) {
  TempDir dir;
  ASSERT_TRUE(ProgressStore::open(dir.path));
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto store = ProgressStore::open(dir.path);
    if (!store) _exit(2);
    store->setInt("coins", 3);
    store->beginBatch();
    store->setInt("level5", 4000);
    store->setInt("level5star", 2);
    raise(SIGKILL);  // before maxlevel, the batch's last record
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("coins", -1), 3);
  EXPECT_EQ(store->getInt("level5", -1), -1);
  EXPECT_EQ(store->getInt("level5star", -1), -1);

  store->beginBatch();
  store->setInt("level5", 4000);
  store->beginBatch();  // nested: the outer end commits
  store->setInt("level5star", 2);
  store->endBatch();
  EXPECT_EQ(store->pendingCount(), 2u);
  store->setInt("maxlevel", 5);
  store->endBatch();
  EXPECT_EQ(store->pendingCount(), 0u);
  store.reset();
  store = ProgressStore::open(dir.path);
  EXPECT_EQ(store->getInt("level5", -1), 4000);
  EXPECT_EQ(store->getInt("level5star", -1), 2);
  EXPECT_EQ(store->getInt("maxlevel", -1), 5);
}

// Another game holding the file locked says nothing about the file: it stays, untouched.
TEST(ProgressStore, LockedStoreIsLeftAloneNotSetAside) {
  TempDir dir;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "progress.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TABLE ints(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                         "INSERT INTO ints VALUES('coins', 5); BEGIN EXCLUSIVE; UPDATE ints SET value = 6",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  LogCapture log;
  auto store = ProgressStore::open(dir.path, /*busyTimeoutMs=*/50);
  EXPECT_FALSE(store);
  EXPECT_TRUE(log.contains("cannot open")) << (log.lines.empty() ? "" : log.lines[0]);
  EXPECT_TRUE(setAsideFiles(dir.path).empty());
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("coins", 0), 6);
}

}  // namespace
