/*
 * Shakes a node by taking back the previous random offset and adding a new one, so movement from
 * elsewhere is kept. startWithTarget() clears what an earlier run left, update() moves the node,
 * and stop() removes the last offset.
 */
#include "ui/shake_action.h"

#include <cstdlib>

#include "engine/node.h"

namespace {
// lrand48 gives 31 random bits.
float unitRandom() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }
}  // namespace

ShakeAction* ShakeAction::create(float duration, engine::Vec2 strength, bool dampening, int rate) {
  auto* action = new ShakeAction();
  if (!action->initWithDuration(duration, strength, dampening, rate)) {
    delete action;
    return nullptr;
  }
  action->autorelease();
  return action;
}

// The type of the third argument picks the overload: an int is the rate, a bool the dampening.
ShakeAction* ShakeAction::create(float duration, engine::Vec2 strength, int rate) {
  return create(duration, strength, true, rate);
}

ShakeAction* ShakeAction::create(float duration, engine::Vec2 strength, bool dampening) {
  return create(duration, strength, dampening, 0);
}

ShakeAction* ShakeAction::create(float duration, engine::Vec2 strength) {
  return create(duration, strength, true, 0);
}

bool ShakeAction::initWithDuration(float duration, engine::Vec2 strength, bool dampening, int rate) {
  if (!engine::ActionInterval::initWithDuration(duration)) return false;
  strength_ = strength;
  dampening_ = dampening;
  rate_ = rate;
  // Compared with the t of update(), which runs from 0 to 1, so a rate of 10 means a shake every
  // tenth of the duration, whatever its length; 0 shakes on every update.
  interval_ = rate != 0 ? 1.0f / static_cast<float>(rate) : 0.0f;
  return true;
}

ShakeAction* ShakeAction::clone() const { return create(getDuration(), strength_, dampening_, rate_); }

void ShakeAction::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  currentStrength_ = strength_;
  lastOffset_ = {0, 0};
  nextShakeTime_ = 0;
}

void ShakeAction::update(float t) {
  if (interval_ != 0) {
    if (nextShakeTime_ > t) return;
    nextShakeTime_ += interval_;
  }
  if (dampening_) currentStrength_ = {strength_.x * (1 - t), strength_.y * (1 - t)};
  const float u1 = unitRandom();
  const float u2 = unitRandom();
  const engine::Vec2 offset{(2 * u1 - 1) * currentStrength_.x, (2 * u2 - 1) * currentStrength_.y};
  // With the node at 100, a last offset of 3 and a new one of -2, it moves to 95.
  if (engine::Node* node = getTarget()) node->setPosition(node->getPosition() - lastOffset_ + offset);
  lastOffset_ = offset;
}

void ShakeAction::stop() {
  if (engine::Node* node = getTarget()) node->setPosition(node->getPosition() - lastOffset_);
  // Cleared so that a second stop() subtracts nothing.
  lastOffset_ = {0, 0};
  engine::ActionInterval::stop();
}
