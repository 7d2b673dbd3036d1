// A power loss keeps only what reached the disk: the writer runs with a preloaded shim that
// copies each store file aside whenever it is synced, and the copies then stand in for the
// files, as the disk would hold them after the power came back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "progress_store.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the writer for `count` saves under the shim; the last save it reported written.
int writeUnderPowerLossShim(const TempDir& dir, int count, bool unsynced) {
  const std::string cmd =
      std::string("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 POWER_LOSS_DIR='") + dir.path +
      "' LD_PRELOAD='" + VANTORRA_POWER_LOSS_SHIM + "' '" + VANTORRA_STORE_TORTURE + "' write '" + dir.path +
      "' --count " + std::to_string(count) + (unsynced ? " --unsynced" : "") + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  int last = 0, k = 0;
  while (std::fscanf(p, "%d", &k) == 1) last = k;
  pclose(p);
  return last;
}

// What the disk holds after the power loss: each file as it was last synced, or nothing.
void losePower(const TempDir& dir) {
  for (const char* name : {"progress.db", "progress.db-wal"}) {
    const fs::path file = dir / name;
    const fs::path synced = file.string() + ".synced";
    if (fs::exists(synced)) {
      fs::rename(synced, file);
    } else {
      fs::remove(file);
    }
  }
  fs::remove(dir / "progress.db-shm");  // shared memory does not outlive the machine
}

TEST(ProgressDurability, APowerLossKeepsEverySaveTheStoreReported) {
  TempDir dir;
  const int reported = writeUnderPowerLossShim(dir, 40, false);
  ASSERT_EQ(reported, 40);
  losePower(dir);
  auto store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->setAsidePath().empty());
  EXPECT_EQ(store->getInt("maxlevel", 0), 40);
  EXPECT_EQ(store->getInt("level7", 0), 40);
  EXPECT_EQ(store->getInt("level7star", 0), 40);
  EXPECT_EQ(store->getInt("coins", 0), 40);
}

// The same run with the syncs left out (synchronous=OFF) loses what it reported: the test above
// would fail for a store that does not sync.
TEST(ProgressDurability, WithoutSyncsTheSameRunLosesReportedSaves) {
  TempDir dir;
  const int reported = writeUnderPowerLossShim(dir, 40, true);
  ASSERT_EQ(reported, 40);
  losePower(dir);
  auto store = ProgressStore::open(dir.path);
  ASSERT_TRUE(store);
  EXPECT_LT(store->getInt("maxlevel", 0).value_or(0), 40);
}

}  // namespace
