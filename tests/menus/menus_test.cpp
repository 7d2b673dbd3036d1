// The main menu, its title picture, the iris, the settings cluster and the credits, built in
// the director with an in-memory store and the recording sound backend.

#include <gtest/gtest.h>

#include <string>

#include "../popups/popup_fixture.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "game/game_screens.h"
#include "menus/credits_scene.h"
#include "menus/hole_transition.h"
#include "menus/intro_animation.h"
#include "menus/main_menu_scene.h"
#include "menus/options_menu.h"
#include "menus/select_level_scene.h"
#include "menus/sounds_control_menu.h"

namespace {

// Counts a notification while it lives.
struct Counter {
  // The object's own address is the observer key and the callback captures it, so a Counter must
  // stay where it was made and not be copied. The name is kept as a bare pointer, which is enough
  // for the constants the tests pass.
  explicit Counter(const char* name) : name_(name) {
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, std::function<void(engine::Ref*)>([this](engine::Ref*) { ++count; }), name_);
  }
  // Takes off the same pair of address and name that was registered; otherwise a later post would
  // call into a Counter that has left its test.
  ~Counter() { engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, name_); }
  const char* name_;
  int count = 0;
};

class MenusTest : public PopupTest {
 protected:
  // Swaps in a new menu scene and steps one frame before asking for the instance, so timings in
  // the tests start one frame after the swap. With `withTransition` the menu arrives with an
  // opening iris among its children.
  MainMenuScene* openMenu(bool withTransition) {
    engine::Director::sharedDirector()->replaceScene(MainMenuScene::scene(withTransition));
    run(kFrame);
    return MainMenuScene::getInstance();
  }
};

// The `introPending` flag chooses the path: the first menu finds it set, clears it while being
// built and plays the opening, so the second one takes the static title.
TEST_F(MenusTest, TheOpeningPlaysOnceAProcessAndLaterMenusShowTheTitleAtOnce) {
  settings()->introPending = true;
  // Counting starts before the menu exists, so no post can be missed.
  Counter endIntro(IntroAnimation::kEndNotification);
  MainMenuScene* first = openMenu(false);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(settings()->introPending);
  run(4.0f);  // the logo is still flying in
  EXPECT_EQ(endIntro.count, 0);
  EXPECT_FALSE(first->buttonsMenu()->isVisible());
  // Together with the run above this brackets the end of the opening: still running at about 4.0
  // s, over by about 4.2 s.
  run(0.2f);
  EXPECT_EQ(endIntro.count, 1);
  EXPECT_TRUE(first->buttonsMenu()->isVisible());
  EXPECT_TRUE(first->optionsMenu()->isVisible());
  EXPECT_EQ(musicStarted(), std::vector<std::string>{"main.m4a"});

  MainMenuScene* again = openMenu(false);
  ASSERT_NE(again, first);
  // The static title has its own shorter delay: the buttons are hidden at 0.45 s and there by 0.55
  // s.
  run(0.45f);
  EXPECT_FALSE(again->buttonsMenu()->isVisible());
  run(0.1f);
  EXPECT_TRUE(again->buttonsMenu()->isVisible());
  // Longer than a whole opening, so a second one would have posted its end by now.
  run(5.0f);
  EXPECT_EQ(endIntro.count, 1);  // no second opening
  // One start of the title music for each of the two menus.
  EXPECT_EQ(musicStarted().size(), 2u);
  // The buttons end their hop 60 design units above the bottom edge.
  EXPECT_NEAR(again->buttonsMenu()->getPositionY(), 320 + 60, 0.5f);
}

// The stored switches mean "off": 1 gives volume 0 and 0 gives volume 1. The four cases cover both
// switches in all combinations, so neither can drive the other's volume.
TEST_F(MenusTest, StoredSwitchesSetTheVolumesWhenTheMenuIsBuilt) {
  struct Case {
    int effects, music;
    float effectsVolume, musicVolume;
  };
  for (const Case& c : {Case{0, 0, 1, 1}, Case{1, 0, 0, 1}, Case{0, 1, 1, 0}, Case{1, 1, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.effects) + "/" + std::to_string(c.music));
    // Written before the menu is opened, since building it is what applies them.
    store.setInt(SoundsControlMenu::kEffectKey, c.effects);
    store.setInt(SoundsControlMenu::kMusicKey, c.music);
    openMenu(false);
    engine::SoundEngine* engine = engine::SoundEngine::sharedSoundEngine();
    EXPECT_EQ(engine->getEffectsVolume(), c.effectsVolume);
    EXPECT_EQ(engine->getBackgroundMusicVolume(), c.musicVolume);
  }
}

