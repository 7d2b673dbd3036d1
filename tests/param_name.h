#pragma once
// Readable names for the cases of parameterised tests: ctest and --gtest_filter show
// "Cases/RuleBook.Hit/red_resting_struck_from_above" instead of an index and the case's raw bytes.

#include <cctype>
#include <string>

namespace test_names {

// A GoogleTest case name from free text: letters and digits kept, every other run of characters
// becomes one '_', and "case" stands in for an empty result.
inline std::string readable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "case" : out;
}

// The same, with the case's index appended, for tables whose rows may read alike.
inline std::string readable(const std::string& text, std::size_t index) {
  return readable(text) + "_" + std::to_string(index);
}

}  // namespace test_names
