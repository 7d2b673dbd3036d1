#pragma once
/// @file
/// AchievementHooks: the game's hooks that hand every achievement report of the rules, the
/// score, the arsenal, the level-end popup and the game layer to the AchievementManager. The
/// other hooks keep their defaults (effects drawn by the game layer's own hooks, sounds to the
/// engine's player).

#include "physics/game_hooks.h"

/// Achievement reports to AchievementManager.
class AchievementHooks : public GameHooks {
 public:
  /// Installs the one process-wide instance as the game's hooks (the game's start-up does this).
  static void installForGame();

  void handleExplosion() override;
  void handleWeapon(int kind) override;
  void handleDestroyed(GameObject* object) override;
  void handleScore(int totalScore) override;
  void handleStars(int totalStars) override;
  void handleSpendCoins(int amount) override;
  void handleWoods() override;
  void handleCollectCoins() override;
  void handleLevels(int level) override;
  void handleTaps(int taps) override;
  void handleBestScore() override;
  void handleComics() override;
};
