#pragma once
/// @file
/// ShakeAction: shakes a node around its place for a while and puts it back at the end. Movement
/// that other actions give the node meanwhile survives the shake.

#include "engine/action.h"
#include "engine/math.h"

/// A timed shake. `rate` is the number of shakes spread over the whole duration (0: one on every
/// update); with dampening the shake fades out linearly.
class ShakeAction : public engine::ActionInterval {
 public:
  /// A shake of `duration` seconds, at most `strength` away in x and y (node units). Autoreleased.
  static ShakeAction* create(float duration, engine::Vec2 strength, bool dampening, int rate);
  /// Dampened, `rate` shakes.
  static ShakeAction* create(float duration, engine::Vec2 strength, int rate);
  /// A shake on every update.
  static ShakeAction* create(float duration, engine::Vec2 strength, bool dampening);
  /// Dampened, a shake on every update.
  static ShakeAction* create(float duration, engine::Vec2 strength);

  /// Sets duration, strength, dampening and rate; false only when the duration is refused.
  bool initWithDuration(float duration, engine::Vec2 strength, bool dampening, int rate);

  ShakeAction* clone() const override;
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  /// Undoes the last offset, then stops.
  void stop() override;

  /// The displacement the last shake applied.
  engine::Vec2 lastOffset() const { return lastOffset_; }

 private:
  ShakeAction() = default;

  float interval_ = 0;
  float nextShakeTime_ = 0;
  bool dampening_ = true;
  engine::Vec2 strength_;
  engine::Vec2 currentStrength_;
  engine::Vec2 lastOffset_;
  int rate_ = 0;
};
