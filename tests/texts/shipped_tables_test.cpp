// The seven shipped language tables, read through the game's own loader and checked against the
// key list and against what the screens do with the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ui/localized_string.h"
#include "ui/string_util.h"

namespace {

// The codes must match the file names: "fr" selects Localizable_fr.strings. The tests run their
// checks once for each code, and "ru" also switches on the Russian special cases below.
const std::vector<std::string> kLanguages = {"en", "fr", "it", "de", "es", "ru", "pt"};

std::string stringsDir() { return std::string(VANTORRA_SOURCE_DIR) + "/assets/strings/"; }

// Gives nullopt when the file cannot be opened, and an empty string when it opens but holds
// nothing. Binary mode hands the bytes over untranslated, which the search for '\r' further down
// depends on.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Blank lines and lines starting with '#' are left out; other lines are taken whole, so a trailing
// blank would become part of the key. A KEYS file that cannot be opened yields an empty list, not
// an error.
std::vector<std::string> keyList() {
  std::vector<std::string> keys;
  std::istringstream lines(readFile(stringsDir() + "KEYS").value_or(""));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    keys.push_back(line);
  }
  return keys;
}

// The table of one language, loaded exactly as the game loads it.
LocalizedStringTable tableFor(const std::string& language) {
  // The second lambda holds its own copy of the language, so it stays valid when it is called
  // after this function has returned.
  return LocalizedStringTable([](const std::string& name) { return readFile(stringsDir() + name); },
                              [language] { return language; });
}

// The keys of a table's entry lines, in file order.
std::vector<std::string> keysInFileOrder(const std::string& bytes) {
  // Parsing the whole file into one map would sort the keys and merge repeated ones. Each line is
  // therefore parsed alone into a fresh map, so the file order survives and a key entered twice
  // appears twice in the result.
  std::vector<std::string> keys;
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);) {
    std::map<std::string, std::string, std::less<>> one;
    if (LocalizedStringTable::parse(line, one) == 1) keys.push_back(one.begin()->first);
  }
  return keys;
}

// Decodes UTF-8; false for a malformed sequence.
bool decodeUtf8(const std::string& text, std::vector<char32_t>& out) {
  // Characters are appended to out as they are decoded, so after a false return it still holds
  // those before the malformed one.
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte tell how many bytes follow: 0xD0 >> 5 is 6, so one more. A
    // continuation byte such as 0x80 in lead position matches no pattern and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The bytes left, lead byte included, must outnumber the extra ones. A text ending in a lone
    // 0xD0 has 1 left and needs 1 extra, so it is refused before the loop below could read past
    // the end.
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
    // bytes. For D0 A3 this gives 0x10, and the loop then makes (0x10 << 6) | 0x23 = 0x423.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d >> 6) != 0x2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return true;
}

bool isValidUtf8(const std::string& text) {
  std::vector<char32_t> ignored;
  return decodeUtf8(text, ignored);
}

// The printf conversions of a format, in order ("d", "s", ".1f", ...); "%%" is not one.
std::vector<std::string> conversions(const std::string& format) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    std::size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      // Moving on to the second sign keeps it from opening a conversion of its own: "%%d" yields
      // nothing.
      i = j;
      continue;
    }
    // Steps over flags, width, precision and length modifiers to reach the conversion letter. A
    // blank is a flag too, so a percent sign left single in "100% sure" is reported as " s".
    while (j < format.size() && std::string("0123456789.-+ #lhqjzt").find(format[j]) != std::string::npos)
      ++j;
    // Takes everything after the percent sign up to and including the letter. In "%.1f" i is 0 and
    // j is 3, which gives ".1f".
    found.push_back(format.substr(i + 1, j + 1 - (i + 1)));
    i = j;
  }
  return found;
}

// Covers ASCII, the Latin-1 letters and Cyrillic. 0xF7 is the division sign in the middle of the
// Latin-1 letters, hence the exception; 0xD7, the multiplication sign, plays that part among the
// capitals. Digits and punctuation count as neither case.
bool isLowerLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x430 && c <= 0x45F);
}

bool isUpperLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x400 && c <= 0x42F);
}

// Each name stands for two keys, a title under ACHIEVEMENT_ and a description under
// ACHIEVEMENT_TXT_, so the spelling here must match KEYS exactly.
const char* kAchievements[] = {
    "ScrambledEggs", "MeteorBlast",   "AirStrike",        "NukeBomb",   "WarChest",        "LuckyPunch",
    "CoinCollector", "ShoppingSpree", "Supporter",        "FanBoy",     "Explosive",       "Smasher",
    "FriedChicken",  "BeatTheBest",   "AGirlsBestFriend", "RedAlert",   "ConditionYellow", "CodeBlue",
    "Summertime",    "FrozenSolid",   "Ascorcher",        "Apprentice", "ChickenMaster",   "TapDancer",
    "Lumberjack",    "500K"};

