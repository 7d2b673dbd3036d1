#pragma once
/// @file
/// The rule book of collisions and explosions: which objects break, which chickens die and how,
/// which gift opens, which bomb starts ticking and which explosive goes off. MyContactListener
/// measures and filters Box2D's contacts and hands strong ones to ContactManager::handleObject;
/// the level update (lost objects) and the nuke (explodeAll) use the same rule book.

#include <box2d/box2d.h>

class GameObject;

/// The rule book. One instance for the process.
class ContactManager {
 public:
  /// Frames at the start of a level whose contacts are ignored (frameCount 0 to 9).
  static constexpr int kQuietFrames = 10;

  /// The single instance.
  static ContactManager* sharedContactManager();

  /// Frames since the level was built; the game layer raises it at the start of every frame and
  /// sets it to 0 when it builds a level.
  int frameCount = 0;

  /// Applies the rules to `go` after a contact (or a forced hit: an explosion, the nuke).
  /// `otherSpeed` is the other object's contact speed (m/s), `impulse` the contact's largest
  /// normal impulse (N s), `otherY` the other object's sprite y (level units). A forced hit kills
  /// every chicken with its explosion; otherwise chickens burst into feathers.
  void handleObject(GameObject* go, float otherSpeed, float impulse, float otherY, bool forced);
  /// Makes `go` explode: its effect and sound, then a push for every movable object within the
  /// reach (2 m, or 4 m for a weapon) and a forced hit for the destroyable ones if `go` is explosive.
  void createExplosion(GameObject* go);
  /// A chicken died: its cry, and a resting comrade mourns.
  static void handleChickenDie();

 private:
  ContactManager() = default;
};

/// Box2D's contact listener of a level's world: records contact speeds when contacts begin and
/// runs the rule book after the solver has measured their impulses.
class MyContactListener : public b2ContactListener {
 public:
  /// Records both objects' speeds when one of them can be destroyed.
  void BeginContact(b2Contact* contact) override;
  /// Hands both objects to the rule book when the contact was strong enough.
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
};
