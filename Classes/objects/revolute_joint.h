#pragma once
/// @file
/// RevoluteJoint: a hinge of the level. A small pivot ball at the joint's place is pinned by Box2D
/// revolute joints to every object the joint names, optionally held still, limited, locked or
/// driven by a motor. When a pinned wooden block breaks, the hinge moves onto the piece that now
/// lies under its pivot.

#include <box2d/box2d.h>

#include <vector>

#include "engine/ptr.h"
#include "objects/game_object.h"

class Ball;

/// One of the five hinge types (47 to 51). Has no body of its own: the pivot has.
class RevoluteJoint : public GameObject {
 public:
  /// Largest torque of a motor, N m.
  static constexpr float kMaxMotorTorque = 3000.0f;
  /// Size of the pivot ball's item, level units.
  static constexpr float kPivotSize = 20.0f;

  static RevoluteJoint* create() { return new RevoluteJoint(); }  ///< one reference held by the caller
  /// Forgets the pivot's body so that the world never points at a released pivot.
  ~RevoluteJoint() override;

  /// Makes the pivot ball, then the GameObject set-up, which pins the named objects.
  void createGameObjectWithWorld(b2World* world, double ptmRatio, float x, float y, Item* item,
                                 engine::Sprite* sprite, engine::Node* container) override;
  /// Sets the joint definition by type and pins every named object of the level at the anchor.
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;
  /// Replaces `oldObject` by `newObject` at the hinge, pinning the others to it (a dead hinge only
  /// moves the entry, so the piece falls free).
  void updateJointWithGO(GameObject* newObject, GameObject* oldObject) override;
  /// Removes the pivot's body and lets go of the pinned objects.
  void destroyPhysBody() override;
  b2Body* pivotBody() const override;

  /// The pivot ball.
  GameObject* pivot() const;
  /// The objects pinned here; the first is the pivot.
  const std::vector<engine::Ptr<GameObject>>& connected() const { return connected_; }
  /// The Box2D joint created last (null before any).
  b2Joint* joint() const { return joint_; }
  /// The settings every joint of this hinge is made with.
  const b2RevoluteJointDef& jointDef() const { return jointDef_; }

  /// Breaks the reference cycles between hinges and the objects they pin (each holds the other),
  /// so that a finished level releases them all. The level construction calls it when it clears a
  /// level; pivots forget their bodies, which stay with the world until it goes.
  static void releaseLevelLinks(std::vector<engine::Ptr<GameObject>>& objects);

 protected:
  RevoluteJoint() = default;

 private:
  void pin(GameObject* a, b2Body* b, const b2Vec2& anchor);
  void releaseConnected();

  b2RevoluteJointDef jointDef_;
  b2Joint* joint_ = nullptr;
  std::vector<engine::Ptr<GameObject>> connected_;
  engine::Ptr<Item> pivotItem_;
  Ball* pivot_ = nullptr;  // held by connected_
};