TEST_F(MenusTest, PlayClosesTheIrisOnceThenOpensTheLevelSelection) {
  settings()->introPending = false;
  MainMenuScene* menu = openMenu(false);
  run(1.0f);
  Counter closed(HoleTransition::kCompleteNotification);
  menu->playButtonTapped(nullptr);
  menu->playButtonTapped(nullptr);  // a second press changes nothing
  EXPECT_FALSE(menu->buttonsMenu()->isEnabled());
  EXPECT_EQ(childrenOf<HoleTransition>(menu).size(), 1u);
  // The iris takes half a second: not shut at 0.45 s, shut by 0.55 s, and the doubled press must
  // still give one notification.
  run(0.45f);
  EXPECT_EQ(closed.count, 0);
  run(0.1f);
  EXPECT_EQ(closed.count, 1);
  // The scene changes after the notification, so a few frames pass before the running scene is
  // read.
  run(2 * kFrame);
  engine::Scene* now = engine::Director::sharedDirector()->getRunningScene();
  ASSERT_FALSE(now->getChildren().empty());
  // The level selection opens on its chapter strip, with no chapter's eggs shown.
  auto* selection = dynamic_cast<SelectLevelScene*>(now->getChildren().front());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->levelPage(), nullptr);
  EXPECT_TRUE(selection->animated);
  EXPECT_EQ(MainMenuScene::getInstance(), nullptr);  // the old menu is gone with its scene
}

// Coming back, the iris is there from the start and opens by itself; 0.6 s outlasts its half
// second, after which the menu must hold none.
TEST_F(MenusTest, ComingBackOpensTheIrisWhichThenRemovesItself) {
  settings()->introPending = false;
  MainMenuScene* menu = openMenu(true);
  ASSERT_EQ(childrenOf<HoleTransition>(menu).size(), 1u);
  run(0.6f);
  EXPECT_TRUE(childrenOf<HoleTransition>(menu).empty());
}

// Joins the boxes of the iris's pieces and checks that the outer edges reach or pass those of the
// 960 x 640 window.
TEST_F(MenusTest, ClosingIrisSheetsCoverTheWindowWhenTheHoleIsShut) {
  HoleTransition* iris = HoleTransition::create();
  scene->addChild(iris);
  iris->runIn();
  run(0.6f);
  // The limits start inside out, so the first box with a width replaces all four.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (engine::Node* piece : iris->getChildren()) {
    const engine::Rect box = piece->getBoundingBox();
    if (box.size.width <= 0) continue;  // the shut hole
    left = std::min(left, box.origin.x);
    right = std::max(right, box.origin.x + box.size.width);
    bottom = std::min(bottom, box.origin.y);
    top = std::max(top, box.origin.y + box.size.height);
  }
  EXPECT_LE(left, 0);
  EXPECT_GE(right, 960);
  EXPECT_LE(bottom, 0);
  EXPECT_GE(top, 640);
}

// Positions scale by each axis's own ratio: 800/960 = 0.8333 across and 480/640 = 0.75 up. The red
// bird's 216.7 is 260 x 0.8333 and its 195 is 260 x 0.75. The bird's size takes the larger ratio,
// 0.8333, for both axes.
TEST_F(MenusTest, StaticTitleOnASmallWindowKeepsTheDesignLayout) {
  // Set before the title is built and laid out, so that the small window is the one it measures.
  engine::Director::sharedDirector()->setWinSizeInPixels({800, 480});
  IntroAnimation* title = IntroAnimation::create();
  scene->addChild(title);
  title->showSplash();
  EXPECT_NEAR(title->redBird->getPositionX(), 216.7f, 0.05f);
  EXPECT_NEAR(title->redBird->getPositionY(), 195.0f, 0.05f);
  EXPECT_NEAR(title->yellowBird->getPositionX(), 583.3f, 0.05f);
  EXPECT_NEAR(title->blueBird->getPositionX(), 400.0f, 0.05f);
  EXPECT_NEAR(title->blueBird->getPositionY(), 165.0f, 0.05f);
  EXPECT_NEAR(title->blueBird->getScale(), 0.8333f, 0.0005f);
}

// One handler both opens and folds the cluster. While it is open the tab stands in for the
// settings button, so exactly one of the two shows at a time.
TEST_F(MenusTest, SettingsButtonFoldsAndUnfoldsTheCluster) {
  OptionsMenu* options = OptionsMenu::create();
  scene->addChild(options);
  ASSERT_NE(options->leaderboardButton(), nullptr);
  EXPECT_FALSE(options->isOpen());
  EXPECT_FALSE(options->buttonsMenu()->isVisible());
  options->menuButtonTapped(nullptr);
  EXPECT_TRUE(options->isOpen());
  EXPECT_TRUE(options->buttonsMenu()->isVisible());
  EXPECT_TRUE(options->soundsMenu()->isVisible());
  EXPECT_TRUE(options->settingsTab()->isVisible());
  EXPECT_FALSE(options->settingsButton()->isVisible());
  // The middle of the 960 x 640 window, where the buttons' menu rests once its entrance is over.
  const engine::Vec2 home{480, 320};
  run(0.1f);
  // Folded and opened again while the first entrance is under way: the buttons still come home.
  options->menuButtonTapped(nullptr);
  EXPECT_FALSE(options->isOpen());
  EXPECT_TRUE(options->settingsButton()->isVisible());
  EXPECT_FALSE(options->settingsTab()->isVisible());
  EXPECT_FALSE(options->soundsMenu()->isVisible());
  options->menuButtonTapped(nullptr);
  // Long enough for the second entrance to finish; an offset left by the interrupted first one
  // would show in the position.
  run(0.5f);
  EXPECT_NEAR(options->buttonsMenu()->getPositionX(), home.x, 0.01f);
  EXPECT_NEAR(options->buttonsMenu()->getPositionY(), home.y, 0.01f);
  // The leaderboard button exists but stays hidden even with the cluster open.
  EXPECT_FALSE(options->leaderboardButton()->isVisible());
}

