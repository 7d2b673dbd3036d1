// A level won through the headless host: its popup's buttons, tapped where the player sees them,
// post their notifications.

#include <gtest/gtest.h>

#include <string>

#include "headless_runner.h"

namespace {

TEST(WonLevelScenario, EachPopupButtonLeadsOnWithItsNotification) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  // Level 1 won with its committed solution, which closes the lesson first (won in frame 257); the
  // popup has settled by frame 550.
  struct Case {
    const char* button;
    const char* tap;
    const char* notification;
  };
  const Case cases[] = {
      {"restart", "550:350,508", "RESTART_GAME"},
      {"levels", "550:480,508", "QUIT_GAME"},
      {"next", "550:610,508", "NEXT_LEVEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string out = runHeadless(
        std::string("--level 1 --seed 1 --tap 50:805,430 --tap 80:555,468 --frames 610 --tap ") + c.tap);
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
