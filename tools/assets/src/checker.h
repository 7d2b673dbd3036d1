#pragma once
// `vantorra-assets check`: proves that the built asset folder holds every name of assets/MANIFEST
// (less the names assets/MISSING still excuses, and none of those), that every key the game looks
// up is in all seven text tables, and that every character of those texts is in the fonts they
// are set in (the Latin fonts for en/fr/it/de/es/pt, the rus* fonts for ru).
#include <string>
#include <vector>

namespace assets {

struct CheckOptions {
  std::vector<std::string> roots;  // MANIFEST, MISSING and strings/KEYS come from the first root holding them
  std::string outDir;              // the built asset folder
  std::vector<std::string> codeDirs;  // scanned for LocalizedString("...") literals
};

struct CheckReport {
  std::vector<std::string> problems;  // one line each; empty means the check passed
  int namesChecked = 0;
};

CheckReport runCheck(const CheckOptions& options);

/// The seven languages of the text tables.
extern const char* const kLanguages[7];

/// The code points of a UTF-8 text; false at the first malformed sequence.
bool decodeUtf8(const std::string& text, std::vector<char32_t>& out);

/// The glyph ids (sorted) and page files of a BMFont text descriptor, read with the engine's
/// reader. False with `error` set when the engine would refuse the file or skip any of its lines.
bool readFntGlyphs(const std::string& fntText, std::vector<char32_t>& glyphs, std::vector<std::string>& pages,
                   std::string& error);

}  // namespace assets
