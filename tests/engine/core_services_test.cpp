// The small services: the user-default store and its file, asset lookup through search paths, and
// the language query.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/file_utils.h"
#include "engine/language.h"
#include "engine/user_default.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each case an empty folder of its own and puts the shared singletons back afterwards. The
// user defaults and the search paths outlive a test, so a case that left them pointing into its
// folder would change what the next one reads. Both fixtures below are aliases of this class.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, and the test name keeps the cases of one run
    // apart.
    dir = fs::temp_directory_path() / ("vantorra-core-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Both singletons let go of the folder before it is deleted.
    UserDefault::sharedUserDefault()->setFilePath("");
    FileUtils::sharedFileUtils()->setSearchPaths({FileUtils::builtinAssetPath()});
    fs::remove_all(dir);
  }
  void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the end
    // of the statement, so the file is complete when the caller reads it.
    std::ofstream(p, std::ios::binary) << text;
  }
  fs::path dir;
};

using UserDefaultTest = TempDir;
using FileUtilsTest = TempDir;

}  // namespace

TEST_F(UserDefaultTest, ValuesSurviveAFlushAndAReload) {
  UserDefault* ud = UserDefault::sharedUserDefault();
  std::string path = (dir / "UserDefault.txt").string();
  ud->setFilePath(path);
  EXPECT_EQ(ud->getStringForKey("missing", "fallback"), "fallback");
  ud->setStringForKey("name", "Vantorra");
  // Key and value contain the characters the file format itself uses: the separator, line breaks
  // and the backslash. They come back unchanged only if both sides are escaped.
  ud->setStringForKey("tricky=key", "line one\nline two \\ with = signs\r");
  ud->setStringForKey("empty", "");
  ud->setIntegerForKey("effectVoulme", 7);
  ud->setBoolForKey("seen", true);
  ASSERT_TRUE(ud->flush());
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  ud->setFilePath("");  // detach: memory forgets
  EXPECT_FALSE(ud->hasKey("name"));
  // Setting the path again loads the file, so the values checked below come from disk and not from
  // memory.
  ud->setFilePath(path);
  EXPECT_EQ(ud->getStringForKey("name"), "Vantorra");
  EXPECT_EQ(ud->getStringForKey("tricky=key"), "line one\nline two \\ with = signs\r");
  // An empty value is still a stored key, which a string comparison alone could not tell from a
  // missing one.
  EXPECT_TRUE(ud->hasKey("empty"));
  EXPECT_EQ(ud->getIntegerForKey("effectVoulme"), 7);
  EXPECT_TRUE(ud->getBoolForKey("seen"));
  EXPECT_EQ(ud->getIntegerForKey("name", -1), -1);  // not a number

  ud->purge();
  ASSERT_TRUE(ud->flush());
  ud->setFilePath(path);
  EXPECT_FALSE(ud->hasKey("name"));
}

TEST_F(UserDefaultTest, MalformedLinesAreSkippedAndAnUnwritableStoreReportsFailure) {
  // Two good lines enclose one without a separator, one with an unknown escape and one with an
  // empty key. Since "also" comes last, finding it proves that loading goes on past the bad lines.
  write(dir / "ud.txt", "good=1\nno separator\nbad=escape\\q\n=nokey\nalso=2\n");
  UserDefault* ud = UserDefault::sharedUserDefault();
  ud->setFilePath((dir / "ud.txt").string());
  EXPECT_EQ(ud->getStringForKey("good"), "1");
  EXPECT_EQ(ud->getStringForKey("also"), "2");
  EXPECT_FALSE(ud->hasKey("bad"));

  ud->setFilePath((dir / "no-such-dir" / "ud.txt").string());
  ud->setStringForKey("k", "v");
  EXPECT_FALSE(ud->flush());
  EXPECT_EQ(ud->getStringForKey("k"), "v");  // still in memory
}

TEST_F(FileUtilsTest, SearchPathsInOrderAndWholeFileReads) {
  write(dir / "mods" / "level1.xml", "modded");
  write(dir / "base" / "level1.xml", "base");
  // The explicit length of 3 matters: built from the literal alone, the string would end at the
  // leading zero byte and the file would be empty.
  write(dir / "base" / "red blink 1.mp3", std::string("\0\1\2", 3));
  FileUtils* fu = FileUtils::sharedFileUtils();
  fu->setSearchPaths({(dir / "base").string()});
  fu->addSearchPath((dir / "mods").string());  // in front
  EXPECT_EQ(fu->fullPathForFilename("level1.xml"), (dir / "mods" / "level1.xml").string());
  EXPECT_EQ(fu->getStringFromFile("level1.xml"), "modded");
  EXPECT_EQ(fu->getFileData("red blink 1.mp3"), (std::vector<std::uint8_t>{0, 1, 2}));
  EXPECT_TRUE(fu->isFileExist("red blink 1.mp3"));
  EXPECT_FALSE(fu->isFileExist("level2.xml"));
  // Starts non-empty so that the check below shows a failed read clearing the caller's buffer.
  std::vector<std::uint8_t> out{9};
  EXPECT_FALSE(fu->getFileData("level2.xml", out));
  EXPECT_TRUE(out.empty());
  // Absolute paths are taken as they are; names climbing out of the folders are refused.
  std::string absolute = (dir / "base" / "level1.xml").string();
  EXPECT_EQ(fu->fullPathForFilename(absolute), absolute);
  // The file does exist when this name is resolved from either search folder, so the empty result
  // comes from the ".." and not from a missing file.
  EXPECT_EQ(fu->fullPathForFilename("../base/level1.xml"), "");
  EXPECT_FALSE(fu->isFileExist("base"));  // directories are not files
}

TEST(LanguageTest, CodeFromTheLocaleVariablesAndTheOverride) {
  struct Case {
    const char* value;
    const char* code;
  };
  // A two-letter code is cut off at "_", "." or "@" and lowercased, so "RU_ru" gives "ru". Names
  // of no language and codes of another length, such as "eng", give an empty string.
  for (Case c : {Case{"fr_FR.UTF-8", "fr"}, Case{"de", "de"}, Case{"RU_ru", "ru"}, Case{"pt_BR@x", "pt"},
                 Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""}, Case{"", ""}, Case{"eng", ""}}) {
    EXPECT_EQ(languageCodeFromLocale(c.value), c.code) << c.value;
  }
  const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
  std::string keep[3];
  // The text is copied because setenv may invalidate the pointers from getenv. Later, saved serves
  // only to tell an unset variable from an empty one.
  for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
  ::setenv("LANG", "es_ES.UTF-8", 1);
  // An empty LC_ALL counts as unset, and LC_MESSAGES is asked before LANG.
  EXPECT_EQ(getCurrentLanguageCode(), "it");
  ::setenv("LC_ALL", "C", 1);  // LC_ALL wins even when it names no language
  EXPECT_EQ(getCurrentLanguageCode(), "en");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(getCurrentLanguageCode(), "es");
  setLanguageOverride("ru");
  EXPECT_EQ(getCurrentLanguageCode(), "ru");
  setLanguageOverride("");
  EXPECT_EQ(getCurrentLanguageCode(), "es");
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) {
      ::setenv(names[i], keep[i].c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }
}
