/*
 * Pins down how the string tables are parsed, which file a language selects, and how lookups
 * behave over time. Parsing is tested on raw bytes, first line by line and then as whole files.
 * Lookups run over an in-memory package that records its reads, which shows when the table loads:
 * at the first lookup, again after each failed load, and not once a load has succeeded. Several
 * expected values record odd results of the parser, so a tidier parser would break them.
 */
#include "ui/localized_string.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Starts from an empty table, so the result holds nothing but what these bytes produced.
Table parsed(const std::string& bytes) {
  Table table;
  LocalizedStringTable::parse(bytes, table);
  return table;
}

struct LineCase {
  // Becomes part of the test's name, so gtest needs it unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* line;
  const char* key;  // nullptr: the line yields no entry
  // Not looked at when the key is null.
  const char* value;
};

class LocalizedStringLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LocalizedStringLine, ReadsOneLineAsTheTablesAreWritten) {
  const LineCase& c = GetParam();
  const Table table = parsed(c.line);
  if (c.key == nullptr) {
    EXPECT_TRUE(table.empty()) << "got key [" << (table.empty() ? "" : table.begin()->first) << "]";
    return;
  }
  // Checked before begin() is dereferenced below.
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.begin()->first, c.key);
  EXPECT_EQ(table.begin()->second, c.value);
}

