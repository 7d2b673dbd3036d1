/*
 * Checks the case conversion and the text replacement of StringUtil on plain strings, without any
 * language table. The case tests pin down that only ASCII letters change, which keeps multi-byte
 * UTF-8 characters whole. The replacement tests run one table of cases through both functions, so
 * each row shows where replacing all matches and replacing the first one differ.
 */
#include "ui/string_util.h"

#include <gtest/gtest.h>

#include <string>

#include "../param_name.h"

namespace {

const std::string kCyrillicWord = "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C";  // "Уровень"

TEST(StringUtilCase, UpperCaseChangesOnlyAsciiLetters) {
  std::string text = "level 1 " + kCyrillicWord;
  StringUtil::toUpperCase(text);
  EXPECT_EQ(text, "LEVEL 1 " + kCyrillicWord);
}

TEST(StringUtilCase, LowerCaseLeavesAccentedCapitalsAlone) {
  std::string text =
      "\xC3\x89"
      "CRASE 100 BLOCS";  // "ÉCRASE": the É is two bytes, not ASCII
  StringUtil::toLowerCase(text);
  EXPECT_EQ(text,
            "\xC3\x89"
            "crase 100 blocs");
}

TEST(StringUtilCase, EveryByteOutsideTheAsciiLettersIsKept) {
  std::string all;
  // Starts at byte 0, so the string also holds a NUL in its midst, and the index of each byte
  // equals its value.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string upper = all, lower = all;
  StringUtil::toUpperCase(upper);
  StringUtil::toLowerCase(lower);
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // Upper and lower case lie 32 apart in ASCII: 'a' is 97 and 'A' is 65.
    const char expectUpper = (b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : c;
    const char expectLower = (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : c;
    EXPECT_EQ(upper[b], expectUpper) << "byte " << b;
    EXPECT_EQ(lower[b], expectLower) << "byte " << b;
  }
}

struct ReplaceCase {
  const char* text;
  const char* from;
  const char* to;
  const char* all;    // string_replace
  const char* first;  // strrep
};

class StringUtilReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(StringUtilReplace, ReplacesAllOrFirst) {
  const ReplaceCase& c = GetParam();
  // Both calls get the same input. For "aa" with "a" to "aa", replacing all gives "aaaa" and
  // replacing the first gives "aaa"; an empty pattern must return the text unchanged.
  EXPECT_EQ(StringUtil::string_replace(c.text, c.from, c.to), c.all);
  EXPECT_EQ(StringUtil::strrep(c.text, c.from, c.to), c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringUtilReplace,
    ::testing::Values(
        // Chapter titles go on one line.
        ReplaceCase{"a\nb\nc", "\n", " ", "a b c", "a b\nc"},
        // An inserted text that holds the pattern is not searched again.
        ReplaceCase{"aa", "a", "aa", "aaaa", "aaa"},
        // Picture variants of the level sequence.
        ReplaceCase{"figures_box_horizontal_wood.png", ".png", "2.png", "figures_box_horizontal_wood2.png",
                    "figures_box_horizontal_wood2.png"},
        ReplaceCase{"x.png.png", ".png", "", "x", "x.png"}, ReplaceCase{"abc", "z", "y", "abc", "abc"},
        ReplaceCase{"abc", "", "y", "abc", "abc"}, ReplaceCase{"", "a", "b", "", ""},
        ReplaceCase{"abcabc", "abc", "", "", "abc"}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a case name, while these texts
      // hold dots, blanks and line breaks.
      return test_names::readable(
          std::string(info.param.text) + " " + info.param.from + " to " + info.param.to, info.index);
    });

}  // namespace
