/*
 * Checks a built asset folder in three steps: the names in the manifest against the files, the
 * text tables against the keys, and the fonts against the characters of the texts. Each finding
 * becomes one line in the report and checking goes on, so one run shows as much as it can. The
 * order matters, because the font step relies on what the manifest step recorded about each font
 * and on the tables loaded by the key step. Built files are read with the engine's own parsers.
 */
#include "checker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/bmfont.h"
#include "engine/frame_list.h"
#include "engine/pvr_image.h"
#include "manifest.h"
#include "strings_table.h"
#include "text_file.h"

namespace fs = std::filesystem;

namespace assets {

// Each code gives the name of one table file, as in Localizable_en.strings. Only "ru" is checked
// against the Cyrillic fonts; the others use the Latin ones.
const char* const kLanguages[7] = {"en", "fr", "it", "de", "es", "ru", "pt"};

namespace {

std::string codepointText(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  std::string s = buf;
  // Control characters would garble the report line, so they appear as a number only. Others are
  // shown as themselves too: 0x416 becomes the bytes D0 96 followed by (U+0416).
  if (c >= 0x20 && c != 0x7f) {
    std::string utf8;
    if (c < 0x80)
      utf8 += static_cast<char>(c);
    else if (c < 0x800)
      utf8 += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
      utf8 += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))};
    else
      utf8 += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
               static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    s = "\"" + utf8 + "\" (" + s + ")";
  }
  return s;
}

// The first root that holds `rel`, or an empty path.
fs::path findInRoots(const std::vector<std::string>& roots, const std::string& rel) {
  // With an error code the test does not throw, so a root that is absent or cannot be read just
  // counts as not holding the file.
  std::error_code ec;
  for (const std::string& r : roots)
    if (fs::is_regular_file(fs::path(r) / rel, ec)) return fs::path(r) / rel;
  return {};
}

// The size of a built .pvr.ccz as the engine decodes it; false (with a problem) when it would
// refuse the file.
bool textureSize(const fs::path& file, int& w, int& h, std::vector<std::string>& problems) {
  std::string bytes, error;
  if (!readWhole(file, bytes)) return false;
  std::optional<engine::DecodedImage> img =
      engine::decodePvrCcz(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
  if (!img) {
    problems.push_back(file.filename().string() + " is not a readable texture: " + error);
    return false;
  }
  w = img->width;
  h = img->height;
  return true;
}

// Frame names of a built frame-list plist, read with the engine's own reader so that the check
// proves the game can load it; every frame the reader refuses is a problem, and so is a texture
// that is missing, unreadable or of another size than the plist says.
bool plistFrames(const fs::path& plist, const fs::path& texture, std::set<std::string>& frames,
                 std::vector<std::string>& problems) {
  std::string text, error;
  // Fails without a message here; the caller then treats the sheet as having no frames and reports
  // each name it wanted.
  if (!readWhole(plist, text)) return false;
  std::optional<engine::FrameList> list = engine::parseFrameList(text, error);
  if (!list) {
    problems.push_back(plist.filename().string() + " is not a readable frame list: " + error);
    return false;
  }
  // A refused frame is a problem, but the frames that could be read still count as present.
  for (const std::string& w : list->warnings) problems.push_back(plist.filename().string() + ": " + w);
  int tw = 0, th = 0;
  std::error_code ec;
  // The sizes are compared only after a successful decode, since textureSize has already reported
  // a texture that does not decode.
  if (!fs::is_regular_file(texture, ec)) {
    problems.push_back(plist.filename().string() + " has no texture " + texture.filename().string());
  } else if (textureSize(texture, tw, th, problems) && (static_cast<float>(tw) != list->textureWidth ||
                                                        static_cast<float>(th) != list->textureHeight)) {
    problems.push_back(plist.filename().string() + " describes a texture of another size than " +
                       texture.filename().string() + " (" + std::to_string(tw) + "x" + std::to_string(th) +
                       ")");
  }
  for (const engine::FrameListEntry& f : list->frames) frames.insert(f.name);
  // True even when the texture is bad: that is one problem of its own, and returning false would
  // also report every frame of the sheet as missing.
  return true;
}

// Keys passed as string literals to LocalizedString in the code.
void scanCodeKeys(const fs::path& dir, std::set<std::string>& keys) {
  std::error_code ec;
  // A code folder that does not exist adds no keys and no problem.
  if (!fs::is_directory(dir, ec)) return;
  const std::string call = "LocalizedString(";
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir, ec)) {
    std::string ext = e.path().extension().string();
    if (!e.is_regular_file(ec) || (ext != ".cpp" && ext != ".h")) continue;
    std::string text;
    if (!readWhole(e.path(), text)) continue;
    // This is a plain text search, not a parse, so calls inside comments count as well.
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      size_t p = at + call.size();
      while (p < text.size() && (text[p] == ' ' || text[p] == '\n' || text[p] == '\t')) ++p;
      if (p >= text.size() || text[p] != '"') continue;  // a key held in a variable
      std::string key;
      bool closed = false;
      for (++p; p < text.size(); ++p) {
        // Undoes the escapes so that the key equals the string at run time: \n and \t become the
        // control characters, and any other escaped character, such as a quote or a backslash,
        // stands for itself.
        if (text[p] == '\\' && p + 1 < text.size()) {
          char n = text[++p];
          key += n == 'n' ? '\n' : n == 't' ? '\t' : n;
        } else if (text[p] == '"') {
          closed = true;
          break;
        } else {
          key += text[p];
        }
      }
      // Adjacent literals ("a" "b") and macros are out of reach; such keys belong in KEYS.
      size_t q = p + 1;
      while (q < text.size() && (text[q] == ' ' || text[q] == '\t')) ++q;
      // The literal must be followed by a comma or a closing bracket. For "a" "b" the next
      // character is a quote, so nothing is stored instead of the wrong key "a".
      if (closed && q < text.size() && (text[q] == ',' || text[q] == ')')) keys.insert(key);
    }
  }
}

}  // namespace

