// The soak of a player's evening: the committed solutions of the shipped levels, played one
// after the other in one process, each next level reached through the level-end popup's Next
// button, as a player reaches it. Every level must be won by its own taps: a level that keeps
// something of the previous one (the field's height, bodies, timers) misses them. Under the
// sanitizer pass the same run must end without a report or a leak.
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/menu.h"
#include "engine/ptr.h"
#include "engine/touch_dispatcher.h"
#include "gameplay_fixture.h"
#include "progress/rate_popup.h"

namespace {

struct Tap {
  long frame;
  float x, y;  // window pixels, origin top-left, as the headless host's --tap
};

// The committed solutions: "N --tap F:X,Y ..." per level, comments after '#'.
std::map<int, std::vector<Tap>> readSolutions() {
  std::map<int, std::vector<Tap>> out;
  std::ifstream file(std::string(VANTORRA_SOURCE_DIR) + "/assets/levels/solutions.txt");
  const std::regex tap(R"(--tap (\d+):(\d+),(\d+))");
  for (std::string line; std::getline(file, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    int level = 0;
    if (!(words >> level)) continue;
    for (std::sregex_iterator m(line.begin(), line.end(), tap), end; m != end; ++m)
      out[level].push_back({std::stol((*m)[1]), std::stof((*m)[2]), std::stof((*m)[3])});
  }
  return out;
}

class ChainedLevelsTest : public GameplayTest {
 protected:
  void touch(float x, float y) {
    engine::TouchDispatcher* touches = engine::Director::sharedDirector()->getTouchDispatcher();
    touches->handleTouch(engine::TouchPhase::Began, 0, x, y);
    touches->handleTouch(engine::TouchPhase::Ended, 0, x, y);
  }
  // Taps the first button (cancel) of an open rating prompt, where the player sees it.
  static RatePopup* openRatePrompt() {
    for (engine::Node* child : GameLayer::getInstance()->getChildren())
      if (auto* prompt = dynamic_cast<RatePopup*>(child)) return prompt;
    return nullptr;
  }
  void cancelRatePrompt() {
    RatePopup* prompt = openRatePrompt();
    if (!prompt) return;
    engine::Menu* menu = findMenu(prompt);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->getChildren().empty());
    const engine::Vec2 at = menu->convertToWorldSpace(menu->getChildren().front()->getPosition());
    touch(at.x, engine::Director::sharedDirector()->getWinSize().height - at.y);
    ASSERT_EQ(openRatePrompt(), nullptr) << "the rating prompt stayed open";
  }
  static engine::Menu* findMenu(engine::Node* node) {
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) return menu;
    for (engine::Node* child : node->getChildren())
      if (engine::Menu* found = findMenu(child)) return found;
    return nullptr;
  }
  int wins() const {
    int n = 0;
    for (const trace::Event& e : events) n += e.kind == "won";
    return n;
  }
};

TEST_F(ChainedLevelsTest, EveryCommittedSolutionWinsWithTheLevelsReachedByNext) {
  if (!std::getenv("VANTORRA_ASSETS")) GTEST_SKIP() << "needs the compiled assets";
  const auto solutions = readSolutions();
  ASSERT_GE(solutions.size(), 24u);
  constexpr int kLastLevel = 24;  // the end of the first chapter leads to the chapter's end, not to a level
  constexpr int kLevelFrames = 1800;
  constexpr int kPopupFrames = 150;  // until the popup's buttons have settled
  constexpr int kAnswerFrame = 5;
  srand48(1);
  pm()->selectedLevel = 1;
  engine::Director::sharedDirector()->runWithScene(GameLayer::scene());
  for (int level = 1; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(pm()->levels);
    ASSERT_EQ(pm()->levels->level, level);
    const int winsBefore = wins();
    const std::vector<Tap>& taps = solutions.at(level);
    int f = 1;
    for (; f <= kLevelFrames && wins() == winsBefore; ++f) {
      // The rating prompt that Next opens on some levels is answered "cancel", in the quiet
      // frames where the field takes no taps.
      if (f == kAnswerFrame) cancelRatePrompt();
      for (const Tap& t : taps)
        if (t.frame == f) touch(t.x, t.y);
      frame();
    }
    ASSERT_GT(wins(), winsBefore) << "not won in " << kLevelFrames << " frames";
    if (level == kLastLevel) break;
    frames(kPopupFrames);
    touch(610, 508);  // the popup's Next button
    const int waited = runUntil([&] { return pm()->levels && pm()->levels->level == level + 1; }, 300);
    ASSERT_GT(waited, 0) << "Next did not lead to the next level";
    srand48(1);  // each level's solution was found from a fresh start with seed 1
  }
  frames(kPopupFrames);
}

}  // namespace
