#pragma once
/// @file
/// AppScreens: the game layer's surroundings that stand above the game in the library graph (the
/// level selection of menus/), installed by the start-up.

#include "game/game_screens.h"

/// The game's screens with the level selection of the menus.
class AppScreens : public GameScreens {
 public:
  /// Installs the one instance for the rest of the process.
  static void installForGame();

  /// The level selection, reopened on the egg page of the level just left.
  engine::Scene* createSelectLevelScene(int chapter) override;
};
