#pragma once
/// @file
/// BackgroundView: the themed landscape behind a level or a menu: the sky and two rows of hills,
/// and during play a pulsing sun with drifting clouds ("basic") or falling snow ("snow").
/// The caller places the view at the window's centre; every position here is relative to it.

#include <array>
#include <initializer_list>
#include <string>

#include "engine/layer.h"
#include "engine/particle_system.h"

/// The landscape of a theme.
class BackgroundView : public engine::Layer {
 public:
  /// An empty view (autoreleased); initInGame or initInMenu fills it.
  static BackgroundView* create();

  /// Play mode: the current level's theme, the sun placed by the level number mod 10.
  void initInGame();
  /// Menu mode for a 0-based chapter: that chapter's theme, no sun.
  void initInMenu(int chapter);
  /// Sky and hills, and in play mode the sun.
  void createBG(const char* theme, int sunIndex);
  /// The sun and its extras (halo, clouds, snow) for the theme.
  void createSun(const char* theme, int sunIndex);
  /// Follows the current level: its stretch of hills, and the sun at the level's place or at the
  /// nearest place no level item covers.
  void placeSun();

  engine::Node* sun = nullptr;             ///< the sun, in play mode
  engine::Node* sunHalo = nullptr;         ///< the second sun ("basic" and "snow")
  engine::ParticleSystem* snow = nullptr;  ///< the snowfall ("snow", play mode)
  bool inGame = false;                     ///< play mode
  std::string theme;                       ///< the theme shown
  int sunIndex = 0;                        ///< the sun's place, 0 (right) to 9 (left)
  int variant = 0;                         ///< the level whose stretch of hills and clouds is shown

 protected:
  BackgroundView() = default;

 private:
  void slideHills();
  /// Stretches these strips down to the window's bottom edge where they end above it.
  static void reachWindowBottom(std::initializer_list<engine::Node*> strips);
  std::array<engine::Node*, 4> hills_{};  ///< far, far, near, near hill strips (children)
  std::array<float, 4> hillsHomeX_{};     ///< their places before the level's slide
};
