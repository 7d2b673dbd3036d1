// The level-end popup's comics announcement: its text keeps to the strip between the stars (once
// they have moved aside) and the cover, in the running language; and the fitting it relies on
// brings the announcement of all seven tables, in their own fonts, into the room it is given.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/ptr.h"
#include "game/end_level_popup.h"
#include "game/score_manager.h"
#include "level/levels.h"
#include "physics/physic_manager.h"
#include "popup_fixture.h"
#include "ui/label_fit.h"
#include "ui/localized_string.h"

namespace {

// Edges in world coordinates with y pointing up, so bottom is the smaller value.
struct Box {
  float left, bottom, right, top;
};

// Takes all four corners through the node's transform, so scaling, flipping or rotation by any
// parent still gives the enclosing upright box. The sides start inside out, and the first corner
// replaces them all.
Box worldBox(const engine::Node* node) {
  const engine::Size s = node->getContentSize();
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0}, engine::Vec2{0, s.height},
                              engine::Vec2{s.width, s.height}}) {
    const engine::Vec2 w = node->convertToWorldSpace(corner);
    b = {std::min(b.left, w.x), std::min(b.bottom, w.y), std::max(b.right, w.x), std::max(b.top, w.y)};
  }
  return b;
}

// Searches depth first and returns the first match, or null. Line breaks are read as spaces
// because the fitting may have split the text: "NEW COMICS\nUNLOCKED" still matches "NEW COMICS
// UNLOCKED".
engine::Label* findLabel(engine::Node* node, const std::string& oneLine) {
  if (auto* label = dynamic_cast<engine::Label*>(node)) {
    std::string text = label->getString();
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text == oneLine) return label;
  }
  for (engine::Node* child : node->getChildren()) {
    if (engine::Label* found = findLabel(child, oneLine)) return found;
  }
  return nullptr;
}

// False as well when the variable is unset. One cover and one sheet stand for the whole set.
bool haveAssets() {
  const char* assets = std::getenv("VANTORRA_ASSETS");
  return assets && std::filesystem::exists(std::string(assets) + "/bookshelf-book-01.png") &&
         std::filesystem::exists(std::string(assets) + "/levelcomplete.plist");
}

class ComicAnnouncementTest : public PopupTest {
 protected:
  // Both managers are shared by the whole process, so the level and score set here are cleared
  // before the next test.
  void TearDown() override {
    PhysicManager::sharedPhysicManager()->levels = nullptr;
    ScoreManager::sharedScoreManager()->setScore(0);
    PopupTest::TearDown();
  }
};

