#pragma once
/// @file
/// GameLayer: the layer of the game scene. It lays the play field out on the window, starts the
/// level's music, builds the physics world and the level, drives the per-frame update, turns taps
/// into actions (collect a coin, cut a wooden block, shatter glass) and reacts to the
/// notifications that restart, leave, advance or end a level or a chapter.

#include <box2d/box2d.h>

#include <memory>

#include "engine/layer.h"
#include "engine/math.h"
#include "physics/game_hooks.h"

namespace engine {
class Scene;
class SoundEngine;
}  // namespace engine
class BackgroundView;
class ContactManager;
class GameObject;
class MyContactListener;
class PhysicManager;
class PhysicsSystem;
class ReliefView;

/// The play screen of one level at a time.
class GameLayer : public engine::Layer {
 public:
  /// Depths of the game layer's children.
  static constexpr int kBackgroundDepth = 9;
  static constexpr int kContainerDepth = 12;   ///< gameContainer
  static constexpr int kChapterEndDepth = 15;  ///< the chapter-end view
  static constexpr int kTutorialDepth = 102;
  static constexpr int kPopupDepth = 109;  ///< the level-end popup
  static constexpr int kMenuDepth = 300;   ///< inGameMenu
  /// Depths inside gameContainer.
  static constexpr int kGroundDepth = 10;
  static constexpr int kReliefDepth = 11;
  static constexpr int kItemsDepth = 12;
  /// A coin this close to the finger (level units) is collected before anything else.
  static constexpr float kCoinReach = 40.0f;
  /// Frames after a build during which taps do nothing.
  static constexpr int kQuietFrames = 10;

  /// A scene with a new game layer for PhysicManager::selectedLevel; asks for the banner.
  static engine::Scene* scene();
  /// A new game layer, built (autoreleased); null if it cannot be built.
  static GameLayer* create();
  /// The game layer scene() made last, while it lives.
  static GameLayer* getInstance();
  /// The container's position after layout, before the level's offset.
  static engine::Vec2 oldGamePosition;

  ~GameLayer() override;

  /// One frame: the contact manager's frame count, then the level update.
  void update(float dt) override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
  /// Each ending touch, in level units, goes to touchHandle unless the game is stopped.
  void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
  /// A tap at `point` (level units): a coin first, then the wood or glass under the finger.
  void touchHandle(engine::Vec2 point);
  /// Counts the tap; false while the level is being judged.
  bool allowTaps();
  /// Collects the first coin closer than 40 units to the point; false if none.
  bool collectCoin(engine::Vec2 point);
  /// The flying coin has landed in the drop-down.
  void onCoinMoveComplete(engine::Node* sprite);
  /// A world for the level with the game's contact listener.
  void createPhysWorld();
  /// Removes the level: scores, bodies, sprites, listener and world.
  void clearPhysWorld();
  /// Sheets, backgrounds and the level's offset.
  void initLevelsArt();
  /// Moves gameContainer to where the loaded level's background wants the field; every path
  /// into a level (start, restart, next) calls it once the level is loaded.
  void placeFieldForLevel();
  /// The tutorial of levels 1 to 4.
  void showTutorial();
  void addListeners();     ///< observes the five notifications
  void removeListeners();  ///< stops observing them

  void onWinLevel(engine::Ref* sender);           ///< "WIN_LEVEL"
  void restartButtonTapped(engine::Ref* sender);  ///< "RESTART_GAME"
  void nextButtonTapped(engine::Ref* sender);     ///< "NEXT_LEVEL"
  void onChapterComplete(engine::Ref* sender);    ///< "NEXT_CHAPTER"
  void quitButtonTapped(engine::Ref* sender);     ///< "QUIT_GAME"

  engine::Node* gameContainer = nullptr;  ///< holds the level's layers; scaled to the window
  engine::Node* itemsLayer = nullptr;     ///< sprites of all items but ground (tag 1)
  engine::Node* groundLayer = nullptr;    ///< sprites of ground pieces (tag 2)
  BackgroundView* backgroundView = nullptr;
  ReliefView* reliefView = nullptr;
  engine::Node* inGameMenu = nullptr;
  b2World* world = nullptr;  ///< the current world (not owned)

 protected:
  GameLayer() = default;
  bool init() override;

 private:
  /// Routes the rules' effect requests to the sprite manager while the layer lives; everything
  /// else goes on to the hooks installed before (achievements, waiting dots, sounds).
  class EffectHooks : public GameHooks {
   public:
    GameHooks* next = nullptr;  ///< the hooks installed before the layer's
    void handleExplosion() override { next->handleExplosion(); }
    void handleWeapon(int kind) override { next->handleWeapon(kind); }
    void handleDestroyed(GameObject* object) override { next->handleDestroyed(object); }
    void handleScore(int totalScore) override { next->handleScore(totalScore); }
    void handleStars(int totalStars) override { next->handleStars(totalStars); }
    void handleSpendCoins(int amount) override { next->handleSpendCoins(amount); }
    void handleWoods() override { next->handleWoods(); }
    void handleCollectCoins() override { next->handleCollectCoins(); }
    void handleLevels(int level) override { next->handleLevels(level); }
    void handleTaps(int taps) override { next->handleTaps(taps); }
    void handleBestScore() override { next->handleBestScore(); }
    void handleComics() override { next->handleComics(); }
    void playEffect(std::string_view file) override { next->playEffect(file); }
    void showEggExplosion(engine::Node* container, engine::Vec2 at) override;
    void showPentaExplosion(engine::Node* container, engine::Vec2 at) override;
    void showSextaExplosion(engine::Node* container, engine::Vec2 at) override;
    void showGlassExplosion(engine::Node* container, engine::Node* piece) override;
    void showBombExplosion(engine::Node* container, engine::Vec2 at) override;
    void loadSpriteSheet(std::string_view name) override;
    void showWaiting() override;
    void hideWaiting() override;
    GameLayer* owner = nullptr;
  };

  void breakWood(GameObject* block, engine::Vec2 point);
  /// The first wood or glass body whose shape holds `at` (level units), or null.
  b2Body* breakableBodyAt(engine::Vec2 at) const;
  /// Whether the level record holds a level read from its file.
  bool levelReadable() const;
  /// Logs the unreadable level and goes back to the level selection at the next frame.
  void leaveUnreadableLevel();
  void startThemeMusic();
  void layout();

  PhysicsSystem* physicsSystem_ = nullptr;
  PhysicManager* physicManager_ = nullptr;
  ContactManager* contactManager_ = nullptr;
  engine::SoundEngine* soundEngine_ = nullptr;
  std::unique_ptr<MyContactListener> contactListener_;
  EffectHooks hooks_;
  bool hooksInstalled_ = false;
};
