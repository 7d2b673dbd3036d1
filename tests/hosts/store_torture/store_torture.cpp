// The progress store under the worst a player's machine does to it.
//
//   vantorra-store-torture write DIR [--count N] [--unsynced]
//       Saves won levels into the store in DIR, one after the other, as the game does: each is a
//       batch of "level7", "level7star" and "maxlevel" with the same number k, then "coins" = k.
//       After each save that the store has on disk it prints k on a line. Counts on from what the
//       store holds. With --count it stops after N saves without closing anything (as a power
//       loss would). --unsynced makes the store's connection skip its syncs (synchronous=OFF),
//       to show what the durability test catches.
//   vantorra-store-torture loop --runs N --dir DIR [--seed S]
//       Runs the writer N times and kills it with SIGKILL at a random moment each time; after
//       each kill the store must open without damage, hold each save whole (the three records
//       of a batch equal), never go back, and hold at least every save the writer reported
//       (a save is reported once its coins are written too).
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/log.h"
#include "progress_store.h"

namespace {

// Every connection of this process syncs nothing and ignores the store's own synchronous=FULL.
int ignoreSynchronous(void*, int action, const char* name, const char*, const char*, const char*) {
  return action == SQLITE_PRAGMA && name && std::strcmp(name, "synchronous") == 0 ? SQLITE_IGNORE : SQLITE_OK;
}
int unsyncedConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  sqlite3_set_authorizer(db, ignoreSynchronous, nullptr);
  return SQLITE_OK;
}

int write(const std::string& dir, long count, bool unsynced) {
  if (unsynced) sqlite3_auto_extension(reinterpret_cast<void (*)()>(unsyncedConnection));
  std::unique_ptr<ProgressStore> store = ProgressStore::open(dir);
  if (!store) return 2;
  int k = store->getInt("maxlevel", 0).value_or(0);
  for (long done = 0; count < 0 || done < count; ++done) {
    ++k;
    store->beginBatch();
    store->setInt("level7", k);
    store->setInt("level7star", k);
    store->setInt("maxlevel", k);
    store->endBatch();
    store->setInt("coins", k);
    if (store->pendingCount() != 0) return 3;  // nobody else holds the store here
    std::printf("%d\n", k);
    std::fflush(stdout);
  }
  _exit(0);  // no clean-up: the process ends as a power loss would end it
}

struct Check {
  bool ok = true;
  int saved = 0;  // maxlevel
  int coins = 0;
  std::string why;
};

// Opens the store as the next start of the game would and checks what a killed writer left:
// `reported` is the last save the writer said was on disk, `before` what the previous check found.
Check checkStore(const std::string& dir, int reported, const Check& before) {
  Check c;
  std::unique_ptr<ProgressStore> store = ProgressStore::open(dir);
  auto fail = [&](const std::string& why) {
    c.ok = false;
    c.why = why;
    return c;
  };
  if (!store) return fail("the store did not open");
  if (!store->setAsidePath().empty()) return fail("the store was damaged and set aside");
  const int level = store->getInt("level7", 0).value_or(-1);
  const int star = store->getInt("level7star", 0).value_or(-1);
  const int max = store->getInt("maxlevel", 0).value_or(-1);
  c.coins = store->getInt("coins", 0).value_or(-1);
  c.saved = max;
  if (level != star || star != max)
    return fail("a partial save: level7 " + std::to_string(level) + ", level7star " + std::to_string(star) +
                ", maxlevel " + std::to_string(max));
  if (c.coins > max)
    return fail("coins " + std::to_string(c.coins) + " ahead of maxlevel " + std::to_string(max));
  if (max < before.saved || c.coins < before.coins)
    return fail("went back from maxlevel " + std::to_string(before.saved) + ", coins " +
                std::to_string(before.coins) + " to " + std::to_string(max) + ", " + std::to_string(c.coins));
  if (c.coins < reported)
    return fail("lost save " + std::to_string(reported) + " that was reported written (has maxlevel " +
                std::to_string(max) + ", coins " + std::to_string(c.coins) + ")");
  return c;
}

int loop(const std::string& self, const std::string& dir, int runs, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 60000);
  Check before;
  for (int run = 1; run <= runs; ++run) {
    int out[2];
    if (pipe(out) != 0) return 2;
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      execl(self.c_str(), self.c_str(), "write", dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    usleep(static_cast<useconds_t>(delayUs(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Every line the writer printed before it died.
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int reported = 0;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      reported = std::atoi(text.c_str() + at);
    if (WIFEXITED(status)) {
      std::fprintf(stderr, "run %d: the writer ended by itself (status %d)\n", run, WEXITSTATUS(status));
      return 1;
    }
    const Check c = checkStore(dir, reported, before);
    if (!c.ok) {
      std::fprintf(stderr, "run %d: %s\n", run, c.why.c_str());
      return 1;
    }
    before = c;
  }
  std::printf(
      "%d kills: the store opened intact every time, no save partial or lost, none went back; %d saves\n",
      runs, before.saved);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::setLogSink([](const std::string&) {});
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc >= 3) {
    long count = -1;
    bool unsynced = false;
    for (int i = 3; i < argc; ++i) {
      if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) count = std::atol(argv[++i]);
      if (std::strcmp(argv[i], "--unsynced") == 0) unsynced = true;
    }
    return write(argv[2], count, unsynced);
  }
  if (mode == "loop") {
    int runs = 500;
    std::string dir;
    unsigned seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
      if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
      if (std::strcmp(argv[i], "--dir") == 0) dir = argv[i + 1];
      if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    }
    if (!dir.empty() && runs > 0) return loop("/proc/self/exe", dir, runs, seed);
  }
  std::fprintf(stderr,
               "usage: vantorra-store-torture write DIR [--count N] [--unsynced]\n"
               "       vantorra-store-torture loop --runs N --dir DIR [--seed S]\n");
  return 2;
}
