#pragma once
// The sources of a small generated sheet for the round-trip tests: one frame untrimmed, one
// trimmed on every side, one on one side only, an antialiased circle off centre, and one fully
// transparent. Written into <root>/art/sheets/rt/ as "<name>.svg".
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

inline std::string svgOf(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\">" + body + "</svg>";
}

inline std::map<std::string, std::string> writeGeneratedSheet(const std::filesystem::path& root) {
  std::map<std::string, std::string> sources = {
      {"full", svgOf(40, 24,
                     "<rect width='40' height='24' fill='#d9a35f'/><rect x='3' y='3' width='9' height='5' "
                     "fill='#2b1d14'/>")},
      {"inset", svgOf(64, 48, "<rect x='10' y='6' width='21' height='11' fill='#e8402e'/>")},
      {"left", svgOf(30, 30, "<rect x='0' y='0' width='12' height='30' fill='#3fa9e8'/>")},
      {"round", svgOf(50, 40, "<circle cx='30' cy='14' r='9.5' fill='#ffd23a' fill-opacity='0.7'/>")},
      {"empty", svgOf(16, 16, "")},
  };
  std::filesystem::create_directories(root / "art/sheets/rt");
  for (const auto& [name, text] : sources) std::ofstream(root / "art/sheets/rt" / (name + ".svg")) << text;
  return sources;
}
