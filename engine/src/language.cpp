/*
 * Picks a two-letter language code from the override if one is set, otherwise from the first
 * non-empty locale variable, with "en" as the fallback.
 */
#include "engine/language.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
std::string g_override;
}  // namespace

// Only the first three characters matter: "PT_br.UTF-8" gives "pt", and "eng" gives an empty
// string.
std::string languageCodeFromLocale(const std::string& locale) {
  if (locale.size() < 2) return {};
  if (!std::isalpha(static_cast<unsigned char>(locale[0])) ||
      !std::isalpha(static_cast<unsigned char>(locale[1])))
    return {};
  // "C", "POSIX" and three-letter codes are not two-letter languages.
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) return {};
  std::string code;
  code += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0])));
  code += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])));
  return code;
}

std::string getCurrentLanguageCode() {
  if (!g_override.empty()) return g_override;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string code = languageCodeFromLocale(value);
    // The first non-empty variable decides even when it names no language: LC_ALL=C gives "en"
    // without a look at LANG.
    return code.empty() ? "en" : code;
  }
  return "en";
}

void setLanguageOverride(const std::string& code) {
  // A code that cannot be parsed also clears the override.
  g_override = code.empty() ? std::string() : languageCodeFromLocale(code);
}

}  // namespace engine
