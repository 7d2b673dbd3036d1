#include "objects/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "ui/math_utilites.h"

namespace {
constexpr float kMinSize = 1.0f;     // level units; smaller pieces come from broken files
constexpr float kMaxSize = 4000.0f;  // level units; bigger than any field
}  // namespace

GameObject* GameObject::fromBody(const b2Body* body) {
  return body ? reinterpret_cast<GameObject*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

engine::Vec2 GameObject::spritePosition(const GameObject* go) {
  if (go->clip()) return go->clip()->getPosition();
  if (go->body()) {
    const b2Vec2 p = go->body()->GetPosition();
    return {p.x * go->ptmRatio, p.y * go->ptmRatio};
  }
  return {0, 0};
}

GameObject::~GameObject() = default;

void GameObject::createPhysBody(float, float, engine::Sprite*) {}

void GameObject::createGameObjectWithWorld(b2World* world, double ptm, float x, float y, Item* item,
                                           engine::Sprite* sprite, engine::Node* container) {
  world_ = world;
  container_ = container;
  item_.reset(item);
  ptmRatio = static_cast<float>(ptm);
  isAlive = false;
  // Positions made during play (remains, pieces, coins) come from bodies that may have been
  // driven out of the finite numbers; the physics library would abort on them.
  const float turn = -MathUtilites::degreesToRadians(item->rotation);
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(turn) || !(item->width <= kMaxSize) ||
      !(item->height <= kMaxSize)) {
    engine::log("item %d (type %d) at (%g, %g), %gx%g, rotation %g cannot be built, left out", item->id,
                item->type, x, y, item->width, item->height, item->rotation);
    if (sprite) sprite->removeFromParentAndCleanup(true);
    return;
  }
  float width = item->width;
  float height = item->height;
  if (!(width >= kMinSize) || !(height >= kMinSize)) {
    // A shape without area has no mass and would fill the world with NaNs.
    engine::log("item %d (type %d) is %gx%g units, built as %gx%g", item->id, item->type, width, height,
                std::max(width, kMinSize), std::max(height, kMinSize));
    width = width >= kMinSize ? width : kMinSize;
    height = height >= kMinSize ? height : kMinSize;
  }
  halfWidth = width / (2 * ptmRatio);
  halfHeight = height / (2 * ptmRatio);
  isStatic = item->isStatic;
  isAnimating = false;
  isFalling = false;
  isAlive = true;
  setClip(sprite);
  angle = -MathUtilites::degreesToRadians(item->rotation);
  joints_.clear();
  createPhysBody(x, y, sprite);
}

void GameObject::destroyPhysBody() {
  if (item_ && !item_->isAnimated() && clip_) {
    clip_->removeFromParentAndCleanup(false);
    clip_.reset();
  }
  if (body_ && world_) {
    body_->GetUserData().pointer = 0;
    world_->DestroyBody(body_);
    body_ = nullptr;  // a second call must not destroy it again
  }
  isAlive = false;
}

void GameObject::updatePosition() {
  if (!body_ || !clip_) return;
  const b2Vec2 p = body_->GetPosition();
  clip_->setPosition({ptmRatio * p.x, ptmRatio * p.y});
  // Body angles turn anticlockwise, sprites clockwise. Pins keep still, except a motor's pivot:
  // it is the wheel the motor drives, and its spokes show it turning.
  if (!item_->isJoint() || item_->type == MOTOR_JOINT) {
    clip_->setRotation(-engine::radiansToDegrees(body_->GetAngle()));
  }
}

b2BodyDef GameObject::commonBodyDef(float x, float y) const {
  b2BodyDef def;
  def.type = isStatic ? b2_staticBody : b2_dynamicBody;
  def.position.Set(x / ptmRatio, y / ptmRatio);
  def.angle = angle;
  def.linearDamping = linearDamping;
  def.angularDamping = 0;
  def.allowSleep = true;
  def.awake = true;
  def.fixedRotation = false;
  def.enabled = true;
  def.gravityScale = 1.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  return def;
}

b2FixtureDef GameObject::commonFixtureDef(const b2Shape* shape) const {
  b2FixtureDef def;
  def.shape = shape;
  def.density = density;
  def.friction = friction;
  def.restitution = restitution;
  def.isSensor = false;
  def.filter.categoryBits = 0x0001;
  def.filter.maskBits = 0xFFFF;
  def.filter.groupIndex = 0;
  return def;
}

b2Body* GameObject::makeBody(const b2BodyDef& def) {
  body_ = world_->CreateBody(&def);
  return body_;
}