// The line splits at its first equals sign. The key side loses its last character, then outer
// blanks and quotes: "PLAY" followed by a blank loses the blank, while a bare PLAY=Play loses its
// Y and gives PLA. The value side is trimmed, then loses its closing semicolons, then its end
// quotes. In the BlankBeforeSemicolon row the blank is exposed once the semicolon goes, so the
// closing quote is no longer at the end and stays. Comment marks or a web address anywhere in the
// line void it.
INSTANTIATE_TEST_SUITE_P(
    Rules, LocalizedStringLine,
    ::testing::Values(
        LineCase{"UsualLayout", "\"PLAY\" = \"Play\";", "PLAY", "Play"},
        // The dropped character is then the key's closing quote.
        LineCase{"NoBlanksAroundEquals", "\"PLAY\"=\"Play\";", "PLAY", "Play"},
        // Without quotes the dropped character is the key's last letter.
        LineCase{"NoQuotesNoBlanks", "PLAY=Play", "PLA", "Play"},
        // The closing quote is no longer last when the semicolons go.
        LineCase{"BlankBeforeSemicolon", "\"PLAY\" = \"Play\" ;", "PLAY", "Play\" "},
        LineCase{"WebAddressVoidsTheLine", "\"SITE\" = \"see http://example.com\";", nullptr, ""},
        LineCase{"CommentOpenerInValue", "\"A\" = \"x /* y\";", nullptr, ""},
        LineCase{"CommentCloserInValue", "\"A\" = \"x */ y\";", nullptr, ""},
        LineCase{"NoEquals", "\"PLAY\" \"Play\";", nullptr, ""},
        LineCase{"BackslashNBreaksTheLine", "\"T\" = \"one\\ntwo\";", "T", "one\ntwo"},
        LineCase{"OtherEscapesStay", "\"T\" = \"say \\\"hi\\\" \\t\";", "T", "say \\\"hi\\\" \\t"},
        LineCase{"DoubleBackslashBeforeN", "\"T\" = \"a\\\\nb\";", "T", "a\\\nb"},
        LineCase{"CarriageReturnStays", "\"PLAY\" = \"Play\";\r", "PLAY", "Play\";\r"},
        LineCase{"TabsAreTrimmed", "\t\"PLAY\"\t= \"Play\";\t", "PLAY", "Play"},
        LineCase{"EqualsInValue", "\"EQ\" = \"a = b\";", "EQ", "a = b"},
        LineCase{"EmptyValue", "\"E\" = \"\";", "E", ""}, LineCase{"EqualsFirst", "=\"v\";", "", "v"},
        LineCase{"EveryEndQuoteGoes", "\"\"K\"\" = \"\"v\"\";;", "K", "v"},
        LineCase{"KeyWithEnDashAndBlanks", "\"rate it window \xE2\x80\x93 Content\" = \"Rate!\";",
                 "rate it window \xE2\x80\x93 Content", "Rate!"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(LocalizedStringFile, SplitsAtLineFeedsAndKeepsTheFirstOfRepeatedKeys) {
  // Six lines give three entries: the comment and the blank line yield nothing, and the second "A"
  // does not replace the first.
  const Table table = parsed(
      "/* a comment */\n"
      "\"A\" = \"first\";\n"
      "\n"
      "\"B\" = \"b\";\n"
      "\"A\" = \"second\";\n"
      "\"C\" = \"no final line feed\";");
  EXPECT_EQ(table, (Table{{"A", "first"}, {"B", "b"}, {"C", "no final line feed"}}));
}

TEST(LocalizedStringFile, WindowsLineEndsLeaveTheQuoteAndSemicolonInEveryValue) {
  const Table table = parsed("\"A\" = \"a\";\r\n\"B\" = \"b\";\r\n");
  // A carriage return is not trimmed, so it stands last and shields the semicolon and quote before
  // it from being stripped. The keys are unaffected, as it comes after the value.
  EXPECT_EQ(table, (Table{{"A", "a\";\r"}, {"B", "b\";\r"}}));
}

TEST(LocalizedStringFile, ChoosesTheFileByTheDeviceLanguage) {
  // Two letters decide, in either case, if the code ends there or a separator follows: "pt-BR" is
  // Portuguese, but "french" is not French. Codes that are too short or have no table of their own
  // fall back to English.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"fr", "Localizable_fr.strings"},    {"it", "Localizable_it.strings"},
      {"de", "Localizable_de.strings"},    {"es", "Localizable_es.strings"},
      {"ru", "Localizable_ru.strings"},    {"pt", "Localizable_pt.strings"},
      {"en", "Localizable_en.strings"},    {"ja", "Localizable_en.strings"},
      {"RU", "Localizable_ru.strings"},    {"pt-BR", "Localizable_pt.strings"},
      {"de_AT", "Localizable_de.strings"}, {"", "Localizable_en.strings"},
      {"f", "Localizable_en.strings"},     {"french", "Localizable_en.strings"}};
  for (const auto& [code, file] : cases) {
    EXPECT_STREQ(LocalizedStringTable::fileNameForLanguage(code), file) << code;
  }
}

// A table over an in-memory package whose files and language the test controls.
struct FakePackage {
  std::map<std::string, std::string> files;
  std::string language = "en";
  // Names in the order asked for, including those not found.
  std::vector<std::string> reads;

  // Both callbacks hold `this`, so the package must outlive the table and stay where it is. In
  // return, a file or language changed later is seen by the next load.
  LocalizedStringTable table() {
    return LocalizedStringTable(
        [this](const std::string& name) -> std::optional<std::string> {
          // Recorded before the search, so failed reads count too.
          reads.push_back(name);
          const auto it = files.find(name);
          if (it == files.end()) return std::nullopt;
          return it->second;
        },
        [this] { return language; });
  }
};

TEST(LocalizedStringLookup, FoundKeysGiveStableTextsAndMissingKeysGiveTheCallersOwn) {
  FakePackage package;
  package.files["Localizable_en.strings"] = "\"PLAY\" = \"Play\";\n\"EMPTY\" = \"\";\n";
  LocalizedStringTable table = package.table();

  const char* play = table.lookup("PLAY");
  EXPECT_STREQ(play, "Play");
  // A key whose text is empty is still found and gives the empty text, not the key.
  EXPECT_STREQ(table.lookup("EMPTY"), "");

  const char* missing = "NOT IN THE TABLE";
  // EXPECT_EQ on two char pointers compares addresses, whereas EXPECT_STREQ compares the
  // characters.
  EXPECT_EQ(table.lookup(missing), missing);  // the very pointer, not a copy
  EXPECT_EQ(table.lookup("PLAY"), play);      // the same storage every time
  // A null key has no text of its own to give back, so the result is an empty string that callers
  // can use as usual.
  EXPECT_STREQ(table.lookup(nullptr), "");
  EXPECT_EQ(package.reads.size(), 1u);  // read once, at the first lookup
}

TEST(LocalizedStringLookup, TheLanguageOfTheFirstLookupHoldsForTheProcess) {
  FakePackage package;
  package.files["Localizable_en.strings"] = "\"PLAY\" = \"Play\";\n";
  package.files["Localizable_ru.strings"] =
      "\"PLAY\" = \"\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C\";\n";
  package.language = "ru";
  LocalizedStringTable table = package.table();

  EXPECT_STREQ(table.lookup("PLAY"), "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C");
  package.language = "en";
  // The package now reports English, but the loaded table stays in use.
  EXPECT_STREQ(table.lookup("PLAY"), "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C");
  // A single read shows that the language change caused no reload and that the English file was
  // not opened as well.
  EXPECT_EQ(package.reads, std::vector<std::string>{"Localizable_ru.strings"});
}

TEST(LocalizedStringLookup, WithoutAUsableFileEveryLookupGivesItsKeyAndTriesAgain) {
  std::vector<std::string> logged;
  // The sink is process-wide and writes to the local `logged`, so it is removed further down,
  // before that vector dies.
  engine::setLogSink([&](const std::string& line) { logged.push_back(line); });

  FakePackage package;
  LocalizedStringTable table = package.table();
  EXPECT_STREQ(table.lookup("PLAY"), "PLAY");
  EXPECT_STREQ(table.lookup("PLAY"), "PLAY");

  package.files["Localizable_en.strings"] = "/* only comments */\nno entries here\n";
  // A file that can be read but yields no entries counts as a failed load, so the next lookup
  // tries again.
  EXPECT_STREQ(table.lookup("PLAY"), "PLAY");

  package.files["Localizable_en.strings"] = "\"PLAY\" = \"Play\";\n";
  // The file is usable now, and the same table object picks it up without being rebuilt.
  EXPECT_STREQ(table.lookup("PLAY"), "Play");
  EXPECT_STREQ(table.lookup("PLAY"), "Play");
  engine::setLogSink({});

  // Five lookups make four reads: two with no file, one with comments only and one that succeeds.
  // The fifth is answered from the loaded table.
  EXPECT_EQ(package.reads.size(), 4u);
  // One clear line for the player-facing fallback, not one per text.
  ASSERT_EQ(logged.size(), 1u);
  // Three loads failed, but the single line logged must name the file that was wanted.
  EXPECT_NE(logged[0].find("Localizable_en.strings"), std::string::npos);
}

}  // namespace
