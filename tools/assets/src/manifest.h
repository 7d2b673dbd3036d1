#pragma once
// assets/MANIFEST and assets/MISSING: asset names by kind, with printf-style patterns.
//
//   [sheet all-objects]           frames of "all-objects.plist"
//   red%04d.png | 1-24            one value list per placeholder, " ; " between lists
//   [image] [font] [sound] [music] [text] [level]
//
// Names may hold blanks and "&"; a '#' at the start of a line or after a blank begins a comment.
#include <string>
#include <vector>

namespace assets {

struct ManifestEntry {
  std::string section;  // "sheet", "image", "font", "sound", "music", "text", "level"
  std::string sheet;    // the sheet's name for section "sheet"
  std::string name;     // one expanded name
  int line = 0;         // where it came from
};

struct Manifest {
  std::vector<ManifestEntry> entries;  // in file order, expanded
};

/// Parses and expands a manifest text. False with every fault listed in `errors`, one
/// "line N: ..." each.
bool parseManifest(const std::string& text, Manifest& out, std::vector<std::string>& errors);

/// Expands one pattern with its value lists ("red%04d.png", "1-24"). False with `error` set when
/// the placeholders and the lists do not match.
bool expandPattern(const std::string& pattern, const std::string& lists, std::vector<std::string>& out,
                   std::string& error);

/// A printable key of an entry: "all-objects.plist: red0001.png", or the plain file name.
std::string entryLabel(const ManifestEntry& e);

}  // namespace assets