TEST(ShippedTables, KeyListIsReadable) {
  const std::vector<std::string> keys = keyList();
  // An unreadable KEYS file would leave the loops of the other tests with few or no keys to check.
  // This lower bound turns that case into a failure that shows the path.
  ASSERT_GT(keys.size(), 100u) << stringsDir() + "KEYS";
  for (const char* name : kAchievements) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), std::string("ACHIEVEMENT_") + name), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), std::string("ACHIEVEMENT_TXT_") + name), keys.end());
  }
}

TEST(ShippedTables, EveryKeyResolvesInEveryLanguage) {
  const std::vector<std::string> keys = keyList();
  for (const std::string& language : kLanguages) {
    LocalizedStringTable table = tableFor(language);
    for (const std::string& key : keys) {
      // This compares pointers, not text. It counts on lookup handing back the very pointer it was
      // given when there is no entry, so a translation that happens to equal its key still passes.
      EXPECT_NE(table.lookup(key.c_str()), key.c_str()) << language << ": no entry for [" << key << "]";
    }
    // Nothing in a table that the key list does not know of.
    EXPECT_EQ(table.size(), keys.size()) << language;
  }
}

TEST(ShippedTables, FilesAreUtf8WithBareLineFeedsAndKeysInOneOrder) {
  const std::vector<std::string> keys = keyList();
  for (const std::string& language : kLanguages) {
    const std::optional<std::string> bytes = readFile(stringsDir() + "Localizable_" + language + ".strings");
    // Fatal on purpose, since the lines below dereference the optional.
    ASSERT_TRUE(bytes) << language;
    EXPECT_TRUE(isValidUtf8(*bytes)) << language;
    EXPECT_EQ(bytes->find('\r'), std::string::npos) << language;
    EXPECT_EQ(bytes->back(), '\n') << language;
    EXPECT_EQ(keysInFileOrder(*bytes), keys) << language << " differs from KEYS in its keys or their order";
  }
}

TEST(ShippedTables, FormatsTakeExactlyTheValuesTheScreensPass) {
  // The conversion letters each format must have, in order; every other text is shown as it is
  // and holds no conversion at all.
  const std::map<std::string, std::string> formats = {
      {"SCORE", "d"},
      {"TAP BONUS:", "s"},
      {"TAPS BONUS:", "s"},
      {"TAPS BONUS1:", "s"},
      {"CONFIRM_WEAPON_PURCHASE", "dsd"},
      {"COLLECT_STARS", "d"},
      {"COLLECT_STARS1", "d"},
      {"Version", "f"},
  };
  for (const std::string& language : kLanguages) {
    LocalizedStringTable table = tableFor(language);
    for (const std::string& key : keyList()) {
      std::string letters;
      for (const std::string& conversion : conversions(table.lookup(key.c_str()))) {
        // The screens pass plain int, double and string values, so a length modifier, as in "%ld",
        // would read an argument of the wrong size.
        EXPECT_EQ(conversion.find_first_of("lhqjzt"), std::string::npos) << language << ": " << key;
        // Only the letter counts, so a translation may choose its own width or precision. A text
        // with "%d", "%s" and "%d" in that order collects "dsd"; swapping two of them changes the
        // string and fails.
        letters += conversion.back();
      }
      const auto expected = formats.find(key);
      EXPECT_EQ(letters, expected == formats.end() ? "" : expected->second) << language << ": " << key;
    }
  }
}

