#pragma once
/// @file
/// The device language: a lower-case two-letter code ("en", "fr", "ru" ...). Taken from the first
/// non-empty of LC_ALL, LC_MESSAGES and LANG ("fr_FR.UTF-8" gives "fr"); "C", "POSIX", unset or
/// unreadable values give "en". The host can override it (the --lang option).

#include <string>

namespace engine {

/// The current language code, asked anew at every call (the override wins when set).
std::string getCurrentLanguageCode();
/// Forces the language code ("ru", "pt_BR" ...: read like a locale value); an empty or unusable
/// code clears the override.
void setLanguageOverride(const std::string& code);
/// The code for one locale value ("de_AT@euro" gives "de"), or empty when it names no language.
std::string languageCodeFromLocale(const std::string& locale);

}  // namespace engine
