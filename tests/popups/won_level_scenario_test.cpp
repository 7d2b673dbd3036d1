// A level won through the headless host: its popup's buttons, tapped where the player sees them,
// post their notifications.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string run(const std::string& args) {
#ifdef VANTORRA_HEADLESS_BIN
  const char* assets = std::getenv("VANTORRA_ASSETS");
  std::string cmd = std::string("'") + VANTORRA_HEADLESS_BIN + "' --trace " + args;
  if (assets) cmd += std::string(" --assets '") + assets + "'";
  cmd += " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
#else
  (void)args;
  return "";
#endif
}

TEST(WonLevelScenario, EachPopupButtonLeadsOnWithItsNotification) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  // Level 5 with nothing to defeat in it is won at once; the popup has settled by frame 300.
  struct Case {
    const char* button;
    const char* tap;
    const char* notification;
  };
  const Case cases[] = {
      {"restart", "300:350,508", "RESTART_GAME"},
      {"levels", "300:480,508", "QUIT_GAME"},
      {"next", "300:610,508", "NEXT_LEVEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string out = run(std::string("--level 30 --frames 360 --tap ") + c.tap);
    ASSERT_NE(out.find("\"name\":\"WIN_LEVEL\""), std::string::npos) << out.substr(0, 2000);
    ASSERT_NE(out.find("\"file\":\"LevelCleared-Star1_01.mp3\""), std::string::npos);
    EXPECT_NE(out.find(std::string("\"name\":\"") + c.notification + "\""), std::string::npos);
    for (const char* other : {"RESTART_GAME", "QUIT_GAME", "NEXT_LEVEL"}) {
      if (std::string(other) != c.notification) {
        EXPECT_EQ(out.find(std::string("\"name\":\"") + other + "\""), std::string::npos) << other;
      }
    }
  }
}

}  // namespace
