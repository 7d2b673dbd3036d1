/*
 * Timed actions that turn progress t into a node property. Factories store the parameters and pass
 * through finish; startWithTarget then captures the node's state, and update computes the value
 * for t from that state. The To variants derive their difference at start, so one action can be
 * started again from another place. Clones are built from the creation parameters, not from the
 * captured state. Movement is applied through stackedMove, which lets several moves share a node;
 * scale, rotation, colour and opacity are set outright.
 */
#include "engine/action_interval.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

namespace {

// Gives a freshly built action its duration and hands it to the pool. A bad duration (negative,
// NaN) becomes 0 with a log line instead of an action that never ends.
template <class T>
T* finish(T* action, float duration) {
  if (!action->initWithDuration(duration)) {
    log("action: invalid duration %g taken as 0", static_cast<double>(duration));
    action->initWithDuration(0);
  }
  action->autorelease();
  return action;
}

// Relative moves stack: whatever moved the node since our last update (other actions, the game)
// shifts our start, so both movements add up.
void stackedMove(Node* target, Vec2& start, Vec2& previous, const Vec2& offset) {
  // If start is 100, the last update left the node at 110 and the game pushed it to 115, start
  // becomes 105. An offset of 20 then gives 125, keeping the push of 5.
  start += target->getPosition() - previous;
  Vec2 next = start + offset;
  target->setPosition(next);
  previous = next;
}

// Eased progress can leave 0..1 (EaseElasticOut overshoots), and converting an out-of-range float
// to a byte is undefined. The fraction is cut off: 127.5 becomes 127.
std::uint8_t clampByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

}  // namespace

// ---- MoveBy / MoveTo ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* a = new MoveBy;
  a->delta_ = delta;
  return finish(a, duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both begin at the same point, so the first update sees no outside movement.
  startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // The offset is always the whole way since the start, not a step since the last update, so
  // rounding does not pile up with the number of frames.
  stackedMove(target_, startPosition_, previousPosition_, delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* a = new MoveTo;
  a->end_ = position;
  return finish(a, duration);
}

// Copies the destination and leaves out the delta, which belongs to one run and one node.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Turns the destination into an offset from where the node stands now; MoveBy's update does the
  // rest.
  delta_ = end_ - target->getPosition();
}

// ---- JumpBy / JumpTo ----

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  auto* a = new JumpBy;
  a->delta_ = delta;
  a->height_ = height;
  // At least one hop: with 0 the fraction below would stay 0 and the height would have no effect.
  a->jumps_ = jumps > 0 ? jumps : 1;
  return finish(a, duration);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = previousPosition_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  // Position within the current hop, 0 to 1. With 2 jumps, t = 0.25 gives 0.5, the top of the
  // first hop, and t = 0.5 gives 0, the start of the second.
  float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  if (t >= 1) frac = 0;  // the last hop lands exactly
  // The parabola 4f(1 - f) is 0 at both ends of a hop and 1 in the middle, so the peak is height_
  // above the straight path to delta_.
  float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
  float x = delta_.x * t;
  stackedMove(target_, startPosition_, previousPosition_, Vec2(x, y));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  auto* a = new JumpTo;
  a->end_ = position;
  a->height_ = height;
  a->jumps_ = jumps > 0 ? jumps : 1;
  return finish(a, duration);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // The hops are added on top of this offset, so the node still ends at end_ unless something else
  // moves it meanwhile.
  delta_ = end_ - target->getPosition();
}

// ---- BezierBy / BezierTo ----

namespace {
// One coordinate of a cubic Bezier curve, with a as the start and d as the end. The weights sum to
// 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  auto* a = new BezierBy;
  a->config_ = config;
  return finish(a, duration);
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = previousPosition_ = target->getPosition();
}

