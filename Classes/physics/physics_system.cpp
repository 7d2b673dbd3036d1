/*
 * Owns the single Box2D world, advances it in fixed steps and answers questions about what is left
 * in it. getWorld() creates the world on first use, stabilizing() settles a freshly built level,
 * and update() then turns frame times into whole steps. The queries walk the body list and skip
 * bodies without a GameObject. deleteWorld() cuts the links from objects and PhysicManager before
 * freeing the world.
 */
#include "physics/physics_system.h"

#include <cmath>

#include "engine/log.h"
#include "level/item.h"
#include "objects/game_object.h"
#include "physics/physic_manager.h"

PhysicsSystem* PhysicsSystem::sharedPhysicsSystem() {
  static PhysicsSystem* instance = new PhysicsSystem();  // kept for the process
  return instance;
}

b2World* PhysicsSystem::getWorld() {
  if (!world_) {
    world_ = std::make_unique<b2World>(b2Vec2(0, kGravity));
    world_->SetAutoClearForces(false);  // cleared once per frame in update()
    world_->SetContinuousPhysics(true);
  }
  return world_.get();
}

void PhysicsSystem::singleStep_(float dt) {
  if (world_) world_->Step(dt, velocityIterations, positionIterations);
}

// Time that does not fill a step is carried over: 2.5 steps' worth runs 2 steps and keeps 0.5 for
// the next frame.
void PhysicsSystem::update(float dt) {
  if (!std::isfinite(dt) || dt < 0) dt = 0;  // a clock that jumps back must not stall the world
  accumulator_ += dt;
  const float n = std::floor(accumulator_ / kStep);
  if (n > 0) {
    accumulator_ -= n * kStep;
    // After a huge frame the float remainder can fall outside one step; what is dropped is dropped.
    if (!(accumulator_ >= 0) || accumulator_ >= kStep) accumulator_ = 0;
  }
  // Time beyond the cap was already subtracted above, so after a long stall the game slows down
  // instead of trying to catch up. The comparison is made in float because casting a huge n to int
  // would be undefined.
  const int steps = n >= kMaxStepsPerFrame ? kMaxStepsPerFrame : static_cast<int>(n);
  for (int i = 0; i < steps; ++i) singleStep_(kStep);
  if (world_) world_->ClearForces();
}

void PhysicsSystem::stabilizing() {
  b2World* world = getWorld();
  for (int i = 0; i < kSettleSteps; ++i) singleStep_(kStep);
  for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    const GameObject* go = GameObject::fromBody(body);
    // Joints and the objects they hold stay awake, so hinged parts can move from the start; the
    // rest sleeps until something wakes it.
    if (!go || go->item()->isJoint() || !go->joints().empty()) continue;
    body->SetAwake(false);  // also zeroes speeds, forces and the sleep timer
  }
}

void PhysicsSystem::deleteWorld() {
  engine::log("DESTRUCTING PHYSICS...");
  if (!world_) return;
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    // Objects may outlive the world, and without this they would keep pointers to freed bodies.
    if (GameObject* go = GameObject::fromBody(body)) go->detachBody();
  }
  // The level construction keeps a plain pointer to the world; it must not outlive it.
  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  if (pm->world == world_.get()) pm->world = nullptr;
  world_.reset();
}

// Does not look at `isAlive`, so a destroyed object counts until its body is gone.
bool PhysicsSystem::hasKindOfItems(int type) const {
  if (!world_) return false;
  for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    const GameObject* go = GameObject::fromBody(body);
    if (go && go->item()->type == type) return true;
  }
  return false;
}

bool PhysicsSystem::hasCoins() const { return hasKindOfItems(ITEM_COIN); }

bool PhysicsSystem::checkWin() const {
  if (!world_) return true;
  for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    const GameObject* go = GameObject::fromBody(body);
    if (go && (go->item()->isEnemy() || go->item()->type == ITEM_COIN)) return false;
  }
  return true;
}

bool PhysicsSystem::isBodyMove(const b2Body* body, float limitX, float limitY) {
  const b2Vec2 v = body->GetLinearVelocity();
  // Axes are compared separately: with limits of 0.05, a velocity of (0.04, 0.04) counts as
  // resting although its speed is about 0.057.
  return std::fabs(v.x) > limitX || std::fabs(v.y) > limitY;
}

bool PhysicsSystem::isAnybodyMoveExceptMotor(float limit) const {
  if (!world_) return false;
  for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    const GameObject* go = GameObject::fromBody(body);
    if (!go) continue;
    // An active bomb counts as movement even when it lies still, so judging waits for it.
    if (go->item()->type == BOMB && go->isBombActive()) return true;
    // Hinged bodies are left out, since a motor could keep them turning for good.
    if (body->GetType() == b2_staticBody || !go->joints().empty() || go->item()->isJoint()) continue;
    if (isBodyMove(body, limit, limit)) return true;
  }
  return false;
}

bool PhysicsSystem::hasDestroyableItems() const {
  if (!world_) return false;
  for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    const GameObject* go = GameObject::fromBody(body);
    // Unlike checkWin(), this ignores objects already marked for removal.
    if (!go || !go->isAlive) continue;
    const Item* item = go->item();
    if (item->isEnemy() || item->isBonus() || item->material == MATERIAL_GLASS) return true;
  }
  return false;
}
