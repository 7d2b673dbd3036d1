/*
 * Feeds argument lists to parseHostOptions and checks either the options it returns or, when it
 * returns none, the error text left in the caller's string. The lists hold only the arguments,
 * with no program name in front. The last test works on the process environment instead: it
 * changes XDG_DATA_HOME and HOME to see which directory defaultProfileDir picks, then puts the old
 * values back.
 */
#include "host_options.h"

#include <gtest/gtest.h>

namespace {

TEST(HostOptions, ParsesEveryOption) {
  std::string err;
  auto o = parseHostOptions({"--headless",
                             "--frames",
                             "120",
                             "--level",
                             "7",
                             "--tap",
                             "10:480,320",
                             "--tap",
                             "11:0,639",
                             "--back",
                             "30",
                             "--screenshot",
                             "60:/tmp/a.png",
                             "--size",
                             "800x480",
                             "--seed",
                             "-42",
                             "--profile",
                             "/tmp/p",
                             "--assets",
                             "/a",
                             "--assets",
                             "/b",
                             "--lang",
                             "ru",
                             "--trace",
                             "--fullscreen",
                             "--renderer",
                             "gles2",
                             "--more-games",
                             "https://m.test/"},
                            err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->level, 7);
  // An assertion that stops the test, because the indexing below would read past the end of a
  // shorter vector.
  ASSERT_EQ(o->taps.size(), 2u);
  EXPECT_EQ(o->taps[0].frame, 10);
  EXPECT_EQ(o->taps[0].x, 480);
  EXPECT_EQ(o->taps[0].y, 320);
  // The same command line asks for a surface 480 high, yet 639 is kept: parsing does not hold a
  // tap to the --size given with it.
  EXPECT_EQ(o->taps[1].y, 639);
  EXPECT_EQ(o->backs, std::vector<long>{30});
  ASSERT_EQ(o->shots.size(), 1u);
  EXPECT_EQ(o->shots[0].frame, 60);
  EXPECT_EQ(o->shots[0].file, "/tmp/a.png");
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 480);
  // A seed may be negative, while -1 is refused for --frames and --level.
  EXPECT_EQ(o->seed, -42);
  EXPECT_EQ(o->profile, "/tmp/p");
  EXPECT_EQ(o->assets, (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(o->lang, "ru");
  EXPECT_TRUE(o->trace);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->renderer, RendererChoice::Gles2);
  EXPECT_EQ(o->moreGamesUrl, "https://m.test/");
}

TEST(HostOptions, DefaultsAreTheDocumentedOnes) {
  std::string err;
  auto o = parseHostOptions({}, err);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->width, 960);
  EXPECT_EQ(o->height, 640);
  EXPECT_EQ(o->renderer, RendererChoice::Sdl);
  // Options left out must read as unset. They share one check, so a failure does not tell which of
  // them was set.
  EXPECT_FALSE(o->frames || o->level || o->seed || o->profile || o->lang);
  EXPECT_FALSE(o->moreGamesUrl.empty());
}

// Each row is one command line with the option at fault first, since args[0] is the name looked
// for in the error. Level 121 and 2147483647 both fit an int, so they are refused for their range
// and not for overflow. Frame 0 is refused for --tap and --back.
TEST(HostOptions, BadValuesAreRefusedWithTheOptionNamed) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-1"},
      {"--level", "0"},
      {"--level", "3x"},
      {"--tap", "5:10"},
      {"--tap", "0:1,2"},
      {"--tap", "x:1,2"},
      {"--tap", "5:1,2,3"},
      {"--back", "0"},
      {"--screenshot", "5:"},
      {"--screenshot", "a.png"},
      {"--size", "960"},
      {"--size", "0x640"},
      {"--size", "960x640x2"},
      {"--seed", "1.5"},
      {"--lang", "e"},
      {"--lang", "../../etc"},
      {"--profile", ""},
      {"--bogus"},
      {"--level", "121"},
      {"--level", "2147483647"},
      {"--level", "-1"},
      {"--renderer"},
      {"--renderer", "GLES2"},
      {"--renderer", "opengl"},
  };
  for (const auto& args : bad) {
    // A fresh string for each row, so a message left by the row before cannot satisfy the search.
    std::string err;
    EXPECT_FALSE(parseHostOptions(args, err)) << args[0];
    EXPECT_NE(err.find(args[0]), std::string::npos) << err;
  }
}

TEST(HostOptions, DefaultProfileFollowsXdg) {
  // Copied into strings because setenv may replace the storage getenv points to. An empty string
  // also stands for a variable that was not set.
  std::string oldXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(defaultProfileDir(), "/xdg/data/vantorra");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(defaultProfileDir(), "/home/p/.local/share/vantorra");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(defaultProfileDir(), "/home/p/.local/share/vantorra");
  // If the variable was empty or unset at the start, the unsetenv above already leaves it unset.
  if (!oldXdg.empty()) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
