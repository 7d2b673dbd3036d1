/*
 * Reads a manifest of asset names and expands its printf-style patterns into one entry per name.
 * Each line is stripped of comments, then either switches the current section or is split into a
 * pattern and its value lists. The expansion finds the placeholders, turns each list into strings
 * and walks their cross product. Faults in a line are collected and parsing goes on, so one run
 * reports them all.
 */
#include "manifest.h"

#include <cstdio>
#include <sstream>

#include "text_file.h"

namespace assets {

namespace {

std::string stripComment(const std::string& line) {
  // A '#' inside a name, as in "a#b.png", has no blank before it and stays.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

// Keeps empty parts: "1,,3" gives three, and an empty text gives one. Callers have to deal with
// these themselves.
std::vector<std::string> splitOn(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + sep.size())
    parts.push_back(s.substr(start, at - start));
  parts.push_back(s.substr(start));
  return parts;
}

// Nine digits at most, so that every accepted number fits an int in the later std::stol and
// std::stoi calls. Signs are refused.
bool isInteger(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  return s.find_first_not_of("0123456789") == std::string::npos;
}

struct Placeholder {
  size_t begin = 0, end = 0;  // [begin, end) in the pattern
  std::string conversion;     // "%04d", "%s"
  bool numeric = false;
};

bool findPlaceholders(const std::string& p, std::vector<Placeholder>& out, std::string& error) {
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '%') continue;
    if (i + 1 < p.size() && p[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < p.size() && (p[j] == '0' || (p[j] >= '1' && p[j] <= '9'))) ++j;
    // After the digits only 'd' may follow; 's' must come directly after '%'. This check also
    // limits what is later handed to snprintf as a format.
    if (j >= p.size() || (p[j] != 'd' && p[j] != 's') || (p[j] == 's' && j != i + 1)) {
      error = "unsupported placeholder in \"" + p + "\" (use %d, %0Nd or %s)";
      return false;
    }
    // For "red%04d.png" this stores begin 3, end 7 and the conversion "%04d".
    out.push_back({i, j + 1, p.substr(i, j + 1 - i), p[j] == 'd'});
    i = j;
  }
  return true;
}

bool expandList(const std::string& list, bool numeric, std::vector<std::string>& values, std::string& error) {
  for (std::string item : splitOn(list, ",")) {
    item = trim(item);
    if (item.empty()) {
      error = "empty value in \"" + list + "\"";
      return false;
    }
    size_t dash = item.find('-');
    // A dash means a range only for a numeric placeholder; for %s, "a-b" is a plain value.
    if (numeric && dash != std::string::npos && isInteger(trim(item.substr(0, dash))) &&
        isInteger(trim(item.substr(dash + 1)))) {
      long lo = std::stol(trim(item.substr(0, dash))), hi = std::stol(trim(item.substr(dash + 1)));
      // The limit stops a mistyped range from flooding the manifest with names.
      if (hi < lo || hi - lo > 100000) {
        error = "bad range \"" + item + "\"";
        return false;
      }
      // Leading zeros are lost here, so "01-03" gives 1, 2, 3; padding comes from the
      // placeholder's width.
      for (long v = lo; v <= hi; ++v) values.push_back(std::to_string(v));
    } else if (numeric && !isInteger(item)) {
      error = "\"" + item + "\" is not a number or a range";
      return false;
    } else {
      values.push_back(item);
    }
  }
  return true;
}

}  // namespace

