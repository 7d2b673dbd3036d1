/*
 * Each ease wraps an interval action and bends the progress handed to it. The base class takes
 * over the inner action's duration, forwards start and stop, and passes ease(t) to the inner
 * update. The concrete eases differ only in their curve and the parameter it needs, and clone
 * copies both the inner action and that parameter.
 */
#include "engine/action_ease.h"

#include <cmath>
#include <numbers>

namespace engine {

void ActionEase::initWithAction(ActionInterval* action) {
  // A null action is accepted: the ease then lasts 0 and the later calls skip the inner part.
  inner_ = action;
  initWithDuration(action ? action->getDuration() : 0);
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
  if (inner_) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  if (inner_ && target_) inner_->update(ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  auto* e = new EaseIn;
  e->initWithAction(action);
  e->rate_ = rate;
  e->autorelease();
  return e;
}

EaseIn* EaseIn::clone() const {
  return create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr, rate_);
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  auto* e = new EaseOut;
  e->initWithAction(action);
  e->rate_ = rate;
  e->autorelease();
  return e;
}

EaseOut* EaseOut::clone() const {
  return create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr, rate_);
}

// Inverse of EaseIn: rate 2 turns 0.25 into 0.5. Rate 0 has no finite exponent, so it jumps
// straight to the end.
float EaseOut::ease(float t) const { return rate_ == 0 ? 1.0f : std::pow(t, 1.0f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  auto* e = new EaseInOut;
  e->initWithAction(action);
  e->rate_ = rate;
  e->autorelease();
  return e;
}

EaseInOut* EaseInOut::clone() const {
  return create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr, rate_);
}

float EaseInOut::ease(float t) const {
  // Progress is doubled to 0..2 and each half gets its own power curve. With rate 2, 0.25 gives
  // 0.125 and 0.75 gives 0.875.
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate_);
  return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
  auto* e = new EaseElasticOut;
  e->initWithAction(action);
  // The curve divides by the period, so zero, negative and NaN values fall back to 0.3.
  e->period_ = period > 0 ? period : 0.3f;
  e->autorelease();
  return e;
}

EaseElasticOut* EaseElasticOut::clone() const {
  return create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr, period_);
}

float EaseElasticOut::ease(float t) const {
  // The decaying sine is still slightly off 1 at t = 1, so both ends are pinned to land exactly.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  float s = period_ / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period_) + 1;
}

}  // namespace engine