// Part of the taps line: the caption for t taps, built the way the level-end popup builds it.
const char* const kNumberWords[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE"};

// taps must not be negative, because it indexes the number words for counts up to 5. snprintf cuts
// a longer caption to the 99 bytes that fit before the terminator.
std::string tapsCaption(LocalizedStringTable& table, int taps, bool russian) {
  const char* const* words = kNumberWords;
  char line[100];
  // Counts from 6 to 9 match no branch below, so this line with an empty value is the caption they
  // keep.
  std::snprintf(line, sizeof line, table.lookup("TAPS BONUS:"), "");
  if (taps <= 1) {
    std::snprintf(line, sizeof line, table.lookup("TAP BONUS:"), table.lookup(words[taps]));
  } else if (taps <= 5) {
    std::snprintf(line, sizeof line, table.lookup("TAPS BONUS:"), table.lookup(words[taps]));
  } else if (taps >= 10) {
    std::snprintf(line, sizeof line, "%s", table.lookup("MORE (10+) TAPS:"));
  }
  // Must come last, because it overwrites a caption already built: 0 took the singular format
  // above and 5 the general one, while Russian uses a different noun form after these two numbers
  // than after 2 to 4.
  if (russian && (taps == 5 || taps == 0)) {
    std::snprintf(line, sizeof line, table.lookup("TAPS BONUS1:"), table.lookup(words[taps]));
  }
  return line;
}

TEST(ShippedTables, TapsLineReadsCleanlyForEveryCount) {
  for (const std::string& language : kLanguages) {
    LocalizedStringTable table = tableFor(language);
    std::vector<std::string> seen;
    // The range from 0 to 12 reaches each branch of tapsCaption, including the gap from 6 to 9 and
    // several counts of 10 or more.
    for (int taps = 0; taps <= 12; ++taps) {
      const std::string caption = tapsCaption(table, taps, language == "ru");
      EXPECT_FALSE(caption.empty()) << language << " " << taps;
      EXPECT_NE(caption.front(), ' ') << language << " " << taps << ": [" << caption << "]";
      EXPECT_NE(caption.back(), ' ') << language << " " << taps << ": [" << caption << "]";
      EXPECT_EQ(caption.find("  "), std::string::npos) << language << " " << taps << ": [" << caption << "]";
      EXPECT_TRUE(isValidUtf8(caption)) << language << " " << taps;
      // Captions have to differ only up to 5. From 6 to 9 the same text is shown for each count,
      // and likewise from 10 upwards.
      if (taps <= 5) {
        EXPECT_EQ(std::find(seen.begin(), seen.end(), caption), seen.end())
            << language << ": " << taps << " taps reads like a smaller count";
        // The number word stands as a word of its own.
        std::string word = table.lookup(kNumberWords[taps]);
        while (!word.empty() && word.back() == ' ') word.pop_back();
        EXPECT_NE(caption.find(word + " "), std::string::npos) << language << ": [" << caption << "]";
      }
      seen.push_back(caption);
    }
  }
}

TEST(ShippedTables, AchievementTextsSurviveTheCaseChangesAndTheBannerCut) {
  for (const std::string& language : kLanguages) {
    LocalizedStringTable table = tableFor(language);
    for (const char* name : kAchievements) {
      const std::string title = table.lookup(("ACHIEVEMENT_" + std::string(name)).c_str());
      const std::string text = table.lookup(("ACHIEVEMENT_TXT_" + std::string(name)).c_str());
      std::vector<char32_t> titleChars, textChars;
      ASSERT_TRUE(decodeUtf8(title, titleChars) && decodeUtf8(text, textChars)) << language << " " << name;
      // The banner and the popup change case for ASCII letters only, so the other letters must
      // already be in the case those screens show.
      for (char32_t c : titleChars) EXPECT_FALSE(isLowerLetter(c)) << language << " title of " << name;
      for (char32_t c : textChars) EXPECT_FALSE(isUpperLetter(c)) << language << " text of " << name;
      std::string upper = title;
      StringUtil::toUpperCase(upper);
      // Runs the game's own function as well as the ranges above, so a change to it that touched
      // bytes of accented or Cyrillic letters would show up here.
      EXPECT_EQ(upper, title);
      // Outside Russian, a title of 19 bytes or more is cut to 17 bytes on the banner: the cut
      // must fall between characters.
      if (language != "ru" && title.size() >= 19) {
        // With 16 ASCII bytes followed by a two-byte letter, the letter sits at offsets 16 and 17.
        // The cut keeps only its first half, and decodeUtf8 rejects that.
        EXPECT_TRUE(isValidUtf8(title.substr(0, 17))) << language << " title of " << name;
      }
    }
  }
}

TEST(ShippedTables, ChapterTitlesFitOnOneLineOnceTheirBreaksBecomeBlanks) {
  for (const std::string& language : kLanguages) {
    LocalizedStringTable table = tableFor(language);
    for (const char* key : {"GETTING_STARTED", "SUMMERTIME", "FROZEN_SOLID", "SCORCHER", "DESERT",
                            "COMMING_SOON", "more games"}) {
      // A break beside a blank turns into two blanks, and a break at the end into a trailing one.
      // The checks below catch both, so translators must put a break in place of a blank, not next
      // to it.
      const std::string oneLine = StringUtil::string_replace(table.lookup(key), "\n", " ");
      EXPECT_EQ(oneLine.find('\n'), std::string::npos);
      EXPECT_EQ(oneLine.find("  "), std::string::npos) << language << " " << key;
      EXPECT_NE(oneLine.back(), ' ') << language << " " << key;
    }
  }
}

}  // namespace
