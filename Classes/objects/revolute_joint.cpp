/*
 * Builds a hinge from a small pivot ball and Box2D revolute joints, and moves it to a new piece
 * when a pinned object is replaced. Set-up makes the pivot first; the base set-up then leads to
 * createPhysBody, which pins the named objects to the pivot and to each other. One joint
 * definition carries the type's settings through all later pinning. Hinge and pinned objects hold
 * references to each other, so these links must be cut explicitly before either side can be freed.
 */
#include "objects/revolute_joint.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "objects/blocks.h"
#include "objects/chain.h"
#include "objects/level_context.h"

namespace {
constexpr float kTurnLimit = 6.2831855f;  // one turn each way
}  // namespace

// The members are destroyed only after this body has run, so connected_ still keeps pivot_ alive
// here. The body's user data must be zeroed first, or the world would lead back to a freed ball.
RevoluteJoint::~RevoluteJoint() {
  if (pivot_ && pivot_->body()) {
    pivot_->body()->GetUserData().pointer = 0;
    pivot_->detachBody();
  }
}

void RevoluteJoint::createGameObjectWithWorld(b2World* world, double ptm, float x, float y, Item* item,
                                              engine::Sprite* sprite, engine::Node* container) {
  // A driving motor is drawn as the wheel it turns, not as the hinges' bolt.
  if (item->type == MOTOR_JOINT && sprite) {
    if (engine::SpriteFrame* wheel = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
            "figures_motor_joint.png")) {
      sprite->setDisplayFrame(wheel);
    }
  }
  Item* pivotItem = Item::create();
  pivotItem->x = x;
  pivotItem->y = y;
  pivotItem->width = kPivotSize;
  pivotItem->height = kPivotSize;
  pivotItem->type = item->type;
  pivotItem->visible = item->visible;
  pivotItem->isStatic = item->type == STATIC_REVOLUTE_JOINT || item->type == STATIC_MOTOR_JOINT;
  pivotItem->id = item->id;
  // The Ptr takes its own reference, so the one from create() is given back on the next line.
  pivotItem_ = pivotItem;
  pivotItem->release();

  pivot_ = Ball::create();
  // connected_ owns the pivot from here on, so a joint that is refused later frees it too.
  connected_.clear();
  connected_.emplace_back(pivot_);
  pivot_->release();
  // The pivot needs its body before the base set-up runs, because pinning starts from that body.
  pivot_->createGameObjectWithWorld(world, ptm, x, y, pivotItem, sprite, container);
  GameObject::createGameObjectWithWorld(world, ptm, x, y, item, sprite, container);
}

// Initialize sets the bodies, the local anchors and the reference angle from the current pose but
// leaves limits and motor alone. A lock with both limits at 0 therefore holds the angle the two
// bodies have now. Box2D does not allow a joint from a body to itself, hence the last test.
void RevoluteJoint::pin(GameObject* a, b2Body* b, const b2Vec2& anchor) {
  if (!a->body() || !b || a->body() == b) return;
  jointDef_.Initialize(a->body(), b, anchor);
  joint_ = world()->CreateJoint(&jointDef_);
}

