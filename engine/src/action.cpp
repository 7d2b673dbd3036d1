/*
 * Turns frame time into progress: step() adds up seconds and hands update() a fraction that ends
 * at exactly 1, while instant actions go straight to 1.
 */
#include "engine/action.h"

#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
  if (!std::isfinite(duration) || duration < 0) return false;
  duration_ = duration;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  float t = 1;
  // With dt not negative, a zero duration already counts as done, so this division never sees it.
  if (!isDone()) t = static_cast<float>(elapsed_ / duration_);
  update(t);
}

void ActionInstant::step(float) { update(1); }

}  // namespace engine