void BezierBy::update(float t) {
  if (!target_) return;
  // The curve starts at 0 because the control points are offsets from the node's starting
  // position.
  float x = bezierAt(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t);
  float y = bezierAt(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t);
  stackedMove(target_, startPosition_, previousPosition_, Vec2(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  auto* a = new BezierTo;
  a->absolute_ = config;
  return finish(a, duration);
}

BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  Vec2 start = target->getPosition();
  // The absolute points stay untouched in absolute_, so a restart or a clone converts them afresh
  // for the node's position at that time.
  config_.controlPoint1 = absolute_.controlPoint1 - start;
  config_.controlPoint2 = absolute_.controlPoint2 - start;
  config_.endPosition = absolute_.endPosition - start;
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float s) { return create(duration, s, s); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  auto* a = new ScaleTo;
  a->endX_ = sx;
  a->endY_ = sy;
  return finish(a, duration);
}

// The end scales are enough; start and delta are captured anew for each run.
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
  if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float s) { return create(duration, s, s); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
  auto* a = new ScaleBy;
  a->endX_ = sx;
  a->endY_ = sy;
  return finish(a, duration);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }

// The factors become differences: a node at scale 2 with factor 1.5 gets a delta of 2 * 1.5 - 2 =
// 1 and ends at 3. A node at scale 0 stays at 0 whatever the factor.
void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  // Here endX_/endY_ hold the factors.
  deltaX_ = startX_ * endX_ - startX_;
  deltaY_ = startY_ * endY_ - startY_;
}

// ---- RotateTo / RotateBy ----

RotateTo* RotateTo::create(float duration, float degrees) {
  auto* a = new RotateTo;
  a->end_ = degrees;
  return finish(a, duration);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Whole turns are dropped so that the difference below is at most a little over one turn for
  // ordinary angles; 730 starts as 10, which looks the same.
  start_ = std::fmod(target->getRotation(), 360.0f);
  diff_ = end_ - start_;
  // The short way round.
  diff_ = std::fmod(diff_, 360.0f);
  // From 350 to 10 the difference is -340, which becomes +20, so the node turns on through 360 and
  // finishes at 370. Exactly 180 either way is left alone.
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* a = new RotateBy;
  a->delta_ = degrees;
  return finish(a, duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Unlike RotateTo, nothing is reduced here, so a delta of 720 makes two full turns.
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

// ---- TintTo / TintBy ----

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto* a = new TintTo;
  a->to_ = {r, g, b};
  return finish(a, duration);
}

TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  // The channels are promoted to int before subtracting, so a falling channel gives a negative
  // difference rather than wrapping.
  target_->setColor({clampByte(from_.r + (to_.r - from_.r) * t), clampByte(from_.g + (to_.g - from_.g) * t),
                     clampByte(from_.b + (to_.b - from_.b) * t)});
}

TintBy* TintBy::create(float duration, short dr, short dg, short db) {
  auto* a = new TintBy;
  a->dr_ = dr;
  a->dg_ = dg;
  a->db_ = db;
  return finish(a, duration);
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintBy::update(float t) {
  if (!target_) return;
  // Each channel is computed from the starting colour and clamped on its own. From 200 with a
  // change of 100, red reaches 255 at t = 0.55 and stays there.
  target_->setColor(
      {clampByte(from_.r + dr_ * t), clampByte(from_.g + dg_ * t), clampByte(from_.b + db_ * t)});
}

// ---- FadeTo / FadeIn / FadeOut ----

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  auto* a = new FadeTo;
  a->to_ = opacity;
  return finish(a, duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The fade begins at the node's present opacity, so it does not jump if the node is already half
  // faded.
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(clampByte(from_ + (to_ - from_) * t));
}

FadeIn* FadeIn::create(float duration) {
  auto* a = new FadeIn;
  // The end is fixed at full opacity, which leaves the duration as the only thing clone has to
  // pass on.
  a->to_ = 255;
  return finish(a, duration);
}

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(float duration) {
  auto* a = new FadeOut;
  a->to_ = 0;
  return finish(a, duration);
}

FadeOut* FadeOut::clone() const { return create(duration_); }

// ---- DelayTime ----

DelayTime* DelayTime::create(float duration) { return finish(new DelayTime, duration); }

DelayTime* DelayTime::clone() const { return create(duration_); }

// Nothing to change on the node; the passing time is the whole effect.
void DelayTime::update(float) {}

}  // namespace engine