bool expandPattern(const std::string& pattern, const std::string& lists, std::vector<std::string>& out,
                   std::string& error) {
  std::vector<Placeholder> holes;
  if (!findPlaceholders(pattern, holes, error)) return false;
  std::vector<std::string> listTexts;
  // splitOn would return one empty part for empty text, and a pattern without placeholders would
  // then fail the count check.
  if (!trim(lists).empty()) listTexts = splitOn(lists, " ; ");
  if (listTexts.size() != holes.size()) {
    error = "\"" + pattern + "\" has " + std::to_string(holes.size()) + " placeholder(s) but " +
            std::to_string(listTexts.size()) + " value list(s)";
    return false;
  }
  std::vector<std::vector<std::string>> values(holes.size());
  for (size_t i = 0; i < holes.size(); ++i)
    if (!expandList(listTexts[i], holes[i].numeric, values[i], error)) return false;

  // Cross product, the first placeholder varying slowest.
  std::vector<size_t> idx(holes.size(), 0);
  // Each pass builds one name from the values that `idx` selects, then advances `idx`. No list is
  // empty at this point, because expandList refuses empty items and reversed ranges, so index 0
  // exists in each.
  while (true) {
    std::string name;
    size_t pos = 0;
    for (size_t i = 0; i < holes.size(); ++i) {
      name += pattern.substr(pos, holes[i].begin - pos);
      if (holes[i].numeric) {
        char buf[64];
        // The conversion holds a single %d form, matching the one int passed: "%04d" with 7 gives
        // "0007".
        std::snprintf(buf, sizeof buf, holes[i].conversion.c_str(), std::stoi(values[i][idx[i]]));
        name += buf;
      } else {
        name += values[i][idx[i]];
      }
      pos = holes[i].end;
    }
    name += pattern.substr(pos);
    // "%%" stands for a plain percent sign.
    for (size_t at; (at = name.find("%%")) != std::string::npos;) name.erase(at, 1);
    out.push_back(name);
    // Counts like an odometer from the last placeholder: an index that runs out returns to 0 and
    // carries to the one before it. Lists "a,b" and "1,2" give a1, a2, b1, b2, and a carry out of
    // the first index ends the expansion.
    size_t k = holes.size();
    while (k > 0) {
      --k;
      if (++idx[k] < values[k].size()) break;
      idx[k] = 0;
      if (k == 0) return true;
    }
    // Without placeholders the loop above never runs, so the single literal name ends the
    // expansion here.
    if (holes.empty()) return true;
  }
}

// Replaces the entries in `out` but appends to `errors`, and the result depends on `errors` being
// empty, so pass in an empty vector.
bool parseManifest(const std::string& text, Manifest& out, std::vector<std::string>& errors) {
  static const char* kinds[] = {"image", "font", "sound", "music", "text", "level"};
  out.entries.clear();
  std::istringstream in(text);
  std::string line, section, sheet;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string body = trim(stripComment(line));
    if (body.empty()) continue;
    auto fail = [&](const std::string& why) {
      errors.push_back("line " + std::to_string(lineNo) + ": " + why);
    };
    if (body.front() == '[') {
      if (body.back() != ']') {
        fail("unclosed section header");
        continue;
      }
      std::string head = trim(body.substr(1, body.size() - 2));
      // Cleared before the header is judged, so names below an unknown section are reported
      // instead of joining the previous one.
      section.clear();
      sheet.clear();
      if (head.rfind("sheet ", 0) == 0 && !trim(head.substr(6)).empty()) {
        section = "sheet";
        sheet = trim(head.substr(6));
      } else {
        for (const char* k : kinds)
          if (head == k) section = k;
        if (section.empty()) fail("unknown section [" + head + "]");
      }
      continue;
    }
    if (section.empty()) {
      fail("a name outside any section");
      continue;
    }
    // Blanks are part of the separator, so a '|' without them stays in the name.
    size_t bar = body.find(" | ");
    std::string pattern = trim(bar == std::string::npos ? body : body.substr(0, bar));
    std::string lists = bar == std::string::npos ? "" : body.substr(bar + 3);
    std::vector<std::string> names;
    std::string error;
    if (!expandPattern(pattern, lists, names, error)) {
      fail(error);
      continue;
    }
    // Reached only when the whole pattern expanded, so a faulty line adds no entries. All names
    // from one pattern share its line number.
    for (std::string& n : names) out.entries.push_back({section, sheet, std::move(n), lineNo});
  }
  return errors.empty();
}

// The sheet prefix keeps equal frame names in different sheets apart.
std::string entryLabel(const ManifestEntry& e) {
  if (e.section == "sheet") return e.sheet + ".plist: " + e.name;
  return e.name;
}

}  // namespace assets
