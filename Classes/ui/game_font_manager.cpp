#include "ui/game_font_manager.h"

#include <cstring>

#include "ui/localized_string.h"

namespace {

const char* pick(const char* latin, const char* russian) {
  return GameFontManager::isRusLocale() ? russian : latin;
}

}  // namespace

bool GameFontManager::isRusLocale() {
  // The same reading of the language code as the choice of the text table, so that texts and
  // fonts agree.
  return std::strcmp(LocalizedStringTable::tableLanguage(LocalizedStringTable::deviceLanguage()), "ru") == 0;
}

const char* GameFontManager::quart64() { return pick("quart64.fnt", "rus64.fnt"); }
const char* GameFontManager::shark30blue() { return pick("shark30blue.fnt", "rus30blue.fnt"); }
const char* GameFontManager::shark30gray() { return pick("shark30gray.fnt", "rus30gray.fnt"); }
const char* GameFontManager::shark44white() { return pick("shark44white.fnt", "rus44white.fnt"); }
const char* GameFontManager::shark44gray() { return pick("shark44gray.fnt", "rus44gray.fnt"); }
const char* GameFontManager::shark44red() { return pick("shark44red.fnt", "rus44red.fnt"); }
const char* GameFontManager::shark44blue() { return pick("shark44blue.fnt", "rus44blue.fnt"); }
