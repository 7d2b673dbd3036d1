/*
 * Checks how manifest text becomes a flat list of expected names. Patterns are first tested alone,
 * both expanding and refused, and then as part of whole manifests, where each entry also carries
 * its section, sheet and source line.
 */
#include "manifest.h"

#include <gtest/gtest.h>

using namespace assets;

// The leftmost placeholder varies slowest and a semicolon separates the value lists: "a,b ; 9-10"
// gives a09, a10, b09, b10.
TEST(Manifest, PatternsExpandAsACrossProduct) {
  struct Case {
    const char* pattern;
    const char* lists;
    std::vector<std::string> names;
  } cases[] = {
      {"red%04d.png", "1-3", {"red0001.png", "red0002.png", "red0003.png"}},
      {"level%d.xml", "1,3,5-6", {"level1.xml", "level3.xml", "level5.xml", "level6.xml"}},
      {"%s-sky.pvr.ccz", "basic,snow", {"basic-sky.pvr.ccz", "snow-sky.pvr.ccz"}},
      {"red blink %d.mp3", "1-2", {"red blink 1.mp3", "red blink 2.mp3"}},
      {"%s%02d.png", "a,b ; 9-10", {"a09.png", "a10.png", "b09.png", "b10.png"}},
      {"fish & chips.png", "", {"fish & chips.png"}},
      {"100%%.png", "", {"100%.png"}},
      {"%s.png", "wild-west", {"wild-west.png"}},  // a dash in a text value is no range
  };
  for (const Case& c : cases) {
    std::vector<std::string> out;
    std::string error;
    ASSERT_TRUE(expandPattern(c.pattern, c.lists, out, error)) << c.pattern << ": " << error;
    EXPECT_EQ(out, c.names) << c.pattern;
  }
}

TEST(Manifest, MismatchedPatternsAreRefused) {
  const char* bad[][2] = {
      {"red%04d.png", ""},   // a placeholder without values
      {"red.png", "1-3"},    // values without a placeholder
      {"a%d%d.png", "1-2"},  // two placeholders, one list
      {"a%d.png", "x,y"},    // a number placeholder with words
      {"a%d.png", "5-3"},    // a backwards range
      {"a%f.png", "1"},      // an unknown placeholder
  };
  for (auto& b : bad) {
    std::vector<std::string> out;
    std::string error;
    EXPECT_FALSE(expandPattern(b[0], b[1], out, error)) << b[0] << " | " << b[1];
    // A refusal must also explain itself, so an empty message fails the test.
    EXPECT_FALSE(error.empty());
  }
}

TEST(Manifest, SectionsCommentsAndErrorsWithLineNumbers) {
  const char* text =
      "# comment\n"
      "[sheet all-objects]        # the frames of one sheet\n"
      "figures_box.png\n"
      "bomb%04d.png | 1-2\n"
      "\n"
      "[font]\n"
      "shark30blue.fnt\n"
      "[level]\n"
      "level%d.xml | 1-2\n";
  Manifest m;
  std::vector<std::string> errors;
  ASSERT_TRUE(parseManifest(text, m, errors));
  // The box, two bombs, one font and two levels make six entries.
  ASSERT_EQ(m.entries.size(), 6u);
  EXPECT_EQ(m.entries[0].section, "sheet");
  EXPECT_EQ(m.entries[0].sheet, "all-objects");
  EXPECT_EQ(m.entries[2].name, "bomb0002.png");
  EXPECT_EQ(entryLabel(m.entries[2]), "all-objects.plist: bomb0002.png");
  EXPECT_EQ(m.entries[3].section, "font");
  EXPECT_EQ(m.entries[5].name, "level2.xml");
  EXPECT_EQ(m.entries[5].line, 9);

  errors.clear();
  EXPECT_FALSE(parseManifest("orphan.png\n[colours]\n[image]\nx%d.png\n", m, errors));
  ASSERT_EQ(errors.size(), 3u);
  // rfind with position 0 matches only at the start of the text.
  EXPECT_EQ(errors[0].rfind("line 1:", 0), 0u);
  EXPECT_EQ(errors[1].rfind("line 2:", 0), 0u);
  EXPECT_EQ(errors[2].rfind("line 4:", 0), 0u);
}
