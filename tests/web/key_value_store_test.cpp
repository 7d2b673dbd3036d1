// The browser's progress store, run natively: what a reload reads back, when the browser copy is
// asked for, and what a damaged file or a bad key does.
#include "key_value_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh directory of its own, so no stored progress leaks from one test into the
// next.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/vantorra-kv-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file() const { return (fs::path(dir_) / "progress.txt").string(); }
  std::string read(const std::string& path) const {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a store
  // opens the file.
  void write(const std::string& text) const { std::ofstream(file()) << text; }

  std::string dir_;
};

TEST_F(KeyValueStoreTest, AReloadReadsBackWhatWasWrittenAndEachWriteIsCopiedOut) {
  int copies = 0;
  {
    // The inner scope ends this store's life before the file is read again, so the values checked
    // below can only come from disk.
    KeyValueStore store(dir_, [&] { ++copies; });
    EXPECT_EQ(store.getInt("level1star", 0), 0);
    EXPECT_TRUE(store.setInt("level1star", 3));
    EXPECT_TRUE(store.setInt("coins", -12));
    EXPECT_TRUE(store.setInt("coins", -12));  // unchanged: no write, no copy
  }
  // One copy for level1star and one for the first write of coins.
  EXPECT_EQ(copies, 2);
  EXPECT_FALSE(fs::exists(fs::path(dir_) / "progress.tmp"));
  KeyValueStore again(dir_, {});
  EXPECT_EQ(again.getInt("level1star", 0), 3);
  EXPECT_EQ(again.getInt("coins", 0), -12);
  EXPECT_EQ(again.getInt("maxlevel", 7), 7);
}

TEST_F(KeyValueStoreTest, ABatchIsWrittenOnceAtTheEndOfTheOutermostBatch) {
  int copies = 0;
  KeyValueStore store(dir_, [&] { ++copies; });
  store.beginBatch();
  store.setInt("level1", 2500);
  store.beginBatch();
  store.setInt("level1star", 3);
  // Ending the inner batch reports success although nothing has reached the disk yet, as the next
  // line shows.
  EXPECT_TRUE(store.endBatch());
  EXPECT_FALSE(fs::exists(file()));
  store.setInt("maxlevel", 1);
  EXPECT_TRUE(store.endBatch());
  EXPECT_EQ(copies, 1);
  KeyValueStore again(dir_, {});
  EXPECT_EQ(again.getInt("level1", 0), 2500);
  EXPECT_EQ(again.getInt("level1star", 0), 3);
  EXPECT_EQ(again.getInt("maxlevel", 0), 1);
}

TEST_F(KeyValueStoreTest, UnreadableLinesAreSkippedAndTheDamagedFileIsKept) {
  // Three lines are bad: level2star has no value, the coins figure exceeds a 32-bit int, and one
  // key is made of control characters. That leaves the two entries counted below.
  const std::string damaged =
      "vantorra-progress 1\nlevel1star 3\nlevel2star\ncoins 99999999999\n\x01\x02 5\nmaxlevel 2\n";
  write(damaged);
  KeyValueStore store(dir_, {});
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(store.getInt("level1star", 0), 3);
  EXPECT_EQ(store.getInt("maxlevel", 0), 2);
  // The default of -1 shows that the oversized number was dropped, not clamped or wrapped.
  EXPECT_EQ(store.getInt("coins", -1), -1);
  EXPECT_EQ(read((fs::path(dir_) / "progress.damaged").string()), damaged);
  // The next write keeps what could be read.
  EXPECT_TRUE(store.setInt("coins", 5));
  KeyValueStore again(dir_, {});
  EXPECT_EQ(again.getInt("level1star", 0), 3);
  EXPECT_EQ(again.getInt("coins", 0), 5);
}

TEST_F(KeyValueStoreTest, KeysWithBlanksOrControlCharactersAreRefused) {
  int copies = 0;
  KeyValueStore store(dir_, [&] { ++copies; });
  // The file keeps one "key value" pair per line, so "a\nb 7" would break its line in two and
  // could read back as an entry b with the value 7.
  for (const std::string& key :
       {std::string(), std::string("level 1"), std::string("a\nb 7"), std::string("x\ty")}) {
    EXPECT_FALSE(store.setInt(key, 1)) << "key \"" << key << "\"";
  }
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(store.size(), 0u);
}

TEST_F(KeyValueStoreTest, AFolderThatCannotBeWrittenFailsTheWriteAndCopiesNothing) {
  std::ofstream(fs::path(dir_) / "blocked") << "a file where the folder should be";
  int copies = 0;
  // A regular file stands where the directory should be. This fails even for root, whom missing
  // write permission would not stop.
  KeyValueStore store((fs::path(dir_) / "blocked").string(), [&] { ++copies; });
  EXPECT_FALSE(store.setInt("level1star", 3));
  EXPECT_EQ(copies, 0);
}

}  // namespace
