// Comics read by taps only through the headless host, where the player sees the buttons: from the
// pause screen, comic 4 read to its last page and closed, then the shelf left; and a comic
// unlocked by the level just won, opened from the level-end popup's cover. The progress store is a
// real one in a scratch profile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_runner.h"
#include "progress_store.h"
#include "temp_dir.h"

namespace {

// The values of `field` ("file", "page") of the trace lines of kind `ev`, in order.
std::vector<std::string> traced(const std::string& out, const std::string& ev, const std::string& field) {
  std::vector<std::string> values;
  const std::string kind = "\"ev\":\"" + ev + "\"";
  const std::string key = "\"" + field + "\":";
  for (std::size_t at = out.find(kind); at != std::string::npos; at = out.find(kind, at + 1)) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    std::size_t v = line.find(key);
    if (v == std::string::npos) continue;
    v += key.size();
    std::string value = line.substr(v, line.find_first_of(",}", v) - v);
    if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
    values.push_back(value);
  }
  return values;
}

// A profile whose levels 101 and up hold `stars` stars, without the first-run gift to hand out.
bool writeProfile(const std::string& dir, int stars) {
  auto store = ProgressStore::open(dir);
  if (!store || !store->setInt("getfreeweapons", 1)) return false;
  for (int level = 120; stars > 0; --level, stars -= 3) {
    if (!store->setInt("level" + std::to_string(level) + "star", stars >= 3 ? 3 : stars)) return false;
  }
  return true;
}

// The headless host's trace for `args` played on a fresh profile holding `stars` stars; "" when
// the profile could not be written.
std::string playWithStars(const TempDir& profile, int stars, const std::string& args) {
  if (profile.path.empty() || !writeProfile(profile.path, stars)) return "";
  return runHeadless("--profile '" + profile.path + "' " + args);
}

TEST(ComicsScenario, FromThePauseScreenComicFourIsReadToItsEndAndClosed) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  TempDir profile;
  // Level 5 (no lesson over it). 960 x 640, origin top-left: pause, then the pause screen's comics button;
  // the shelf has slid in by frame 100, where book 4 is tapped. Next twelve times (two past the last page),
  // close (top left), then the shelf's back button.
  std::string taps = "--tap 30:45,55 --tap 60:405,55 --tap 100:838,220";
  for (int i = 0; i < 12; ++i) taps += " --tap " + std::to_string(110 + 5 * i) + ":916,598";
  taps += " --tap 180:44,42 --tap 190:50,50";
  const std::string out = playWithStars(profile, 170, "--level 5 --seed 1 --frames 240 " + taps);
  ASSERT_NE(out.find("\"level\":5"), std::string::npos) << out.substr(0, 2000);

  std::vector<std::string> pages;
  for (int page = 1; page <= 11; ++page) pages.push_back(std::to_string(page));
  EXPECT_EQ(traced(out, "comic_page", "page"), pages);
  const std::vector<std::string> music = traced(out, "music", "file");
  const std::vector<std::string> expected = {"basic.m4a", "submenu.m4a", "criminal.m4a", "submenu.m4a",
                                             "basic.m4a"};
  EXPECT_EQ(music, expected);
  EXPECT_EQ(traced(out, "achievement", "name"), std::vector<std::string>{"FanBoy"});  // a comic opened

  auto store = ProgressStore::open(profile.path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("viewedcomics4", -1), 1);
  EXPECT_EQ(store->getInt("viewedcomics1", -1), -1);  // never opened, never written
}

TEST(ComicsScenario, AComicUnlockedByTheLevelJustWonOpensFromTheLevelEndCover) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  TempDir profile;
  // Level 5 is won by its two winning taps (assets/levels/solutions.txt); its popup announces
  // comic 1, whose cover has settled on the strip (right of the stars) by frame 480. Book 1 is
  // tapped once the shelf has slid in.
  const std::string out = playWithStars(profile, 35,
                                        "--level 5 --seed 1 --frames 560 --tap 31:375,374 --tap 121:675,491 "
                                        "--tap 480:800,200 --tap 520:130,220");
  ASSERT_NE(out.find("\"name\":\"WIN_LEVEL\""), std::string::npos) << out.substr(0, 2000);
  ASSERT_NE(out.find("\"file\":\"NewComicsUnlock.mp3\""), std::string::npos);
  EXPECT_EQ(traced(out, "comic_page", "page"), std::vector<std::string>{"1"});
  auto store = ProgressStore::open(profile.path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("unlockedcomics1", -1), 1);
  EXPECT_EQ(store->getInt("viewedcomics1", -1), 1);
}

TEST(ComicsScenario, FromTheMainMenuComicOneIsReadToItsEndAndTheMenuMusicComesBack) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  TempDir profile;
  // The title has settled by frame 360: the comics button bottom left, book 1, next three times
  // (once past the last page), close, back.
  const std::string out =
      playWithStars(profile, 80,
                    "--frames 500 --tap 360:60,575 --tap 400:130,220 --tap 410:916,598"
                    " --tap 420:916,598 --tap 425:916,598 --tap 440:44,42 --tap 450:50,50");
  ASSERT_NE(out.find("\"name\":\"MainMenuScene\""), std::string::npos) << out.substr(0, 2000);
  EXPECT_EQ(traced(out, "comic_page", "page"), (std::vector<std::string>{"1", "2", "3"}));
  const std::vector<std::string> expected = {"main.m4a", "submenu.m4a", "criminal.m4a", "submenu.m4a",
                                             "main.m4a"};
  EXPECT_EQ(traced(out, "music", "file"), expected);
}

}  // namespace
