#pragma once
/// @file
/// LevelContext: what the objects, the contact rules and the score keeper see of the level being
/// played: its world, its objects, the items waiting to be built, the stopped flag and the taps,
/// and the two things only the level's owner can do for them (the nuke, the score). The owner
/// (PhysicManager) keeps one up to date and hands it to every object it makes, so nothing below
/// the level's owner reaches back into it.

#include <vector>

#include "engine/ptr.h"
#include "level/item.h"
#include "objects/game_object.h"

class b2World;

/// What play asks of the level as a whole.
class LevelActions {
 public:
  virtual ~LevelActions() = default;
  /// The nuke: every destroyable, non-explosive object in the world gets a forced hit.
  virtual void explodeAll() = 0;
};

/// The score keeper as the rules see it.
class LevelScore {
 public:
  virtual ~LevelScore() = default;
  /// Scores a destroyed object once.
  virtual void handleScore(GameObject* object) = 0;
  /// Points an object of this item is worth.
  virtual int pointsOf(const Item* item) const = 0;
  /// The running score.
  virtual int getScore() const = 0;
};

/// The running level, as handed to what plays in it. Not owned by those it is handed to.
struct LevelContext {
  b2World* world = nullptr;                          ///< the level's world (not owned)
  std::vector<engine::Ptr<GameObject>> gameObjects;  ///< every object made for the level
  std::vector<engine::Ptr<Item>> pendingItems;       ///< items to build, one per frame, newest first
  bool stopped = true;                               ///< the update and taps do nothing while set
  int tapsCount = 0;                                 ///< taps on wood or glass during the level
  LevelActions* actions = nullptr;                   ///< the level's owner; null: nothing happens
  LevelScore* score = nullptr;                       ///< the score keeper; null: nothing is scored
};
