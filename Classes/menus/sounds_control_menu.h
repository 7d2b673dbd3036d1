#pragma once
/// @file
/// SoundsControlMenu: the two switches, sound effects and music. Each switch is a pair of buttons
/// of which exactly one shows: the one of the current state; tapping it flips the volume between
/// 1 and 0 and stores the choice ("effectVoulme" / "musicVoulme": 1 off, 0 on) at once.

#include "engine/layer.h"
#include "engine/menu.h"

/// The sound and music switches (used by the options cluster and the pause screen).
class SoundsControlMenu : public engine::Layer {
 public:
  /// Stored switch of the effects: 1 off, 0 on.
  static constexpr const char* kEffectKey = "effectVoulme";
  /// Stored switch of the music: 1 off, 0 on.
  static constexpr const char* kMusicKey = "musicVoulme";
  /// Design distance of the music switch from the sound switch.
  static constexpr float kMusicOffset = 90.0f;

  /// Builds the four buttons showing the stored switches. Autoreleased.
  static SoundsControlMenu* create();

  /// Flips the effects volume and stores it.
  void soundOnOffTapped(engine::Ref* item);
  /// Flips the music volume and stores it.
  void musicOnOffTapped(engine::Ref* item);
  /// Moves both music buttons to 90 x the resolution scale (the pause screen's row).
  void fixPositionInMenu();
  /// Fades the sound buttons in after 0.2 s and the music buttons after 0.3 s.
  void fadeIn();

  engine::MenuItem* soundOnItem() const { return soundOn_; }    ///< shown while effects play
  engine::MenuItem* soundOffItem() const { return soundOff_; }  ///< shown while effects are off
  engine::MenuItem* musicOnItem() const { return musicOn_; }    ///< shown while music plays
  engine::MenuItem* musicOffItem() const { return musicOff_; }  ///< shown while music is off

 protected:
  SoundsControlMenu() = default;
  bool init() override;

 private:
  engine::MenuItem* makeItem(const char* name, engine::SEL_MenuHandler handler, float x, bool visible);
  // Children of the menu, which lives as long as this layer.
  engine::MenuItem* soundOn_ = nullptr;
  engine::MenuItem* soundOff_ = nullptr;
  engine::MenuItem* musicOn_ = nullptr;
  engine::MenuItem* musicOff_ = nullptr;
};