// Strict decoding from the lead byte onwards. Empty text is valid and gives no code points; on
// failure `out` keeps those decoded so far, so callers must look at the result first.
bool decodeUtf8(const std::string& text, std::vector<char32_t>& out) {
  // The smallest code point that needs 0, 1, 2 or 3 extra bytes. Anything below it was written
  // longer than necessary: C0 80 decodes to 0, which is under 0x80, and is refused.
  static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
  out.clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the number of bytes that follow: 110 means 1, 1110 means
    // 2, 11110 means 3. A stray continuation byte matches none of them and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Refuses a sequence that runs past the end. A lone C3 at index 0 has extra = 1 and size 1, so
    // 1 >= 1 fails; C3 A9 has size 2 and passes. For a single byte the added 1 keeps the test
    // false.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) return false;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) return false;
      // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 * 64 + 0x29 gives 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Besides overlong forms this refuses values above the Unicode range and the surrogates, which
    // UTF-8 may not encode.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

bool readFntGlyphs(const std::string& fntText, std::vector<char32_t>& glyphs, std::vector<std::string>& pages,
                   std::string& error) {
  std::optional<engine::BMFontData> font = engine::parseBMFont(fntText, error);
  if (!font) return false;
  // Stricter than the parser: a single skipped line fails the font, and the first warning becomes
  // the error.
  if (!font->warnings.empty()) {
    error = font->warnings.front();
    return false;
  }
  // Adds to `glyphs` without clearing it, so callers pass an empty vector. The sort is needed by
  // the binary search in runCheck. When the function fails, neither vector has been touched.
  for (const auto& [id, g] : font->glyphs) glyphs.push_back(static_cast<char32_t>(id));
  std::sort(glyphs.begin(), glyphs.end());
  pages = font->pages;
  return true;
}

CheckReport runCheck(const CheckOptions& opt) {
  CheckReport report;
  auto problem = [&](const std::string& p) { report.problems.push_back(p); };
  const fs::path out(opt.outDir);
  std::error_code ec;

  // ---- the manifest against the built folder -------------------------------------------
  fs::path manifestFile = findInRoots(opt.roots, "MANIFEST");
  // Without a MANIFEST both stay empty, so the name and font checks have nothing to go through,
  // but the text tables are still compared.
  Manifest manifest, missing;
  if (manifestFile.empty()) {
    problem("no MANIFEST in any source root: the list of asset names the game loads is not written yet");
  } else {
    std::string text;
    std::vector<std::string> errors;
    readWhole(manifestFile, text);
    parseManifest(text, manifest, errors);
    for (const std::string& e : errors) problem(manifestFile.string() + ": " + e);
    // Looked for only beside the MANIFEST that was found, and optional: without it no name is
    // excused.
    fs::path missingFile = manifestFile.parent_path() / "MISSING";
    if (fs::is_regular_file(missingFile, ec)) {
      // The list is used again, and without this the errors of MANIFEST would be reported a second
      // time under the name of MISSING.
      errors.clear();
      readWhole(missingFile, text);
      parseManifest(text, missing, errors);
      for (const std::string& e : errors) problem(missingFile.string() + ": " + e);
    }
  }
  std::map<std::string, std::set<std::string>> sheetFrames;  // sheet -> frames (absent: no plist)
  std::map<std::string, bool> fontOk;
  // Tells whether an entry is in the built folder and, on the way, reports files that exist but do
  // not load. Sheets and fonts are remembered, so each is parsed and reported once however many
  // entries refer to it.
  auto present = [&](const ManifestEntry& e) -> bool {
    if (e.section == "sheet") {
      auto it = sheetFrames.find(e.sheet);
      if (it == sheetFrames.end()) {
        std::set<std::string> frames;
        fs::path plist = out / (e.sheet + ".plist");
        bool ok = false;
        if (fs::is_regular_file(plist, ec)) {
          ok = plistFrames(plist, out / (e.sheet + ".pvr.ccz"), frames, report.problems);
        }
        // A missing or unreadable plist is stored as an empty set, so all its frames count as
        // absent and it is not read again.
        it = sheetFrames.emplace(e.sheet, ok ? frames : std::set<std::string>{}).first;
      }
      return it->second.count(e.name) > 0;
    }
    if (e.section == "font") {
      auto it = fontOk.find(e.name);
      if (it != fontOk.end()) return it->second;
      std::string fnt;
      bool ok = fs::is_regular_file(out / e.name, ec) && readWhole(out / e.name, fnt);
      // A descriptor that does not parse is reported but still counts as present, so it is not
      // called missing as well. Its page list is then empty and the loop over pages does nothing.
      if (ok) {
        std::vector<char32_t> glyphs;
        std::vector<std::string> pages;
        std::string error;
        if (!readFntGlyphs(fnt, glyphs, pages, error))
          problem(e.name + " is not a readable BMFont descriptor: " + error);
        for (const std::string& p : pages)
          if (!fs::is_regular_file(out / p, ec))
            problem(e.name + " names the page " + p + ", which is not built");
      }
      fontOk[e.name] = ok;
      return ok;
    }
    if (!fs::is_regular_file(out / e.name, ec)) return false;
    int w = 0, h = 0;
    // The suffix is 8 characters long, and the name must have something before it. The call is
    // made only for the problems it reports; the size is not used.
    if (e.name.size() > 8 && e.name.compare(e.name.size() - 8, 8, ".pvr.ccz") == 0)
      textureSize(out / e.name, w, h, report.problems);
    return true;
  };
  // Entries are compared as sheet and name together, because two sheets may hold frames of the
  // same name.
  std::set<std::pair<std::string, std::string>> listed, excused;
  for (const ManifestEntry& e : manifest.entries) listed.insert({e.sheet, e.name});
  // Keeps MISSING honest in both directions: an entry must be named by MANIFEST, and it must
  // really be absent.
  for (const ManifestEntry& e : missing.entries) {
    excused.insert({e.sheet, e.name});
    if (!listed.count({e.sheet, e.name}))
      problem("MISSING lists " + entryLabel(e) + ", which MANIFEST does not name");
    else if (present(e))
      problem("present but still listed in MISSING (remove it there): " + entryLabel(e));
  }
  std::set<std::pair<std::string, std::string>> seen;
  for (const ManifestEntry& e : manifest.entries) {
    // A name listed twice is checked and counted once.
    if (!seen.insert({e.sheet, e.name}).second) continue;
    ++report.namesChecked;
    // present runs first even for excused names, so a broken file is still reported.
    if (!present(e) && !excused.count({e.sheet, e.name})) problem("missing: " + entryLabel(e));
  }

  // ---- the text tables ------------------------------------------------------------------
  std::map<std::string, std::map<std::string, std::string>> tables;
  for (const char* lang : kLanguages) {
    std::string name = std::string("Localizable_") + lang + ".strings", bytes;
    // A missing table is one problem and stays out of `tables`; otherwise every key would be
    // reported as lacking in that language.
    if (!readWhole(out / name, bytes)) {
      problem("the text table " + name + " is not built");
      continue;
    }
    tables[lang] = parseStringsTable(bytes);
  }
  std::set<std::string> keys;
  fs::path keysFile = findInRoots(opt.roots, "strings/KEYS");
  if (keysFile.empty()) {
    problem("no strings/KEYS in any source root: the list of keys the game looks up is not written yet");
  } else {
    std::string text;
    readWhole(keysFile, text);
    std::istringstream in(text);
    // Lines are taken as they are apart from empty ones and those starting with #, so a space at
    // the end is part of the key.
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') keys.insert(line);
  }
  std::set<std::string> codeKeys;
  for (const std::string& d : opt.codeDirs) scanCodeKeys(d, codeKeys);
  // Without a KEYS file this stays quiet, as its absence has been reported once already. It has to
  // run before the merge below, after which every code key would be found.
  for (const std::string& k : codeKeys)
    if (!keys.count(k) && !keysFile.empty())
      problem("the code looks up \"" + k + "\", which strings/KEYS lacks");
  keys.insert(codeKeys.begin(), codeKeys.end());
  // A key that one table has and another lacks would show its raw key in that language.
  for (const auto& [lang, table] : tables)
    for (const auto& [k, v] : table) keys.insert(k);
  // By now `keys` holds those of KEYS, the code and all the tables. A key that only the French
  // table has is therefore reported for each of the other loaded tables.
  for (const auto& [lang, table] : tables)
    for (const std::string& k : keys)
      if (!table.count(k)) problem("Localizable_" + lang + ".strings lacks the key \"" + k + "\"");

  // ---- the fonts against the texts set in them ------------------------------------------
  std::vector<std::pair<std::string, std::vector<char32_t>>> latinFonts, cyrillicFonts;
  for (const ManifestEntry& e : manifest.entries) {
    // Every font in the manifest went through present above, so its result is already stored and a
    // font that is not built is skipped.
    if (e.section != "font" || !fontOk[e.name]) continue;
    std::string fnt;
    std::vector<char32_t> glyphs;
    std::vector<std::string> pages;
    std::string error;
    // Skipped silently, because present has already reported why the font does not read.
    if (!readWhole(out / e.name, fnt) || !readFntGlyphs(fnt, glyphs, pages, error)) continue;
    // True when the name starts with "rus", as in rus24.fnt; each font goes into exactly one
    // group.
    bool cyrillic = e.name.rfind("rus", 0) == 0;
    (cyrillic ? cyrillicFonts : latinFonts).emplace_back(e.name, std::move(glyphs));
  }
  // Remembers font and character without the language, so a lacking glyph is reported once, with
  // the first text that uses it, and not for every text.
  std::set<std::string> reported;
  for (const auto& [lang, table] : tables) {
    // Nothing here says which font a text is set in, so every font of the group must have every
    // character.
    const auto& fonts = std::string(lang) == "ru" ? cyrillicFonts : latinFonts;
    for (const auto& [k, v] : table) {
      std::vector<char32_t> cps;
      if (!decodeUtf8(v, cps)) {
        problem("Localizable_" + lang + ".strings: the value of \"" + k + "\" is not valid UTF-8");
        continue;
      }
      for (char32_t c : cps) {
        // A line break is layout and needs no glyph.
        if (c == '\n') continue;
        for (const auto& [font, glyphs] : fonts) {
          if (std::binary_search(glyphs.begin(), glyphs.end(), c)) continue;
          std::string line = font + " has no glyph for " + codepointText(c);
          if (reported.insert(line).second)
            problem(line + ", used in Localizable_" + lang + ".strings by \"" + k + "\"");
        }
      }
    }
  }
  return report;
}

}  // namespace assets
