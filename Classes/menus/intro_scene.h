#pragma once
/// @file
/// IntroScene: the splash that opens the game. The maker's picture fades in on black over a
/// second; then the player's settings are loaded and the main menu follows through a fade.

#include "engine/layer.h"

namespace engine {
class Scene;
}

/// The splash layer.
class IntroScene : public engine::Layer {
 public:
  /// Seconds the splash picture takes to fade in.
  static constexpr float kFadeIn = 1.0f;
  /// Seconds of the fade through black to the main menu.
  static constexpr float kFadeToMenu = 2.0f;

  /// A scene with a new splash; the launch runs it first. Autoreleased.
  static engine::Scene* scene();
  /// Loads the settings (the first-run gift included), then fades to the main menu. Once.
  void preloadAll();

 protected:
  IntroScene() = default;
  bool init() override;

 private:
  bool loaded_ = false;
};
