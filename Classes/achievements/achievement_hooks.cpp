/*
 * Forwards each achievement report it overrides to the manager's method of the same name,
 * arguments unchanged, and keeps no state of its own. Reports reach it once installForGame has
 * handed the instance to GameHooks.
 */
#include "achievements/achievement_hooks.h"

#include "achievements/achievement_manager.h"

namespace {
AchievementManager* manager() { return AchievementManager::sharedAchievementManager(); }
}  // namespace

void AchievementHooks::installForGame() {
  // The static is built on the first call and lasts until the program ends, so the installed
  // pointer stays valid and a repeated call installs the same object.
  static AchievementHooks hooks;
  GameHooks::install(&hooks);
}

void AchievementHooks::handleExplosion() { manager()->handleExplosion(); }
void AchievementHooks::handleWeapon(int kind) { manager()->handleWeapon(kind); }
void AchievementHooks::handleDestroyed(GameObject* object) { manager()->handleDestroyed(object); }
void AchievementHooks::handleScore(int totalScore) { manager()->handleScore(totalScore); }
void AchievementHooks::handleStars(int totalStars) { manager()->handleStars(totalStars); }
void AchievementHooks::handleSpendCoins(int amount) { manager()->handleSpendCoins(amount); }
void AchievementHooks::handleWoods() { manager()->handleWoods(); }
void AchievementHooks::handleCollectCoins() { manager()->handleCollectCoins(); }
void AchievementHooks::handleLevels(int level) { manager()->handleLevels(level); }
void AchievementHooks::handleTaps(int taps) { manager()->handleTaps(taps); }
void AchievementHooks::handleBestScore() { manager()->handleBestScore(); }
void AchievementHooks::handleComics() { manager()->handleComics(); }
