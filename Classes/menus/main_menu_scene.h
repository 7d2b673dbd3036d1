#pragma once
/// @file
/// MainMenuScene: the title screen. The title picture (animated the first time in a process),
/// then the play and comics buttons and the settings cluster jump up from the bottom edge. Play
/// closes the screen with the iris and opens the level selection; the back key leaves the app.

#include "engine/layer.h"

namespace engine {
class Menu;
class Scene;
class SoundEngine;
}  // namespace engine
class IntroAnimation;
class OptionsMenu;

/// The main menu layer. One lives at a time; getInstance() gives it.
class MainMenuScene : public engine::Layer {
 public:
  /// Tag of the layer in its scene, and of the buttons menu in the layer.
  static constexpr int kTag = 1;
  /// Seconds after which the buttons show when the title is shown at once.
  static constexpr float kButtonsDelay = 0.5f;
  /// Design height the buttons jump up by, and the jump's height and time.
  static constexpr float kButtonsRise = 60;
  static constexpr float kJumpHeight = 50;
  static constexpr float kJumpTime = 0.4f;

  /// A scene holding a new main menu. With `withTransition` it opens with the iris (coming back
  /// from the level selection). Autoreleased.
  static engine::Scene* scene(bool withTransition);
  /// The live main menu, or null.
  static MainMenuScene* getInstance();
  /// The level selection, where play leads once the iris has closed: the installed level
  /// selection, or straight into the first level not yet won while there is none.
  static void openLevelSelection();
  /// Sets the effects and music volumes from the stored switches ("effectVoulme", "musicVoulme":
  /// 1 off, 0 on). Called before the first sound of a run and whenever a main menu is built.
  static void applyStoredVolumes();

  /// Shows the buttons and the settings cluster with a hop up from the bottom edge.
  void showButtons();
  /// "END_INTRO": the opening has ended, the buttons come.
  void closeIntro(engine::Ref* sender);
  /// Closes the iris and leaves for the level selection; the buttons take no more touches.
  void playButtonTapped(engine::Ref* item);
  /// The comics shelf, returning to "main.m4a" when it closes.
  void comicsTapped(engine::Ref* item);
  /// "HOLE_TRANSITION_COMPLETE" after play: the level selection replaces this scene.
  void onTransitionComplete(engine::Ref* sender);
  /// Leaves the app through the host, unless a popup is open over the menu or play was pressed.
  void onBackKey() override;

  IntroAnimation* introAnimation() const { return introAnimation_; }  ///< the title picture
  engine::Menu* buttonsMenu() const { return buttonsMenu_; }          ///< play and comics
  OptionsMenu* optionsMenu() const { return optionsMenu_; }           ///< the settings cluster

 protected:
  MainMenuScene() = default;
  ~MainMenuScene() override;
  bool init() override;

 private:
  IntroAnimation* introAnimation_ = nullptr;  // children of this layer
  engine::Menu* buttonsMenu_ = nullptr;
  OptionsMenu* optionsMenu_ = nullptr;
  engine::SoundEngine* soundEngine_ = nullptr;
  bool leaving_ = false;
};
