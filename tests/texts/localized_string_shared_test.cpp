// The process-wide table behind LocalizedString: the package's files through the engine's file
// utilities, the language through the engine's query. The table loads once per process, so this
// file is the only one that touches it.
#include <gtest/gtest.h>

#include <string>

#include "engine/file_utils.h"
#include "engine/language.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"

namespace {

TEST(LocalizedStringShared, LoadsTheDeviceLanguageOnceAndKeepsIt) {
  engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
  const auto savedPaths = files->getSearchPaths();
  files->setSearchPaths({std::string(VANTORRA_SOURCE_DIR) + "/assets/strings"});
  engine::setLanguageOverride("de");

  const char* title = LocalizedString("LEVEL CLEARED!", "level-end title");
  EXPECT_STREQ(title, "LEVEL GESCHAFFT!");
  const char* missing = "NO SUCH KEY";
  EXPECT_EQ(LocalizedString(missing), missing);

  // The fonts follow the device at once; the texts keep the language they were loaded in.
  engine::setLanguageOverride("ru");
  EXPECT_TRUE(GameFontManager::isRusLocale());
  EXPECT_EQ(LocalizedString("LEVEL CLEARED!"), title);
  EXPECT_STREQ(LocalizedString("LEVEL"), "LEVEL");  // the German word, not the Russian one

  engine::setLanguageOverride("");
  files->setSearchPaths(savedPaths);
}

}  // namespace
