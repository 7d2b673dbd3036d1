// The first level played through the headless host by taps only: its lesson stands over it until
// its next button is tapped, and the committed solution (which taps it first) then wins. The
// achievement earned stays earned in the next run on the same profile.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "headless_runner.h"
#include "solution_taps.h"

namespace {

bool has(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }

TEST(LessonScenario, LevelOneWinsOnlyOnceItsLessonIsClosed) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  const SolutionTaps solution = solutionTaps(1);
  ASSERT_FALSE(solution.options.empty());
  const std::string frames = " --frames " + std::to_string(solution.lastFrame + 600);
  const std::string won = runHeadless("--level 1 --seed 1" + frames + solution.options);
  EXPECT_TRUE(has(won, "\"won\":true")) << won.substr(won.size() > 2000 ? won.size() - 2000 : 0);

  // The same taps without the first one, on the lesson's next button: the level stays frozen.
  const std::string lessonTap = solution.options.substr(0, solution.options.find(" --tap", 1));
  const std::string withoutLesson = solution.options.substr(lessonTap.size());
  ASSERT_FALSE(withoutLesson.empty()) << "the solution should close the lesson before it taps the level";
  const std::string frozen = runHeadless("--level 1 --seed 1" + frames + withoutLesson);
  EXPECT_TRUE(has(frozen, "\"won\":false"));
  EXPECT_TRUE(has(frozen, "\"result\":\"ignored\"")) << "taps reach a stopped level";
}

TEST(LessonScenario, AnAchievementEarnedStaysEarnedAfterARestart) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("vantorra-achieve-" + std::to_string(getpid()));
  std::filesystem::remove_all(profile);
  const SolutionTaps solution = solutionTaps(1);
  const std::string args = "--level 1 --seed 1 --frames " + std::to_string(solution.lastFrame + 600) +
                           solution.options + " --profile '" + profile.string() + "'";
  const std::string first = runHeadless(args);
  EXPECT_TRUE(has(first, "\"ev\":\"achievement\",\"name\":\"LuckyPunch\"")) << "a one-tap win";
  const std::string second = runHeadless(args);
  EXPECT_TRUE(has(second, "\"won\":true"));
  EXPECT_FALSE(has(second, "\"ev\":\"achievement\"")) << "already unlocked in the stored progress";
  std::filesystem::remove_all(profile);
}

}  // namespace
