/*
 * Checks that each font accessor names the Cyrillic file for Russian and the Latin one otherwise.
 * The tests force a language through the engine's override, then walk one table of accessors and
 * expected names, so a font added there is covered by the language and manifest checks together.
 */
#include "ui/game_font_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/language.h"

namespace {

struct FontAccessor {
  // A plain function pointer, so that each accessor is called afresh after the language changes.
  const char* (*get)();
  const char* latin;
  const char* russian;
};

const FontAccessor kAccessors[] = {
    {&GameFontManager::quart64, "quart64.fnt", "rus64.fnt"},
    {&GameFontManager::shark30blue, "shark30blue.fnt", "rus30blue.fnt"},
    {&GameFontManager::shark30gray, "shark30gray.fnt", "rus30gray.fnt"},
    {&GameFontManager::shark44white, "shark44white.fnt", "rus44white.fnt"},
    {&GameFontManager::shark44gray, "shark44gray.fnt", "rus44gray.fnt"},
    {&GameFontManager::shark44red, "shark44red.fnt", "rus44red.fnt"},
    {&GameFontManager::shark44blue, "shark44blue.fnt", "rus44blue.fnt"},
};

class GameFontManagerTest : public ::testing::Test {
 protected:
  // The override is process-wide and would otherwise carry over into later tests.
  void TearDown() override { engine::setLanguageOverride(""); }
};

TEST_F(GameFontManagerTest, RussianGetsTheCyrillicVariantOfEveryFont) {
  // Region and encoding suffixes must not matter: "ru_UA.UTF-8" is Russian because of its "ru".
  for (const char* code : {"ru", "ru_RU", "ru_UA.UTF-8"}) {
    engine::setLanguageOverride(code);
    EXPECT_TRUE(GameFontManager::isRusLocale()) << code;
    for (const FontAccessor& font : kAccessors) EXPECT_STREQ(font.get(), font.russian) << code;
  }
}

TEST_F(GameFontManagerTest, EveryOtherLanguageGetsTheLatinFonts) {
  // "uk" is here on purpose: Ukrainian is written in Cyrillic, yet it gets the Latin fonts.
  for (const char* code : {"en", "fr", "de", "pt_BR", "ja", "uk"}) {
    engine::setLanguageOverride(code);
    EXPECT_FALSE(GameFontManager::isRusLocale()) << code;
    for (const FontAccessor& font : kAccessors) EXPECT_STREQ(font.get(), font.latin) << code;
  }
}

// Switching there and back shows that the choice is not cached at the first call.
TEST_F(GameFontManagerTest, FollowsALanguageChangeAtOnce) {
  engine::setLanguageOverride("ru");
  EXPECT_STREQ(GameFontManager::shark44white(), "rus44white.fnt");
  engine::setLanguageOverride("it");
  EXPECT_STREQ(GameFontManager::shark44white(), "shark44white.fnt");
  engine::setLanguageOverride("ru");
  EXPECT_STREQ(GameFontManager::shark44white(), "rus44white.fnt");
}

TEST_F(GameFontManagerTest, EveryFontItNamesIsInTheManifest) {
  std::ifstream in(std::string(VANTORRA_SOURCE_DIR) + "/assets/MANIFEST");
  std::ostringstream manifest;
  manifest << in.rdbuf();
  for (const FontAccessor& font : kAccessors) {
    for (const char* name : {font.latin, font.russian}) {
      // The line feeds on both sides demand a whole line, so a longer name that merely contains
      // this one does not count. An unreadable manifest gives an empty text and fails for each
      // name.
      EXPECT_NE(manifest.str().find("\n" + std::string(name) + "\n"), std::string::npos) << name;
    }
  }
}

}  // namespace
