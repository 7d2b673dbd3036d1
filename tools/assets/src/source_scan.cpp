/*
 * Walks the source folders of every root and gathers the files into build units, held by id in an
 * ordered map so that the result does not depend on how the disk lists them. The roots share that
 * map: a sheet folder found in two roots feeds one unit, while a single-file output claimed twice
 * is an error and keeps its first source. Problems are collected in the result and the scan goes
 * on. A last pass over the finished units compares their output names, since ids alone do not
 * reveal two kinds of unit writing one file.
 */
#include "source_scan.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace assets {

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
  // The size test must come first, because the unsigned subtraction would wrap for a string
  // shorter than the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isPictureName(const std::string& n) {
  // One of the endings has matched by then, so a dot exists; requiring it past position 0 refuses
  // names that start with a dot, such as a bare ".png".
  return (endsWith(n, ".png") || endsWith(n, ".jpg") || endsWith(n, ".pvr.ccz")) && n.find('.') > 0;
}

// Regular, non-hidden files directly in the folder, or nothing when it does not exist. They are
// sorted because directory iteration has no defined order.
std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && e.path().filename().string()[0] != '.') files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Files anywhere below `dir`, for sources that may be kept in subfolders (the output is flat).
std::vector<fs::path> filesBelow(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name[0] == '.') {
      // Skipping the entry alone would still let the iterator descend into a hidden folder.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> dirsIn(const fs::path& dir) {
  std::vector<fs::path> dirs;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return dirs;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_directory(ec) && e.path().filename().string()[0] != '.') dirs.push_back(e.path());
  std::sort(dirs.begin(), dirs.end());
  return dirs;
}

}  // namespace

// An SVG has to name its target format before its own ending: "panel.png.svg" gives "panel.png",
// while "panel.svg" gives an empty string.
std::string imageOutputName(const std::string& fileName) {
  if (endsWith(fileName, ".svg")) {
    std::string out = fileName.substr(0, fileName.size() - 4);
    return isPictureName(out) ? out : "";
  }
  if (endsWith(fileName, ".png") || endsWith(fileName, ".jpg")) {
    // "bg.pvr.ccz.png": a ready picture to convert; "logo.png": one to take as it is.
    std::string stem = fileName.substr(0, fileName.size() - 4);
    if (isPictureName(stem)) return stem;
    return fileName;
  }
  return "";
}

ScanResult scanSources(const std::vector<std::string>& roots) {
  ScanResult result;
  std::map<std::string, BuildUnit> units;          // by id
  std::map<std::string, std::string> frameSource;  // "sheet/frame" -> path, to report clashes
  std::vector<std::pair<std::string, fs::path>> fonts;

  // Adds a unit that has exactly one source. The prefix keeps the kinds apart in the map, so
  // "image:a.png" and "copy:a.png" do not collide here; the output check at the end of the scan
  // reports such a pair.
  auto addSingle = [&](UnitKind kind, const std::string& prefix, const std::string& output,
                       const fs::path& src, std::vector<std::string> outputs) {
    std::string id = prefix + output;
    auto it = units.find(id);
    if (it != units.end()) {
      result.errors.push_back("\"" + output + "\" comes from two sources: " + it->second.inputs[0].path +
                              " and " + src.string());
      return;
    }
    BuildUnit u;
    u.kind = kind;
    u.id = id;
    u.name = output;
    u.inputs.push_back({src.string(), output});
    u.outputs = std::move(outputs);
    units.emplace(id, std::move(u));
  };

  for (const std::string& rootText : roots) {
    fs::path root(rootText);
    for (const fs::path& sheetDir : dirsIn(root / "art" / "sheets")) {
      std::string sheet = sheetDir.filename().string();
      std::string id = "sheet:" + sheet;
      // Creates the unit on first sight or returns the one an earlier root began; an empty id
      // marks a new one. The reference stays valid while frames are added, since map elements do
      // not move.
      BuildUnit& u = units[id];
      if (u.id.empty()) {
        u.kind = UnitKind::Sheet;
        u.id = id;
        u.name = sheet;
        u.outputs = {sheet + ".plist", sheet + ".pvr.ccz"};
      }
      for (const fs::path& f : filesIn(sheetDir)) {
        std::string file = f.filename().string();
        std::string frame;
        if (endsWith(file, ".svg"))
          frame = file.substr(0, file.size() - 4) + ".png";
        else if (endsWith(file, ".png"))
          frame = file;
        else
          continue;
        // The key uses the frame name and not the file name, so "red.svg" and "red.png" in one
        // sheet clash as "red.png". The first one found stays in the sheet.
        auto [it, fresh] = frameSource.emplace(sheet + "/" + frame, f.string());
        if (!fresh) {
          result.errors.push_back("frame \"" + frame + "\" of sheet \"" + sheet +
                                  "\" comes from two sources: " + it->second + " and " + f.string());
          continue;
        }
        u.inputs.push_back({f.string(), frame});
      }
    }
    for (const fs::path& f : filesBelow(root / "art" / "images")) {
      std::string out = imageOutputName(f.filename().string());
      if (out.empty()) continue;
      // Only the file name reaches the output, so pictures of the same name in two subfolders
      // clash.
      addSingle(UnitKind::Image, "image:", out, f, {out});
    }
    for (const fs::path& f : filesIn(root / "levels"))
      if (f.extension() == ".xml")
        addSingle(UnitKind::Copy, "copy:", f.filename().string(), f, {f.filename().string()});
    for (const fs::path& f : filesIn(root / "strings"))
      if (f.extension() == ".strings")
        addSingle(UnitKind::Copy, "copy:", f.filename().string(), f, {f.filename().string()});
    for (const fs::path& f : filesIn(root / "fonts")) {
      // emplace does not replace, so the earliest root wins when a glyph set name repeats.
      if (f.extension() == ".glyphs") result.glyphSets.emplace(f.stem().string(), f.string());
      if (f.extension() == ".font") fonts.emplace_back(f.stem().string(), f);
    }
  }
  for (const auto& [name, path] : fonts) {
    addSingle(UnitKind::Font, "font:", name, path, {name + ".fnt", name + "_0.png"});
  }
  for (auto& [id, u] : units) {
    // The unit was created before its folder was read, so a folder without usable frames leaves
    // one with no inputs.
    if (u.kind == UnitKind::Sheet && u.inputs.empty()) continue;  // an empty folder makes no sheet
    // The files were sorted per folder only: a and c from one root followed by b from another need
    // this second sort.
    if (u.kind == UnitKind::Sheet)
      std::sort(u.inputs.begin(), u.inputs.end(),
                [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
    result.units.push_back(std::move(u));
  }
  // Two units writing one file (an image named like a sheet's texture, say) would overwrite each other.
  std::map<std::string, std::string> owner;
  for (const BuildUnit& u : result.units)
    for (const std::string& o : u.outputs) {
      auto [it, fresh] = owner.emplace(o, u.id);
      if (!fresh)
        result.errors.push_back("\"" + o + "\" would be written by both " + it->second + " and " + u.id);
    }
  return result;
}

}  // namespace assets
