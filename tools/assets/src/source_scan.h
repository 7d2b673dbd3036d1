#pragma once
// Finds the asset sources under each root and groups them into build units, one unit per set of
// outputs (a sheet, an image, a font, a copied file).
#include <map>
#include <string>
#include <vector>

namespace assets {

enum class UnitKind { Sheet, Image, Font, Copy };

struct SourceFile {
  std::string path;  // absolute or as given
  std::string name;  // what it stands for: frame name, output name, ...
};

struct BuildUnit {
  UnitKind kind = UnitKind::Copy;
  std::string id;                    // "sheet:red", "image:panel-large.pvr.ccz", ...
  std::string name;                  // sheet name, output file name or font name
  std::vector<SourceFile> inputs;    // frames of a sheet; the single source otherwise
  std::vector<std::string> outputs;  // file names in the output folder
};

struct ScanResult {
  std::vector<BuildUnit> units;                  // sorted by id
  std::map<std::string, std::string> glyphSets;  // glyph set name -> file (fonts/<name>.glyphs)
  std::vector<std::string> errors;               // name clashes and unusable sources
};

/// Scans the roots (a root that does not exist is skipped: generators may not have run).
ScanResult scanSources(const std::vector<std::string>& roots);

/// The output name of an image source file ("panel-large.pvr.ccz.svg" -> "panel-large.pvr.ccz",
/// "logo.png" -> "logo.png"); empty when the file is no image source.
std::string imageOutputName(const std::string& fileName);

}  // namespace assets
