/*
 * Strips blanks from the ends of a string and loads files as raw bytes, leaving the output
 * untouched when opening fails.
 */
#include "text_file.h"

#include <fstream>
#include <sstream>

namespace assets {

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  // Without this exit, substr would throw on an all-blank string.
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool readWhole(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace assets
