/*
 * Checks that the sound and music buttons, the engine volumes and the stored keys agree. The
 * stored values run opposite to the volumes: 1 means off and goes with volume 0, while 0 means on
 * and goes with volume 1. Each switch has an on item and an off item with one of the two visible,
 * and a tap on the visible one changes all three places at once. The last test covers the layout
 * and fade used in the pause row.
 */
#include "menus/sounds_control_menu.h"

#include <gtest/gtest.h>

#include "engine/menu.h"
#include "engine/sound_engine.h"
#include "popup_fixture.h"
#include "ui/scale_manager.h"

namespace {

class SoundsControlMenuTest : public PopupTest {
 protected:
  // Volumes live in the shared sound engine and outlast the test, so they go back to full here
  // before the base class withdraws the rest.
  void TearDown() override {
    engine::SoundEngine::sharedSoundEngine()->setEffectsVolume(1);
    engine::SoundEngine::sharedSoundEngine()->setBackgroundMusicVolume(1);
    PopupTest::TearDown();
  }
  static engine::SoundEngine* engineSound() { return engine::SoundEngine::sharedSoundEngine(); }
};

TEST_F(SoundsControlMenuTest, TheButtonsShowTheStoredSwitches) {
  struct Case {
    int effectKey, musicKey;
  };
  // The four combinations show that neither switch affects the other's buttons.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.effectKey << c.musicKey);
    // Both keys are written before create(), since the menu has to come up already showing them.
    settings()->setValue(SoundsControlMenu::kEffectKey, c.effectKey);
    settings()->setValue(SoundsControlMenu::kMusicKey, c.musicKey);
    SoundsControlMenu* menu = SoundsControlMenu::create();
    // Stops here if the items were not built, as the checks below dereference them.
    ASSERT_NE(menu->soundOnItem(), nullptr);
    EXPECT_EQ(menu->soundOnItem()->isVisible(), c.effectKey != 1);
    EXPECT_EQ(menu->soundOffItem()->isVisible(), c.effectKey == 1);
    EXPECT_EQ(menu->musicOnItem()->isVisible(), c.musicKey != 1);
    EXPECT_EQ(menu->musicOffItem()->isVisible(), c.musicKey == 1);
    EXPECT_FLOAT_EQ(menu->soundOffItem()->getPosition().x, 0);
    EXPECT_FLOAT_EQ(menu->musicOffItem()->getPosition().x,
                    SoundsControlMenu::kMusicOffset * ScaleManager::relativeScale(RELATIVE_TO_WIDTH));
  }
}

TEST_F(SoundsControlMenuTest, TappingFlipsTheVolumeTheVisibleButtonAndTheStoredKey) {
  SoundsControlMenu* menu = SoundsControlMenu::create();
  scene->addChild(menu);
  struct Step {
    bool music;
    float volume;
    int stored;
  };
  // Sound and music are switched in turn, so a tap that touched the wrong one would show up. The
  // last step turns music off again, proving that the switch still works after a full off and on
  // cycle.
  const Step steps[] = {{false, 0, 1}, {true, 0, 1}, {false, 1, 0}, {true, 1, 0}, {true, 0, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.music ? "music " : "sound ") << s.volume);
    engine::MenuItem* on = s.music ? menu->musicOnItem() : menu->soundOnItem();
    engine::MenuItem* off = s.music ? menu->musicOffItem() : menu->soundOffItem();
    (on->isVisible() ? on : off)->activate();  // the visible one is the one the player can press
    const float volume =
        s.music ? engineSound()->getBackgroundMusicVolume() : engineSound()->getEffectsVolume();
    EXPECT_FLOAT_EQ(volume, s.volume);
    EXPECT_EQ(on->isVisible(), s.volume != 0);
    EXPECT_EQ(off->isVisible(), s.volume == 0);
    // Reads the store directly, with the keys spelled out as saved. The fallback of -1 matches
    // neither state, so a key that was never written fails the check.
    EXPECT_EQ(store.getInt(s.music ? "musicVoulme" : "effectVoulme", -1), s.stored);
  }
}

TEST_F(SoundsControlMenuTest, ThePauseRowMovesTheMusicButtonsAndFadesAllIn) {
  SoundsControlMenu* menu = SoundsControlMenu::create();
  scene->addChild(menu);
  menu->fixPositionInMenu();
  // The pause row uses its own offset in place of kMusicOffset, and both music items must move, or
  // the button would jump when tapped.
  EXPECT_FLOAT_EQ(menu->musicOnItem()->getPosition().x, 90 * ScaleManager::resolutionScale());
  EXPECT_FLOAT_EQ(menu->musicOffItem()->getPosition().x, 90 * ScaleManager::resolutionScale());
  menu->fadeIn();
  EXPECT_EQ(menu->soundOnItem()->getOpacity(), 0);
  // After 0.55 seconds the sound button is opaque and the music button still partly faded; the
  // further 0.2 seconds below completes it.
  run(0.25f + 0.3f);
  EXPECT_EQ(menu->soundOnItem()->getOpacity(), 255);
  EXPECT_LT(menu->musicOnItem()->getOpacity(), 255) << "the music buttons start later";
  run(0.2f);
  EXPECT_EQ(menu->musicOnItem()->getOpacity(), 255);
}

}  // namespace