TEST_F(ComicAnnouncementTest, TheTextStandsOnTheStripBetweenTheStarsAndTheCover) {
  if (!haveAssets()) GTEST_SKIP() << "needs the compiled sheets and covers";
  struct Case {
    const char* name;
    int score;  // 2 taps: +1000
  };
  // With the 1000 for taps, 100 becomes 1100, below the 3000 for two stars, and 4500 becomes 5500,
  // above the 5000 for three. The text is thus checked beside both the fewest and the most stars.
  const Case cases[] = {{"one star", 100}, {"three stars", 4500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty store, so nothing written during the previous popup carries
    // over.
    store = MemoryIntStore();
    for (int level = 101; level <= 112; ++level)
      settings()->setValue("level" + std::to_string(level) + "star", 3);
    // Twelve levels of three stars would make 36, and lowering one to two gives 35. Level 7 is not
    // among them, so even a one-star win reaches 36.
    settings()->setValue("level112star", 2);  // 35 stars: this win unlocks comic 1
    engine::Ptr<Levels> record = Levels::create();
    record->release();
    record->level = 7;
    record->star2 = 3000;
    record->star3 = 5000;
    PhysicManager::sharedPhysicManager()->levels = record;
    PhysicManager::sharedPhysicManager()->tapsCount = 2;
    ScoreManager::sharedScoreManager()->setScore(c.score);
    // Creation takes no arguments, so the level, taps and score have to be in the managers before
    // this call.
    EndLevelPopup* popup = EndLevelPopup::create();
    scene->addChild(popup, 109);
    ASSERT_EQ(popup->comic(), 1);
    run(2.5f);  // the strip has slid in and the stars aside

    engine::Label* text = findLabel(popup->container(), LocalizedString("NEW COMICS UNLOCKED"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(popup->comicsMenu(), nullptr);
    ASSERT_FALSE(popup->comicsMenu()->getChildren().empty());
    const Box label = worldBox(text);
    const Box strip = worldBox(text->getParent());
    const Box cover = worldBox(popup->comicsMenu()->getChildren()[0]);
    // Stars may overlap or differ in size, so the rightmost edge of them all is the limit the text
    // must clear.
    float starsRight = -1e9f;
    for (engine::Node* star : popup->starsHolder()->getChildren())
      starsRight = std::max(starsRight, worldBox(star).right);
    EXPECT_GT(label.left, starsRight);
    EXPECT_LT(label.right, cover.left);
    EXPECT_GT(label.bottom, strip.bottom);
    EXPECT_LT(label.top, strip.top);
    // Leaves the scene without a popup before the next case adds its own.
    popup->removeFromParentAndCleanup(true);
  }
}

TEST(ComicAnnouncementFit, EveryLanguageFitsTheRoomInItsOwnFont) {
  const char* assets = std::getenv("VANTORRA_ASSETS");
  const char* source = VANTORRA_SOURCE_DIR;
  if (!assets || !std::filesystem::exists(std::string(assets) + "/shark44white.fnt")) {
    GTEST_SKIP() << "needs the compiled fonts";
  }
  // The room the popup gives the text at its native size, and a narrower one that forces two lines.
  const float rooms[][2] = {{264, 70}, {180, 70}};
  for (const char* language : {"en", "fr", "it", "de", "es", "ru", "pt"}) {
    SCOPED_TRACE(language);
    std::ifstream in(std::string(source) + "/assets/strings/Localizable_" + language + ".strings");
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::map<std::string, std::string, std::less<>> table;
    ASSERT_GT(LocalizedStringTable::parse(bytes.str(), table), 0u);
    // Indexing adds an empty string for a missing key, so the check below also catches a language
    // that lacks this text.
    const std::string text = table["NEW COMICS UNLOCKED"];
    ASSERT_FALSE(text.empty());
    const std::string font =
        std::string(assets) + (std::string(language) == "ru" ? "/rus44white.fnt" : "/shark44white.fnt");
    for (const auto& room : rooms) {
      // Fitting changes the label's scale and may change its text, so each room gets a fresh one.
      // The retain and release around it keep the label alive while it is measured.
      engine::Label* label = engine::Label::create(text, font);
      ASSERT_NE(label, nullptr);
      label->retain();
      label->setScale(0.9f);
      fitLabelInBox(label, room[0], room[1]);
      const engine::Size size = label->getContentSize();
      // The content size is unscaled, so it is multiplied by the scale to get the drawn size. The
      // 0.01 allows for float rounding.
      EXPECT_LE(size.width * label->getScaleX(), room[0] + 0.01f) << room[0];
      EXPECT_LE(size.height * label->getScaleY(), room[1] + 0.01f) << room[0];
      // Without a lower bound, a fit that shrank the text to almost nothing would pass the two
      // checks above.
      EXPECT_GT(label->getScaleX(), 0.3f) << "still readable in " << room[0];
      label->release();
    }
  }
}

TEST(ComicAnnouncementFit, ATextIsBrokenOntoTwoLinesOnlyWhenThatReadsLarger) {
  const char* assets = std::getenv("VANTORRA_ASSETS");
  if (!assets || !std::filesystem::exists(std::string(assets) + "/shark44white.fnt")) GTEST_SKIP();
  const std::string font = std::string(assets) + "/shark44white.fnt";
  struct Case {
    const char* name;
    const char* text;
    float width;
    bool twoLines;
  };
  // The rows cover the three outcomes: room to spare, a break that helps, and a text with no space
  // to break at, which can only shrink.
  const Case cases[] = {{"fits as it is", "NEW", 400, false},
                        {"long words on a narrow room", "NEW COMIC UNLOCKED!", 200, true},
                        {"one word cannot be broken", "UNLOCKED!", 60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Label* label = engine::Label::create(c.text, font);
    ASSERT_NE(label, nullptr);
    label->retain();
    fitLabelInBox(label, c.width, 120);
    EXPECT_EQ(label->getString().find('\n') != std::string::npos, c.twoLines) << label->getString();
    // Fitting may shrink a label but not enlarge it: "NEW" in a room 400 wide stays at its own
    // size or below.
    EXPECT_LE(label->getScaleX(), 1.0f);
    label->release();
  }
}

}  // namespace
