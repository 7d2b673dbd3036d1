// The way in, played through the headless host by taps where the player sees the buttons: the
// splash, the opening, the main menu, the settings cluster, the credits and back, and play.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../popups/headless_runner.h"

namespace {

// Window pixels (origin top-left) of the main menu's buttons on a window of w x h, from the
// layout's design offsets (960 x 640) scaled by the window's ratios.
struct Layout {
  int w, h;
  float sx() const { return w / 960.0f; }
  float sy() const { return h / 640.0f; }
  float smaller() const { return sx() < sy() ? sx() : sy(); }
  float buttonsY() const { return h - 60 * smaller(); }  // the row after its hop up
  std::string at(int frame, float x, float y) const {
    std::ostringstream s;
    s << " --tap " << frame << ":" << static_cast<int>(x) << "," << static_cast<int>(y);
    return s.str();
  }
  std::string play(int frame) const { return at(frame, w / 2.0f, buttonsY()); }
  std::string settings(int frame) const { return at(frame, w / 2.0f + 420 * sx(), buttonsY()); }
  std::string settingsTab(int frame) const {
    return at(frame, w / 2.0f + 420 * sx(), buttonsY() - 17 * sy());
  }
  std::string info(int frame) const { return at(frame, w / 2.0f + 420 * sx(), buttonsY() - 100 * sy()); }
  std::string facebook(int frame) const { return at(frame, w / 2.0f + 330 * sx(), buttonsY() - 300 * sy()); }
  std::string creditsBack(int frame) const { return at(frame, w / 2.0f - 425 * sx(), h / 2.0f - 265 * sy()); }
};

std::vector<std::string> lines(const std::string& out) {
  std::vector<std::string> all;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

// The frame of the first line at or after `from` holding `needle`, or -1.
int frameOf(const std::vector<std::string>& trace, const std::string& needle, int from = 0) {
  for (const std::string& line : trace) {
    if (line.find(needle) == std::string::npos) continue;
    const int frame = std::stoi(line.substr(line.find(':') + 1));
    if (frame >= from) return frame;
  }
  return -1;
}

std::vector<std::string> scenes(const std::vector<std::string>& trace) {
  std::vector<std::string> names;
  for (const std::string& line : trace) {
    const auto at = line.find("\"ev\":\"scene\",\"name\":\"");
    if (at == std::string::npos) continue;
    const auto start = at + 21;
    names.push_back(line.substr(start, line.find('"', start) - start));
  }
  return names;
}

constexpr const char* kCreditsOpen = "\"ev\":\"popup\",\"name\":\"CreditsScene\",\"open\":true";
constexpr const char* kCreditsClosed = "\"ev\":\"popup\",\"name\":\"CreditsScene\",\"open\":false";

class WayIn : public ::testing::TestWithParam<Layout> {};

// Splash, the opening, then the settings cluster, the credits and back, the cluster folded, and
// play through the iris into the level selection.
TEST_P(WayIn, SplashTitleOptionsCreditsAndPlay) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  const Layout l = GetParam();
  std::ostringstream args;
  args << "--size " << l.w << "x" << l.h << " --frames 600" << l.settings(340) << l.info(380)
       << l.creditsBack(450) << l.settingsTab(470) << l.play(490);
  const std::vector<std::string> trace = lines(runHeadless(args.str()));
  ASSERT_FALSE(trace.empty());

  const std::vector<std::string> expected{"IntroScene", "MainMenuScene", "SelectLevelScene"};
  EXPECT_EQ(scenes(trace), expected);
  // The splash fades in for a second before the menu takes over; the opening then runs about
  // 4.1 s, and the title music starts a second into it.
  const int menu = frameOf(trace, "\"name\":\"MainMenuScene\"");
  EXPECT_EQ(menu, 61);
  const int endIntro = frameOf(trace, "\"name\":\"END_INTRO\"");
  EXPECT_NEAR(endIntro - menu, 246, 3);
  EXPECT_EQ(frameOf(trace, "\"ev\":\"music\",\"file\":\"main.m4a\""), menu + 60);

  // Each tap was a button: the tap sound in that frame.
  for (int frame : {340, 380, 450, 470, 490}) {
    EXPECT_EQ(frameOf(trace, "\"file\":\"buttontap.mp3\"", frame), frame) << "tap in frame " << frame;
  }
  EXPECT_EQ(frameOf(trace, kCreditsOpen), 380);
  EXPECT_EQ(frameOf(trace, kCreditsClosed), 450);
  // Play: the iris closes for half a second, then the next scene.
  const int irisClosed = frameOf(trace, "\"name\":\"HOLE_TRANSITION_COMPLETE\"");
  EXPECT_NEAR(irisClosed - 490, 30, 2);
  EXPECT_GE(frameOf(trace, "\"name\":\"SelectLevelScene\""), irisClosed);
}

INSTANTIATE_TEST_SUITE_P(Windows, WayIn,
                         ::testing::Values(Layout{960, 640}, Layout{1136, 640}, Layout{800, 480}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// A new player's first minute: play, the first chapter's card, its first egg, and level 1 won by
// its committed tap (the glass post) once its lesson is closed, all by taps where the buttons are
// drawn.
TEST(WayInScenario, PlayLeadsThroughTheChapterAndItsFirstEggIntoLevelOneAndWinsIt) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  const Layout l{960, 640};
  const std::string chapterCard = l.at(810, 480, 320);
  const std::string firstEgg = l.at(950, 133, 150);
  const std::string lessonNext = l.at(1070, 805, 430);  // the lesson over level 1 lets it run
  const std::string glassPost = l.at(1100, 555, 468);
  const std::vector<std::string> trace =
      lines(runHeadless("--frames 1300" + l.play(490) + chapterCard + firstEgg + lessonNext + glassPost));
  ASSERT_FALSE(trace.empty());
  const std::vector<std::string> expected{"IntroScene", "MainMenuScene", "SelectLevelScene", "GameLayer"};
  EXPECT_EQ(scenes(trace), expected);
  // The egg shows the loading blocker for a second before the level opens.
  EXPECT_NEAR(frameOf(trace, "\"name\":\"GameLayer\"") - 950, 60, 3);
  EXPECT_NE(frameOf(trace, "\"result\":\"shatter\"", 1100), -1);
  EXPECT_NE(trace.back().find("\"level\":1,"), std::string::npos) << trace.back();
  EXPECT_NE(trace.back().find("\"won\":true"), std::string::npos) << trace.back();
}

// Before the buttons are there, taps on their places do nothing; the opening is not skipped.
TEST(WayInScenario, TapsDuringTheOpeningDoNothing) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  const Layout l{960, 640};
  const std::vector<std::string> trace = lines(runHeadless("--frames 330" + l.play(200) + l.settings(250)));
  EXPECT_EQ(frameOf(trace, "buttontap.mp3"), -1);
  EXPECT_EQ(frameOf(trace, "HOLE_TRANSITION_COMPLETE"), -1);
  EXPECT_NE(frameOf(trace, "END_INTRO"), -1);
}

// The back key: over the credits it closes them only; on the main menu it leaves the app (the
// run ends at once, before its last frame).
TEST(WayInScenario, BackKeyClosesTheCreditsThenLeavesTheApp) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  const Layout l{960, 640};
  const std::vector<std::string> trace =
      lines(runHeadless("--frames 600 --back 420 --back 480" + l.settings(340) + l.info(380)));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(frameOf(trace, kCreditsOpen), 380);
  EXPECT_EQ(frameOf(trace, kCreditsClosed), 420);
  EXPECT_NE(trace.back().find("\"frames\":480"), std::string::npos) << trace.back();
  EXPECT_EQ(frameOf(trace, "\"name\":\"GameLayer\""), -1);
}

// Following the maker's page from the settings earns "Supporter", once.
TEST(WayInScenario, SocialButtonEarnsTheSupporter) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  const Layout l{960, 640};
  const std::vector<std::string> trace =
      lines(runHeadless("--frames 420" + l.settings(340) + l.facebook(380) + l.facebook(400)));
  EXPECT_EQ(frameOf(trace, "\"file\":\"buttontap.mp3\"", 380), 380);
  EXPECT_EQ(frameOf(trace, "\"ev\":\"achievement\",\"name\":\"Supporter\""), 380);
  EXPECT_EQ(frameOf(trace, "\"ev\":\"achievement\"", 381), -1);
}

}  // namespace
