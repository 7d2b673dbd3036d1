// The way through the level selection in the headless host, driven only by taps at the screen
// positions of the buttons and by the back key: a level is left through the pause screen, chapter
// 1 and its egg 1 start level 1, its committed solution wins it, the level-end popup's levels
// button returns to chapter 1's eggs with egg 1 showing its stars and egg 2 open, and the back key
// walks to the chapters and on to the main menu. Each stage runs the whole script again, its frames found in
// the trace of the stage before.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../popups/headless_runner.h"
#include "engine/image.h"

namespace {

// Every run of this scenario is seeded, so its frames are the same each time.
std::string runHeadlessSeeded(const std::string& args) { return runHeadless("--seed 1 " + args); }

struct SceneChange {
  long frame;
  std::string name;
};

// The "scene" events of a trace, in order.
std::vector<SceneChange> sceneChanges(const std::string& trace) {
  std::vector<SceneChange> changes;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"ev\":\"scene\"") == std::string::npos) continue;
    long frame = 0;
    char name[128] = {};
    if (std::sscanf(line.c_str(), "{\"frame\":%ld,\"ev\":\"scene\",\"name\":\"%127[^\"]\"", &frame, name) ==
        2)
      changes.push_back({frame, name});
  }
  return changes;
}

// The frame of the first event line holding `text`, or -1.
long frameOf(const std::string& trace, const std::string& text) {
  const std::size_t at = trace.find(text);
  if (at == std::string::npos) return -1;
  const std::size_t start = trace.rfind('\n', at);
  long frame = -1;
  std::sscanf(trace.c_str() + (start == std::string::npos ? 0 : start + 1), "{\"frame\":%ld", &frame);
  return frame;
}

std::string tap(long frame, int x, int y) {
  return " --tap " + std::to_string(frame) + ":" + std::to_string(x) + "," + std::to_string(y);
}

// How many pixels of a square around (x, y) are star gold: red and green high, blue low.
int goldPixels(const engine::DecodedImage& image, int x, int y, int half) {
  int n = 0;
  for (int py = y - half; py <= y + half; ++py) {
    for (int px = x - half; px <= x + half; ++px) {
      if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(py) * image.width + px) * 4];
      n += p[0] > 220 && p[1] > 160 && p[1] < 225 && p[2] < 90;
    }
  }
  return n;
}

// Screen positions at 960 x 640 (window pixels, origin top-left).
constexpr int kPause[] = {50, 55};
constexpr int kPauseLevels[] = {315, 50};
constexpr int kCard[] = {480, 320};
constexpr int kEggs[][2] = {{134, 150}, {277, 150}, {420, 150}};
constexpr int kPopupLevels[] = {480, 508};
// Where the stars of egg 1 and of egg 2 (open, not played yet) stand.
constexpr int kEggStars[][2] = {{134, 212}, {277, 212}};
// Level 1's committed solution (assets/levels/solutions.txt): its lesson's next button, then the
// winning tap, 50 and 80 frames after the level opens.
constexpr int kLessonDelay = 55;
constexpr int kLessonNext[] = {805, 430};
constexpr int kSolutionDelay = 85;
constexpr int kSolution[] = {555, 468};

TEST(SelectionScenario, FromALevelThroughTheChaptersAndEggsToAWonLevelAndBackOut) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  // Stage 1: level 5 (the first without a lesson) opened straight away, left through the pause
  // screen's levels button: the selection opens on its chapter strip; the middle card opens
  // chapter 1, egg 1 starts level 1.
  std::string script = " --level 5" + tap(30, kPause[0], kPause[1]) +
                       tap(90, kPauseLevels[0], kPauseLevels[1]) + tap(160, kCard[0], kCard[1]) +
                       tap(400, kEggs[0][0], kEggs[0][1]);
  std::string out = runHeadlessSeeded("--frames 520" + script);
  std::vector<SceneChange> scenes = sceneChanges(out);
  ASSERT_EQ(scenes.size(), 3u) << out.substr(0, 3000);
  EXPECT_EQ(scenes[0].name, "GameLayer");
  EXPECT_EQ(scenes[1].name, "SelectLevelScene");
  EXPECT_EQ(scenes[2].name, "GameLayer");
  EXPECT_GE(scenes[2].frame, 400 + 59);  // a second behind the "Loading" blocker
  const long opened = scenes[2].frame;

  // Stage 2: the solution closes the lesson and wins level 1; the popup's levels button goes back to chapter
  // 1's eggs.
  script += tap(opened + kLessonDelay, kLessonNext[0], kLessonNext[1]) +
            tap(opened + kSolutionDelay, kSolution[0], kSolution[1]);
  out = runHeadlessSeeded("--frames " + std::to_string(opened + 400) + script);
  const long won = frameOf(out, "\"name\":\"WIN_LEVEL\"");
  ASSERT_GT(won, opened) << out.substr(0, 3000);
  script += tap(won + 300, kPopupLevels[0], kPopupLevels[1]);
  out = runHeadlessSeeded("--frames " + std::to_string(won + 360) + script);
  scenes = sceneChanges(out);
  ASSERT_EQ(scenes.size(), 4u) << out.substr(0, 3000);
  EXPECT_EQ(scenes[3].name, "SelectLevelScene");
  const long back = scenes[3].frame;

  // Stage 3: egg 1 shows its stars, egg 2 none; a tap on egg 3 starts nothing, a tap on
  // egg 2 starts level 2.
  const long landed = back + 240;
  char* shotDir = std::getenv("TMPDIR");
  const std::string shot = std::string(shotDir ? shotDir : "/tmp") + "/vantorra-selection-eggs.png";
  std::string eggs = script + " --screenshot " + std::to_string(landed) + ":" + shot +
                     tap(landed + 1, kEggs[2][0], kEggs[2][1]) + tap(landed + 90, kEggs[1][0], kEggs[1][1]);
  out = runHeadlessSeeded("--frames " + std::to_string(landed + 200) + eggs);
  scenes = sceneChanges(out);
  ASSERT_EQ(scenes.size(), 5u) << out.substr(0, 3000);
  EXPECT_EQ(scenes[4].name, "GameLayer");
  EXPECT_GE(scenes[4].frame, landed + 90 + 59);
  EXPECT_NE(out.find("\"level\":2,"), std::string::npos)
      << out.substr(out.size() > 400 ? out.size() - 400 : 0);
  std::string error;
  const std::optional<engine::DecodedImage> picture = engine::loadImageFile(shot, error);
  ASSERT_TRUE(picture) << error;
  EXPECT_GT(goldPixels(*picture, kEggStars[0][0], kEggStars[0][1], 24), 60);
  EXPECT_LT(goldPixels(*picture, kEggStars[1][0], kEggStars[1][1], 24), 10);
  std::remove(shot.c_str());

  // Stage 4: the back key walks from the eggs to the chapters (no scene change), then out.
  const std::string walk =
      script + " --back " + std::to_string(landed) + " --back " + std::to_string(landed + 150);
  out = runHeadlessSeeded("--frames " + std::to_string(landed + 200) + walk);
  scenes = sceneChanges(out);
  ASSERT_EQ(scenes.size(), 5u) << out.substr(0, 3000);
  EXPECT_GE(scenes[4].frame, landed + 150);
  EXPECT_EQ(scenes[4].name, "MainMenuScene");
}

}  // namespace
