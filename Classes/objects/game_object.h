#pragma once
/// @file
/// GameObject: the base of every physical thing of a level. It ties one level Item to one Box2D
/// body and one sprite, keeps the sprite on the body, and offers the virtual reactions through
/// which the level construction, the contact rules and the level update drive it.

#include <box2d/box2d.h>

#include <vector>

#include "engine/node.h"
#include "engine/ptr.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "level/item.h"

class Chain;
struct LevelContext;

/// Base of blocks, chickens, bombs, weapons, chains and hinges. Never destroyed where it is hit:
/// rules clear `isAlive` and the level update removes the body and the object.
class GameObject : public engine::Ref {
 public:
  /// The object a body stands for (its user data), or nullptr for a body the game did not make.
  static GameObject* fromBody(const b2Body* body);
  /// Where the object is drawn, in level units: its sprite's position, else its body's, else 0.
  static engine::Vec2 spritePosition(const GameObject* go);

  ~GameObject() override;

  /// Makes the body at (x, y) in level units. A plain GameObject has none; subclasses override.
  virtual void createPhysBody(float x, float y, engine::Sprite* sprite);
  /// The object's body (null until made; not cleared when destroyed).
  virtual b2Body* body() const { return body_; }
  /// The level's world (not owned).
  virtual b2World* world() const { return world_; }
  /// The level item this object stands for. Retained, so that the object stays valid when the
  /// level record is released before it.
  virtual Item* item() const { return item_.get(); }
  /// The sprite that shows the object (also held by its parent node; blank when its frame is
  /// missing); null once removed.
  virtual engine::Sprite* clip() const { return clip_.get(); }
  /// The layer that holds the sprite and the object's effects.
  virtual engine::Node* container() const { return container_; }
  /// The common set-up: stores the links, computes the half sizes and the angle, then calls
  /// createPhysBody. `ptmRatio` is level units per metre (32 for every level object).
  virtual void createGameObjectWithWorld(b2World* world, double ptmRatio, float x, float y, Item* item,
                                         engine::Sprite* sprite, engine::Node* container);
  /// Removes the body from the world and, unless the object animates its own sprite (bombs and
  /// chickens), the sprite from its parent. Clears `isAlive`.
  virtual void destroyPhysBody();
  /// Puts the sprite onto the body (position, and rotation unless the item is a joint).
  virtual void updatePosition();
  virtual void showKnockAnimation() {}     ///< a hit that does not kill (blue chicken)
  virtual void showComradeAnimation() {}   ///< mourning when another chicken dies
  virtual void explode() {}                ///< death by explosion (chickens leave remains)
  virtual void showDissolveAnimation() {}  ///< remains fading away
  virtual void showFallAnimation() {}      ///< a character falling fast
  virtual void stopFallAnimation() {}      ///< the fall is over
  virtual void showFeathers() {}           ///< death by a hit (chickens burst into feathers)
  virtual void showShine() {}              ///< unused reaction, kept for the interface

  /// Bombs: lights the fuse (a hit or an explosion reached the bomb). Others: nothing.
  virtual void startTimer() {}
  /// Bombs: the fuse is burning. Judging waits while it does.
  virtual bool isBombActive() const { return false; }
  /// Bombs: the fuse has burnt down; the level update makes the bomb explode.
  virtual bool isReadyToExplode() const { return false; }
  /// Weapons: the weapon's own explosion effect (the nuke also destroys everything).
  virtual void showExplosion() {}
  /// Hinges: the body of the pivot that pins the hinge's objects; null for everything else.
  virtual b2Body* pivotBody() const { return nullptr; }
  /// Hinges: re-attaches the hinge from the broken block `oldGo` to its piece `piece`.
  virtual void updateJointWithGO(GameObject* /*piece*/, GameObject* /*oldGo*/) {}

  /// Forgets the body without touching the world: the world is being destroyed with all its bodies.
  void detachBody() { body_ = nullptr; }

  /// The level the object plays in, handed over by whoever makes it (before
  /// createGameObjectWithWorld); null for an object made outside a level.
  void setLevel(LevelContext* level) { level_ = level; }
  LevelContext* level() const { return level_; }

  /// The hinges attached to this object (filled by the hinges when they pin it).
  std::vector<engine::Ptr<GameObject>>& joints() { return joints_; }
  const std::vector<engine::Ptr<GameObject>>& joints() const { return joints_; }

  float density = 1.0f;                ///< fixture density
  float friction = 0.5f;               ///< fixture friction
  float restitution = 0.0f;            ///< fixture restitution
  float linearDamping = 0.05f;         ///< body linear damping
  float ptmRatio = 0;                  ///< level units per metre
  bool isStatic = false;               ///< copy of Item::isStatic
  bool isAnimating = false;            ///< an uninterruptible character animation runs
  bool isFalling = false;              ///< a character's fall state is on
  float halfWidth = 0;                 ///< half the item's width, metres
  float halfHeight = 0;                ///< half the item's height, metres
  float angle = 0;                     ///< initial body angle, radians (minus the item's rotation)
  engine::Node* effectNode = nullptr;  ///< a spare node slot for an extra animated node
  bool isAlive = true;                 ///< still takes part in the level
  bool scorePending = true;            ///< points not counted yet; for a gift also "not opened yet"
  Chain* chain = nullptr;              ///< for a chain link: its chain
  float contactSpeed = 0;              ///< linear speed (m/s) when the latest contact began

 protected:
  GameObject() = default;

  /// The body definition every block shares: static or dynamic by `isStatic`, at (x, y) / ptmRatio,
  /// at `angle`, with `linearDamping`, the object as user data.
  b2BodyDef commonBodyDef(float x, float y) const;
  /// The fixture definition every block shares: density, friction, restitution, category 1, mask 0xFFFF.
  b2FixtureDef commonFixtureDef(const b2Shape* shape) const;
  /// Makes the body from `def` and stores it.
  b2Body* makeBody(const b2BodyDef& def);

  void setClip(engine::Sprite* sprite) { clip_.reset(sprite); }

  b2World* world_ = nullptr;
  b2Body* body_ = nullptr;
  engine::Ptr<Item> item_;
  engine::Ptr<engine::Sprite> clip_;
  engine::Node* container_ = nullptr;
  std::vector<engine::Ptr<GameObject>> joints_;
  LevelContext* level_ = nullptr;
};
