#pragma once
/// @file
/// The few text operations the menus need. Texts are UTF-8 byte strings; the case changes touch
/// only the ASCII letters, so accented and Cyrillic letters pass through unchanged.

#include <functional>
#include <string>

/// Stateless text helpers.
class StringUtil {
 public:
  /// Copies a table text with its first "%" conversion replaced by what `convert` makes of it, and
  /// "%%" as "%". `convert` gets the characters after the "%", appends the value to `out` and
  /// returns the last character it used, or null when the conversion is not one it takes (the
  /// text is then copied as it stands). The table text itself never reaches printf.
  static std::string fillFirstConversion(
      const char* format, const std::function<const char*(const char* directive, std::string& out)>& convert);

  /// Turns A-Z into a-z in place, byte by byte; every other byte (digits, punctuation, every
  /// byte of a multi-byte UTF-8 character) stays as it is, whatever the C locale.
  static void toLowerCase(std::string& text);

  /// Turns a-z into A-Z in place, byte by byte, under the same rule as `toLowerCase`.
  static void toUpperCase(std::string& text);

  /// `text` with every occurrence of `from` replaced by `to`, searching left to right and going
  /// on after each inserted `to` (so a `to` that contains `from` is not replaced again). An empty
  /// `text` or `from` gives `text` unchanged.
  static std::string string_replace(const std::string& text, const std::string& from, const std::string& to);

  /// `text` with only the first occurrence of `pattern` replaced by `replacement`; `text`
  /// unchanged when `pattern` does not occur (or is empty).
  static std::string strrep(const std::string& text, const std::string& pattern,
                            const std::string& replacement);
};