void RevoluteJoint::createPhysBody(float, float, engine::Sprite*) {
  const Item* self = item();
  jointDef_.enableLimit = false;
  jointDef_.collideConnected = false;
  jointDef_.enableMotor = false;
  switch (self->type) {
    case STATIC_REVOLUTE_JOINT:
      jointDef_.enableLimit = true;
      jointDef_.lowerAngle = -kTurnLimit;
      jointDef_.upperAngle = kTurnLimit;
      break;
    case FIXED_JOINT:
      jointDef_.enableLimit = true;
      jointDef_.lowerAngle = 0;
      jointDef_.upperAngle = 0;
      break;
    case MOTOR_JOINT:
    case STATIC_MOTOR_JOINT:
      jointDef_.enableMotor = true;
      jointDef_.motorSpeed = self->motor;
      jointDef_.maxMotorTorque = kMaxMotorTorque;
      break;
    default:
      break;
  }
  jointDef_.userData.pointer = reinterpret_cast<uintptr_t>(this);

  // Needs the pivot already in slot 0; entries left from an earlier run are dropped.
  connected_.resize(1);  // the pivot only

  // Level units become metres: at 32 units per metre, x = 64 gives 2 m.
  const b2Vec2 anchor(self->x / ptmRatio, self->y / ptmRatio);
  bool ringPinned = false;
  // A copy: nothing here adds to the level's list, but the list is not ours to walk while pinning.
  const std::vector<engine::Ptr<GameObject>> objects =
      level() ? level()->gameObjects : std::vector<engine::Ptr<GameObject>>{};
  for (GameObject* g : objects) {
    if (g == this || g->item()->type == CHAIN) continue;
    const auto& ids = self->jointIds;
    if (std::find(ids.begin(), ids.end(), g->item()->id) == ids.end()) continue;
    const bool isLink = g->item()->type == CHAIN_LINKS;
    // Only the objects pinned so far; g joins them below.
    const std::vector<engine::Ptr<GameObject>> pinned = connected_;
    // Each named object is pinned to all those before it, not just to the pivot. Three plain
    // objects with separate bodies make 1 + 2 + 3 = 6 joints.
    for (GameObject* c : pinned) {
      if (isLink) {
        if (ringPinned) break;  // a chain is caught by one ring only
        const b2Body* pivotBody = pivot_->body();
        b2Body* ring = g->chain && pivotBody ? g->chain->getConnectedRingAtX(pivotBody->GetPosition().x,
                                                                             pivotBody->GetPosition().y)
                                             : nullptr;
        if (ring) pin(c, ring, anchor);
        ringPinned = true;
        break;
      }
      pin(c, g->body(), anchor);
    }
    if (!ringPinned) connected_.emplace_back(g);
    g->joints().emplace_back(this);
  }
}

// The old entry goes first, so nothing is pinned to the broken object. The anchor is where the
// pivot is now, since it may have moved since the level was built. keepNew holds the new object
// while the list changes.
void RevoluteJoint::updateJointWithGO(GameObject* newObject, GameObject* oldObject) {
  const engine::Ptr<GameObject> keepNew = newObject;
  connected_.erase(
      std::remove_if(connected_.begin(), connected_.end(),
                     [oldObject](const engine::Ptr<GameObject>& c) { return c.get() == oldObject; }),
      connected_.end());
  const b2Body* pivotBody = pivot_ ? pivot_->body() : nullptr;
  if (pivotBody && newObject->body()) {
    const b2Vec2 anchor = pivotBody->GetPosition();
    for (GameObject* c : connected_) {
      if (c->body() == newObject->body() || !c->isAlive || !isAlive || !c->body()) continue;
      jointDef_.Initialize(c->body(), newObject->body(), anchor);
      joint_ = world()->CreateJoint(&jointDef_);
      engine::log("con with %d %d %d", item()->id, c->item()->id, c->isAlive ? 1 : 0);
    }
  }
  connected_.emplace_back(newObject);
  newObject->joints().emplace_back(this);
}

b2Body* RevoluteJoint::pivotBody() const { return pivot_ ? pivot_->body() : nullptr; }

GameObject* RevoluteJoint::pivot() const { return pivot_; }

// The body is detached while the ball still exists, and pivot_ is nulled because clearing the list
// may free what it points to. A second call finds no pivot and does no harm.
void RevoluteJoint::releaseConnected() {
  if (pivot_ && pivot_->body()) {
    pivot_->body()->GetUserData().pointer = 0;
    pivot_->detachBody();
  }
  pivot_ = nullptr;
  connected_.clear();  // may release the pivot
}

// The pivot removes its body before its reference is dropped. With isAlive false,
// updateJointWithGO makes no further joints.
void RevoluteJoint::destroyPhysBody() {
  engine::log("destroy revolution %d %d %d", pivotItem_ ? pivotItem_->getReferenceCount() : 0,
              pivot_ ? pivot_->getReferenceCount() : 0, item() ? item()->type : 0);
  if (pivot_) pivot_->destroyPhysBody();
  releaseConnected();
  pivotItem_ = nullptr;
  isAlive = false;
}

// The list passed in keeps its objects alive while both directions of each link are cut.
void RevoluteJoint::releaseLevelLinks(std::vector<engine::Ptr<GameObject>>& objects) {
  for (GameObject* go : objects) {
    if (auto* hinge = dynamic_cast<RevoluteJoint*>(go)) hinge->releaseConnected();
    go->joints().clear();
  }
}
