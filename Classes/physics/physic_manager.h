#pragma once
/// @file
/// PhysicManager: turns a level's item lists into sprites, bodies and game objects, builds what
/// play makes later (coins, weapons, wood pieces, remains), and runs the per-frame level update
/// that removes destroyed objects, catches lost ones and judges when the level is won.

#include <box2d/box2d.h>

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/ptr.h"
#include "level/item.h"
#include "level/levels.h"
#include "objects/game_object.h"
#include "objects/level_context.h"

class PhysicsSystem;
#include "engine/timer.h"

/// Level construction and the level update. One instance for the process.
/// It is the running level's context itself: `world`, `gameObjects`, `pendingItems`, `stopped` and
/// `tapsCount` are the LevelContext fields the objects, the contact rules and the score keeper see.
class PhysicManager : public engine::Ref, public LevelActions, public LevelContext {
 public:
  /// Level units per metre.
  static constexpr float kPtmRatio = 32.0f;
  /// Tag of the items layer inside the game container.
  static constexpr int kItemsLayerTag = 1;
  /// Tag of the ground layer inside the game container.
  static constexpr int kGroundLayerTag = 2;
  /// "No coins to drop" value of both coordinates of coinDropPoint.
  static constexpr float kNoDrop = -99.0f;
  /// Below this y (level units) an object has left the level.
  static constexpr float kLostBelow = -500.0f;

  /// The single instance.
  static PhysicManager* sharedPhysicManager();

  /// Remembers the game layer's container (its children tagged 1 and 2 are the items and ground
  /// layers), the physics system and its world, and computes the bounds for the window's shape.
  void initContainer(engine::Node* container, PhysicsSystem* system);
  /// Computes the lost-object and coin bounds for a window of this width / height.
  void computeBounds(float aspect);
  /// Drops the previous level, loads the object sheet and reads level n into a new record.
  void initLevel(int n);
  /// Drops the previous level and takes `record` (already loaded) as the level to build. The
  /// caller keeps its own reference.
  void initLevelWithRecord(Levels* record);
  /// Builds the loaded level: relief, items, joints; then settles the world and starts play.
  void createLevel();
  /// Makes the sprite and the object of one item; an item whose frame is missing is skipped
  /// with a log line, a type without a class stays a still sprite. Returns the object, if any.
  GameObject* createGameObject(Item* item, int opacity);
  /// Makes the object of the item's class around `sprite`, adds it to gameObjects and sets its
  /// collision group. Returns nullptr for a type without a class.
  GameObject* createPhysicsBodyFromItem(Item* item, engine::Sprite* sprite);
  /// The coin shower of an opened gift at coinDropPoint: 3 to 5 coins fanned out upwards.
  void createCoins();
  /// Launches a weapon of this kind (55, 56, 57) at `point` (level units).
  void createWeapon(int kind, engine::Vec2 point);
  /// Remembers the wood block a tap is breaking.
  void setDestroyedGo(GameObject* go) { destroyedGo = go; }
  /// Records the first piece of the block being broken (whole-number geometry, level units).
  void setItem1WithWidth(int width, int height, int x, int y, int rotation, int type);
  /// Records the second piece of the block being broken.
  void setItem2WithWidth(int width, int height, int x, int y, int rotation, int type);
  /// Builds one recorded piece from its part of the block's picture.
  GameObject* createBrokenWood(Item* piece, int opacity, bool first);
  /// Moves the hinges of the broken block whose pivots lie on the piece just built.
  void updateJoints(GameObject* oldGo);
  /// Drops the level record and the object lists. Bodies are left to the world.
  void clearLevel();

  /// The per-frame update: steps the world, builds what is pending, removes dead objects, keeps
  /// sprites on bodies, catches lost objects, bounces coins, and starts judging when cleared.
  void update(float dt) override;
  /// One tick of judging (every second while judging).
  void checkStability(float elapsed);
  /// The level is being judged (taps are refused).
  bool isCheckingWin() const { return checkingWin; }
  /// Posts "WIN_LEVEL".
  void showEndLevelPopup();
  /// After a chicken died: the first resting live chicken mourns.
  void checkComradesDie();
  /// The nuke: every destroyable, non-explosive object in the world gets a forced hit.
  void explodeAll() override;

  /// Shows a frame of the object sheet on `sprite`; logs a missing frame. Returns success.
  static bool showFrame(engine::Node* sprite, std::string_view frameName);

  /// The running level as the objects, the contact rules and the score keeper are handed it.
  LevelContext* levelContext() { return this; }

  PhysicsSystem* physicsSystem = nullptr;        ///< not owned
  engine::Node* itemsLayer = nullptr;            ///< child 1 of the container (not owned)
  engine::Node* groundLayer = nullptr;           ///< child 2 of the container (not owned)
  engine::Node* gameContainer = nullptr;         ///< the game layer's container (not owned)
  engine::Ptr<Item> brokenPiece1;                ///< wood piece waiting for the next update
  engine::Ptr<Item> brokenPiece2;                ///< second wood piece waiting for the next update
  GameObject* destroyedGo = nullptr;             ///< the block being broken (held by gameObjects)
  float rightBound = 690;                        ///< beyond this x (level units) objects are lost
  float leftBound = -50;                         ///< below this x objects are lost
  float coinRightBound = 640;                    ///< coins bounce back here
  float coinLeftBound = 0;                       ///< and here
  engine::Ptr<Levels> levels;                    ///< the loaded level
  int selectedLevel = 1;                         ///< the level chosen in the level selection
  engine::Vec2 coinDropPoint{kNoDrop, kNoDrop};  ///< where an opened gift's coins appear

  static int itemsZOrder;                ///< next depth for ordinary sprites
  static bool checkingWin;               ///< the level is being judged
  static int checkStabilityCount;        ///< judging ticks so far
  static engine::Timer* stabilityTimer;  ///< the judging timer while it runs

 private:
  PhysicManager() { actions = this; }
  Item* makePieceItem(int width, int height, int x, int y, int rotation, int type);
  void stopJudging();
  void removeObject(GameObject* go);
};