// The menu reports on both presses and leaves it to the handler to count a repeat or not, hence 2
// here.
TEST_F(MenusTest, SocialButtonsOpenTheMakersPagesAndReportTheSupporter) {
  int reported = 0;
  OptionsMenu::setSupporterHandler([&] { ++reported; });
  OptionsMenu* options = OptionsMenu::create();
  scene->addChild(options);
  options->facebookTapped(nullptr);
  options->twitterTapped(nullptr);
  ASSERT_EQ(host.links.size(), 2u);
  // `rfind` from position 0 matches at the very start or not at all, so this is a prefix test.
  EXPECT_EQ(host.links[0].rfind("https://", 0), 0u);
  EXPECT_EQ(host.links[1].rfind("https://", 0), 0u);
  EXPECT_NE(host.links[0], host.links[1]);
  EXPECT_EQ(reported, 2);
  // The handler is shared by all option menus and refers to a local counter, so it is taken off
  // before the test returns.
  OptionsMenu::setSupporterHandler({});
  // Without an achievements popup the button opens nothing and leaves the menus on.
  options->gamecenterTapped(nullptr);
  EXPECT_TRUE(options->buttonsMenu()->isEnabled());
}

TEST_F(MenusTest, InfoOpensTheCreditsOverTheMenuAndBackClosesThem) {
  settings()->introPending = false;
  MainMenuScene* menu = openMenu(false);
  run(1.0f);
  menu->optionsMenu()->infoTapped(nullptr);
  ASSERT_EQ(childrenOf<CreditsScene>(menu).size(), 1u);
  EXPECT_FALSE(menu->buttonsMenu()->isEnabled());  // nothing beneath can be pressed
  CreditsScene* credits = childrenOf<CreditsScene>(menu).front();
  engine::Label* text = credits->creditsLabel();
  // Read before any frame has run, so the distances below are measured from the start of the
  // scroll.
  const engine::Vec2 start = text->getPosition();
  const float panelHeight = credits->panel()->getContentSize().height;
  // The first line starts at the band's lower edge and is in view within a second.
  EXPECT_NEAR(start.y + text->getContentSize().height / 2, 0.05f * panelHeight, 0.5f);
  run(1.0f);
  // After one second the distance travelled equals the speed; the tolerance allows for whole
  // frames.
  EXPECT_NEAR(text->getPositionY() - start.y, CreditsScene::kScrollSpeed, 1.5f);
  // Brings the elapsed time to 0.1 s short of a full pass. The 0.2 s that follow end 0.1 s into
  // the next pass, hence the expected travel of a tenth of the speed.
  run(credits->scrollTime() - 1.0f - 0.1f);  // just before the last line leaves at the top
  EXPECT_GT(text->getPositionY() - text->getContentSize().height / 2, 0.9f * panelHeight);
  run(0.2f);  // then again from the bottom
  EXPECT_NEAR(text->getPositionY() - start.y, CreditsScene::kScrollSpeed * 0.1f, 2.0f);
  // Closing also gives the menu beneath its buttons back, undoing what opening the credits
  // switched off.
  credits->backButtonTapped(nullptr);
  EXPECT_TRUE(childrenOf<CreditsScene>(menu).empty());
  EXPECT_TRUE(menu->buttonsMenu()->isEnabled());
}

// The format is treated as text to be searched, not handed on as it is. The first accepted float
// conversion takes the number and `%%` becomes `%`, so "100%% %.2f" gives "100% 1.00". A second
// conversion, other kinds and a precision of 9 stay as written, and null gives an empty text.
TEST(CreditsVersion, OnlyOneFloatConversionIsFilledIn) {
  struct Case {
    const char* format;
    std::string text;
  };
  const Case cases[] = {
      {"Version %.1f", "Version 1.0"},
      {"Версия %.1f", "Версия 1.0"},
      {"v%f", "v1.000000"},
      {"100%% %.2f", "100% 1.00"},
      {"%s %n %d", "%s %n %d"},
      {"%.9f", "%.9f"},
      {"%.1f %.1f", "1.0 %.1f"},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    // A null format is named by hand in the message, because a null C string must not be streamed.
    EXPECT_EQ(CreditsScene::versionText(c.format, 1.0), c.text) << (c.format ? c.format : "null");
  }
}

}  // namespace
