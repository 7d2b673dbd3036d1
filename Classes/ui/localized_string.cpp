/*
 * Picks a language table from the device language, parses it into a map and answers lookups from
 * there. A lookup on an empty map runs load(), which asks for the language, chooses the file name,
 * reads the bytes and hands them to parse(), which adds entries line by line. Once an entry is in,
 * load() does not run again, so the table's language stays fixed and the pointers handed out stay
 * valid. shared() supplies the engine's file and language access; another instance can be given
 * its own functions.
 */
#include "ui/localized_string.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/file_utils.h"
#include "engine/language.h"
#include "engine/log.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

void stripLeading(std::string_view& text, char c) {
  while (!text.empty() && text.front() == c) text.remove_prefix(1);
}

void stripTrailing(std::string_view& text, char c) {
  while (!text.empty() && text.back() == c) text.remove_suffix(1);
}

// Works in a single pass from left to right: a lone backslash at the end is copied as it is, and
// of two backslashes before an n the first is kept and the second makes the line feed.
std::string expandLineBreaks(std::string_view value) {
  std::string result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += value[i];
    }
  }
  return result;
}

// Adds one line's entry, if the line holds one.
bool parseLine(std::string_view line, std::map<std::string, std::string, std::less<>>& table) {
  // Comment marks void the whole line, wherever they stand: the tables are written so that no
  // value needs them.
  if (line.find("/*") != std::string_view::npos || line.find("//") != std::string_view::npos ||
      line.find("*/") != std::string_view::npos) {
    return false;
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;

  // In "KEY" = "VALUE"; the sign is at index 6, so the five characters before the blank remain and
  // the key becomes KEY once its quotes are gone. The test for 0 keeps equals - 1 from wrapping
  // round to a huge length that would take the whole line as the key.
  std::string_view key = trimBlanks(line.substr(0, equals == 0 ? 0 : equals - 1));
  std::string_view value = trimBlanks(line.substr(equals + 1));
  stripLeading(key, '"');
  stripTrailing(key, '"');
  stripLeading(value, '"');
  // The semicolons go first because they stand behind the closing quote; the other way round the
  // quote would stay in the text.
  stripTrailing(value, ';');
  stripTrailing(value, '"');

  // emplace() leaves an existing key alone and reports false, so a repeated key is not counted as
  // added.
  return table.emplace(std::string(key), expandLineBreaks(value)).second;
}

struct TableFile {
  const char* language;
  const char* file;
};

// English first: it serves every language without a table of its own.
constexpr TableFile kTableFiles[] = {{"en", "Localizable_en.strings"}, {"fr", "Localizable_fr.strings"},
                                     {"it", "Localizable_it.strings"}, {"de", "Localizable_de.strings"},
                                     {"es", "Localizable_es.strings"}, {"ru", "Localizable_ru.strings"},
                                     {"pt", "Localizable_pt.strings"}};

const TableFile& tableFileFor(std::string_view code) {
  // The size is tested before code[2] is read, and passing guarantees the two letters compared
  // below. "pt-BR" and "PT" reach the Portuguese table; "por" and an empty code fall back to
  // English.
  const bool regionOrEnd = code.size() == 2 || (code.size() > 2 && (code[2] == '-' || code[2] == '_'));
  if (!regionOrEnd) return kTableFiles[0];
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const TableFile& table : kTableFiles) {
    if (table.language[0] == lower(code[0]) && table.language[1] == lower(code[1])) return table;
  }
  return kTableFiles[0];
}

}  // namespace

LocalizedStringTable::LocalizedStringTable(FileReader reader, LanguageQuery language)
    : reader_(std::move(reader)), language_(std::move(language)) {}

const char* LocalizedStringTable::tableLanguage(std::string_view languageCode) {
  return tableFileFor(languageCode).language;
}

const char* LocalizedStringTable::fileNameForLanguage(std::string_view languageCode) {
  return tableFileFor(languageCode).file;
}

std::size_t LocalizedStringTable::parse(std::string_view bytes,
                                        std::map<std::string, std::string, std::less<>>& table) {
  std::size_t added = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    if (parseLine(line, table)) ++added;
    // The last line may lack a line feed. Without this break end + 1 would wrap to 0, nothing
    // would be removed and the loop would never end.
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return added;
}

void LocalizedStringTable::load() {
  const std::string language = language_ ? language_() : std::string();
  const char* fileName = fileNameForLanguage(language);
  const std::optional<std::string> bytes = reader_ ? reader_(fileName) : std::nullopt;
  if (bytes) parse(*bytes, entries_);
  // A missing or empty table is tried again at the next lookup; say so once, not at every text.
  if (entries_.empty() && !failureLogged_) {
    engine::log(bytes ? "localisation: %s holds no entry; texts show their keys"
                      : "localisation: cannot read %s; texts show their keys",
                fileName);
    failureLogged_ = true;
  }
}

const char* LocalizedStringTable::lookup(const char* key) {
  if (key == nullptr) return "";
  if (entries_.empty()) load();
  // The map compares with std::less<>, so the view is searched without building a std::string.
  const auto found = entries_.find(std::string_view(key));
  return found == entries_.end() ? key : found->second.c_str();
}

std::string LocalizedStringTable::deviceLanguage() { return engine::getCurrentLanguageCode(); }

LocalizedStringTable& LocalizedStringTable::shared() {
  static LocalizedStringTable table(
      [](const std::string& name) -> std::optional<std::string> {
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        // Asked first so that a missing table gives one line of ours, not one per lookup.
        if (!files->isFileExist(name)) return std::nullopt;
        std::vector<std::uint8_t> bytes;
        if (!files->getFileData(name, bytes)) return std::nullopt;
        return std::string(bytes.begin(), bytes.end());
      },
      &LocalizedStringTable::deviceLanguage);
  return table;
}

const char* LocalizedString(const char* key, const char* /*comment*/) {
  return LocalizedStringTable::shared().lookup(key);
}
