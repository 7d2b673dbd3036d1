#pragma once
/// @file
/// Every text the player reads, looked up by key in the table of the device's language. The
/// table is one "Localizable_xx.strings" file of the package, read at the first lookup and kept
/// unchanged for the life of the process, so the texts it hands out never move.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The text stored for `key`, or `key` itself (the very pointer passed in) when the table has no
/// such entry. `comment` is ignored. The first lookup loads the table of the device language;
/// while no table could be loaded, every lookup returns its key and tries again. The result must
/// not be changed and stays valid for the life of the process (a returned `key` for as long as
/// the caller's own text). A null key gives an empty text.
const char* LocalizedString(const char* key, const char* comment = nullptr);

/// One language table: the file chosen by the device language, read by the table file's rules.
/// `LocalizedString` uses the process-wide `shared()` instance; tests make their own.
class LocalizedStringTable {
 public:
  /// Reads a whole file of the package by name; nothing when it cannot be read.
  using FileReader = std::function<std::optional<std::string>(const std::string& fileName)>;
  /// The device language as a code such as "fr" or "pt-BR".
  using LanguageQuery = std::function<std::string()>;

  LocalizedStringTable(FileReader reader, LanguageQuery language);

  /// As `LocalizedString`, on this table: loads it if it is still empty, then searches `key` by
  /// exact byte comparison. An entry with an empty value is found (and gives "").
  const char* lookup(const char* key);

  /// Number of entries loaded so far.
  std::size_t size() const { return entries_.size(); }

  /// The language of the table a device language reads: "fr", "it", "de", "es", "ru" or "pt"
  /// for those languages, "en" for English and every other one. The code's first two letters
  /// count, in either case, alone or followed by "-" or "_" and a region ("pt-BR" is Portuguese).
  static const char* tableLanguage(std::string_view languageCode);

  /// The table file for a device language: "Localizable_" + `tableLanguage` + ".strings".
  static const char* fileNameForLanguage(std::string_view languageCode);

  /// The device language as the platform reports it now (asked anew on every call).
  static std::string deviceLanguage();

  /// Adds the entries of one file's bytes to `table` and returns how many were added. One entry
  /// per line-feed-ended line, read exactly as the game's tables are written:
  /// - a line that holds "/*", "//" or "*/" anywhere is skipped, also when they stand in a value;
  /// - a line without "=" is skipped;
  /// - the key is what stands before the first "=" without its last character (the blank of the
  ///   usual `"KEY" = "VALUE";` layout), the value everything after the "=";
  /// - blanks and tabs are trimmed from both; the key loses every double quote at its ends; the
  ///   value loses every double quote at its start, then every semicolon at its end, then every
  ///   double quote at its end;
  /// - backslash-n in the value becomes a line feed; no other escape exists;
  /// - a carriage return is kept as part of the line;
  /// - when a key comes again, its first entry counts.
  static std::size_t parse(std::string_view bytes, std::map<std::string, std::string, std::less<>>& table);

  /// The table `LocalizedString` reads: the package's files through the engine's file utilities
  /// and the engine's language query.
  static LocalizedStringTable& shared();

 private:
  void load();

  FileReader reader_;
  LanguageQuery language_;
  std::map<std::string, std::string, std::less<>> entries_;
  bool failureLogged_ = false;
};
