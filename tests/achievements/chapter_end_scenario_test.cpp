// Level 24 won through the headless host by its committed taps: the level-end popup's next
// button opens the chapter end, which reports the chapter to the achievements, and its continue
// button leads to the level selection once the egg has opened.

#include <gtest/gtest.h>

#include <string>

#include "headless_runner.h"
#include "solution_taps.h"

namespace {

// The popup's next button in a 960 x 640 window, and how long after the win it has settled.
constexpr const char* kNextButton = "610,508";
constexpr int kPopupSettles = 300;

TEST(ChapterEndScenario, WinningLevel24ShowsTheChapterEndAndContinueLeadsOn) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  const SolutionTaps solution = solutionTaps(24);
  ASSERT_FALSE(solution.options.empty()) << "no committed solution for level 24";
  const int next = solution.lastFrame + 420 + kPopupSettles;
  const int early = next + 60;  // 1 s into the chapter end: continue still hidden
  const int late = next + 240;  // 4 s: the egg has opened
  const std::string out =
      runHeadless("--level 24 --seed 1 --frames " + std::to_string(late + 5) + solution.options + " --tap " +
                  std::to_string(next) + ":" + kNextButton + " --tap " + std::to_string(early) +
                  ":480,580 --tap " + std::to_string(late) + ":480,580");
  ASSERT_NE(out.find("\"name\":\"WIN_LEVEL\""), std::string::npos) << out.substr(0, 3000);
  const std::size_t chapter = out.find("\"name\":\"NEXT_CHAPTER\"");
  ASSERT_NE(chapter, std::string::npos);
  EXPECT_NE(out.find("\"ev\":\"music\",\"file\":\"finishlevelpack.m4a\"", chapter), std::string::npos);
  EXPECT_NE(out.find("\"ev\":\"achievement\",\"name\":\"Apprentice\""), std::string::npos);
  const std::size_t quit = out.find("\"name\":\"QUIT_GAME\"");
  ASSERT_NE(quit, std::string::npos) << "continue leads on";
  const std::string quitFrame =
      "{\"frame\":" + std::to_string(late) + ",\"ev\":\"notify\",\"name\":\"QUIT_GAME\"}";
  EXPECT_NE(out.find(quitFrame), std::string::npos) << "only the press after the egg opened counts";
  EXPECT_NE(out.find("\"ev\":\"scene\",\"name\":\"SelectLevelScene\"", quit), std::string::npos)
      << "continue leads to the level selection";
}

}  // namespace
