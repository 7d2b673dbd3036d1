#pragma once
/// @file
/// GameHooks: the calls the rules make into screens and services that are not part of the rules
/// themselves: the effect animations (SpriteManager), the achievements (AchievementManager), the
/// in-game menu's waiting dots, and the sound effects. Their owners install an implementation;
/// until then every call does nothing, except the sound effects, which go to the engine's player.

#include <string_view>

#include "engine/math.h"

namespace engine {
class Node;
}  // namespace engine
class GameObject;

/// Receiver of the rules' requests. Every default does nothing, except playEffect.
class GameHooks {
 public:
  virtual ~GameHooks() = default;

  /// The installed hooks (a do-nothing set until one is installed). Never null.
  static GameHooks& get();
  /// Installs `hooks` (not owned; pass nullptr to go back to the defaults).
  static void install(GameHooks* hooks);

  // Effects, drawn in `container` (the object's layer), at `at` in that layer's space.
  virtual void showEggExplosion(engine::Node* /*container*/, engine::Vec2 /*at*/) {}    ///< egg shell burst
  virtual void showPentaExplosion(engine::Node* /*container*/, engine::Vec2 /*at*/) {}  ///< pentagon shards
  virtual void showSextaExplosion(engine::Node* /*container*/, engine::Vec2 /*at*/) {}  ///< hexagon shards
  virtual void showGlassExplosion(engine::Node* /*container*/, engine::Node* /*piece*/) {
  }  ///< glass shards over the piece
  virtual void showBombExplosion(engine::Node* /*container*/, engine::Vec2 /*at*/) {}  ///< TNT or bomb blast
  /// Loads a sprite sheet ("weapon-explosion", "title", ...) before a weapon is made.
  virtual void loadSpriteSheet(std::string_view /*name*/) {}

  // Achievements.
  virtual void handleExplosion() {}                        ///< something exploded
  virtual void handleWeapon(int /*kind*/) {}               ///< a weapon of this kind was launched
  virtual void handleDestroyed(GameObject* /*object*/) {}  ///< an object scored its points
  virtual void handleScore(int /*totalScore*/) {}          ///< the best scores' total grew
  virtual void handleStars(int /*totalStars*/) {}          ///< total stars after a save
  virtual void handleSpendCoins(int /*amount*/) {}         ///< coins were spent
  virtual void handleWoods() {}                            ///< a wooden block was cut by a tap
  virtual void handleCollectCoins() {}                     ///< a coin was collected by a tap
  virtual void handleLevels(int /*level*/) {}              ///< a chapter's last level was finished
  virtual void handleTaps(int /*taps*/) {}                 ///< a level was won with this many taps
  virtual void handleBestScore() {}                        ///< a level's stored best score was beaten
  virtual void handleComics() {}                           ///< a comic was opened on the bookshelf

  // In-game menu.
  virtual void showWaiting() {}  ///< judging started: show the waiting dots
  virtual void hideWaiting() {}  ///< judging ended

  /// Plays a sound effect by file name ("egg_break.mp3"), not looping. The default goes to the
  /// engine's sound engine.
  virtual void playEffect(std::string_view file);
};
