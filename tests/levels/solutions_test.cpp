/*
 * Checks the text form of level solutions both ways: taps written by solutionLine must come back
 * unchanged from parseSolutions, and malformed text must be refused with an error giving its line
 * and cause.
 */
#include "solutions.h"

#include <gtest/gtest.h>

TEST(LevelSolutions, LinesRoundTripThroughTheHostsTapForm) {
  const std::vector<ScriptedTap> taps = {{161, 480, 300}, {251, 12, 7}};
  const std::string line = solutionLine(7, taps);
  EXPECT_EQ(line, "7 --tap 161:480,300 --tap 251:12,7");
  Solutions parsed;
  std::string error;
  ASSERT_TRUE(parseSolutions("# header\n\n" + line + "   # file 31, score 4500\n3\n", parsed, error))
      << error;
  // Counted before any indexing: a lookup by [] may itself add an empty entry, which would let the
  // check on level 3 pass even if its line had been dropped.
  ASSERT_EQ(parsed.size(), 2u);
  ASSERT_EQ(parsed[7].size(), 2u);
  EXPECT_EQ(parsed[7][1].frame, 251);
  EXPECT_EQ(parsed[7][1].x, 12);
  EXPECT_EQ(parsed[7][1].y, 7);
  EXPECT_TRUE(parsed[3].empty());  // a level won by waiting
}

TEST(LevelSolutions, MalformedLinesAreNamed) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"x --tap 1:2,3\n", "line 1: a level number"},
      {"0 --tap 1:2,3\n", "line 1: a level number"},
      {"121\n", "line 1: a level number"},
      {"5 --tap 1:2\n", "line 1: bad tap"},
      {"5 --tap 1:2,3x\n", "line 1: bad tap"},
      {"5 --tap 0:2,3\n", "line 1: bad tap"},
      {"5 --tap -1:2,3\n", "line 1: bad tap"},
      {"5 --frames 3\n", "line 1: expected --tap"},
      {"5 --tap\n", "line 1: expected --tap"},
      {"5\n\n5 --tap 1:2,3\n", "line 3: level 5 is listed twice"},
  };
  for (const auto& c : cases) {
    Solutions parsed;
    std::string error;
    EXPECT_FALSE(parseSolutions(c.text, parsed, error)) << c.text;
    // A substring match, so the message may carry further detail.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
}
