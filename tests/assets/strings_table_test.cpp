/*
 * Feeds single lines and one small table to the strings parser and compares the resulting map
 * exactly. The rows pin down that quotes and semicolons are taken off only at the very end of a
 * value: a space before the semicolon or a carriage return after it leaves the quote in place.
 */
#include "strings_table.h"

#include <gtest/gtest.h>

using namespace assets;

// The check must see the tables exactly as the game's loader does, quirks included.
TEST(StringsTable, ReadsLikeTheGame) {
  struct Case {
    const char* line;
    const char* key;  // nullptr: the line yields no entry
    const char* value;
  } cases[] = {
      {"\"PLAY\" = \"Play\";", "PLAY", "Play"},
      {"\"PLAY\"=\"Play\";", "PLAY", "Play"},
      {"PLAY=Play", "PLA", "Play"},
      {"\"K\" = \"Value\" ;", "K", "Value\" "},
      {"\"URL\" = \"see http://example.org\";", nullptr, nullptr},
      {"\"A\" = \"one\\ntwo\";", "A", "one\ntwo"},
      {"\"Q\" = \"say \\\"hi\\\"\";", "Q", "say \\\"hi\\"},
      {"\"W\" = \"win\";\r", "W", "win\";\r"},
      {"no equals sign here", nullptr, nullptr},
      {"/* \"C\" = \"comment\"; */", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // The line feed makes each row a complete line; the test below covers a last line without one.
    // A null key means that the map has to stay empty.
    auto table = parseStringsTable(std::string(c.line) + "\n");
    if (!c.key) {
      EXPECT_TRUE(table.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(table.size(), 1u) << c.line;
    EXPECT_EQ(table.begin()->first, c.key) << c.line;
    EXPECT_EQ(table.begin()->second, c.value) << c.line;
  }
}

TEST(StringsTable, TheFirstOfRepeatedKeysCountsAndALastLineWithoutLineFeedIsRead) {
  auto table = parseStringsTable("\"K\" = \"first\";\n\"K\" = \"second\";\n\"L\" = \"last\";");
  EXPECT_EQ(table.at("K"), "first");
  EXPECT_EQ(table.at("L"), "last");
}
