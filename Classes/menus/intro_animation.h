#pragma once
/// @file
/// IntroAnimation: the title picture of the main menu. Three chickens stand in front of a blast
/// under a sky with drifting clouds, with the two-part logo above them. The first main menu of a
/// process plays it as a four-second opening (the blast swells out of the dark, the chickens
/// shake and light up, the logo flies in) and then posts "END_INTRO"; later menus show it at once.

#include "engine/sprite.h"

/// The container of the title picture; add it to a full-window layer at (0, 0).
class IntroAnimation : public engine::Sprite {
 public:
  /// Seconds of the opening effects before the logo flies in.
  static float time;
  /// Design x of the picture's centre line.
  static float centerX;
  /// Seconds each half of the logo takes to fly in.
  static constexpr float kLogoTime = 0.4f;
  /// The notification posted when the opening has ended.
  static constexpr const char* kEndNotification = "END_INTRO";
  /// The music of the title.
  static constexpr const char* kMusic = "main.m4a";

  /// An empty picture; showSplash or showAnimation fills it. Autoreleased.
  static IntroAnimation* create();

  /// The finished picture at once.
  void showSplash();
  /// The opening: black, then the blast, the chickens and the logo; "END_INTRO" at about 4.1 s.
  void showAnimation();

  void showExplosion();                ///< the opening's effects, chickens and background
  void createBirds(bool animate);      ///< the three chickens, lit up from black when animated
  void createBG(bool animate);         ///< sky and ground; the ground shakes when animated
  void showClouds();                   ///< the two drifting cloud bands
  void showTitle();                    ///< the logo flies in (at 3.3 s of the opening)
  void endAnimation();                 ///< stops the opening's motion and posts "END_INTRO"
  void playBgMusic();                  ///< starts "main.m4a", looping
  void removeSprite(engine::Node* n);  ///< removes an effect that has played

  engine::Sprite* ground = nullptr;      ///< the ground in front of the blast
  engine::Sprite* blueBird = nullptr;    ///< the blue chicken, in front
  engine::Sprite* redBird = nullptr;     ///< the red chicken, on the left
  engine::Sprite* yellowBird = nullptr;  ///< the yellow chicken, on the right
  engine::Sprite* explosion = nullptr;   ///< the blast behind the chickens

 protected:
  IntroAnimation() = default;

 private:
  engine::Sprite* addFrame(const char* frame, engine::Vec2 at, int z);
  void addCloudBand(bool left);
};
