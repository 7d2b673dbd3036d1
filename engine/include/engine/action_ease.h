#pragma once
/// @file
/// Eases: wrap an interval action and reshape its progress curve. Each factory returns an
/// autoreleased action with the inner action's duration.

#include "engine/action.h"
#include "engine/ptr.h"

namespace engine {

/// Base of the eases: forwards start and stop, and passes ease(t) to the inner action.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  /// The eased action.
  ActionInterval* getInnerAction() const { return inner_.get(); }
  /// The progress curve: maps t in [0, 1] to the inner action's progress.
  virtual float ease(float t) const = 0;

 protected:
  ActionEase() = default;
  /// Wraps action (null gives an ease of duration 0 that does nothing).
  void initWithAction(ActionInterval* action);
  Ptr<ActionInterval> inner_;
};

/// Starts slowly: progress t^rate.
class EaseIn : public ActionEase {
 public:
  /// Wraps action with the given rate (> 1 for a slow start).
  static EaseIn* create(ActionInterval* action, float rate);
  EaseIn* clone() const override;
  float ease(float t) const override;

 private:
  EaseIn() = default;
  float rate_ = 2;
};

/// Ends slowly: progress t^(1/rate).
class EaseOut : public ActionEase {
 public:
  /// Wraps action with the given rate (> 1 for a slow end).
  static EaseOut* create(ActionInterval* action, float rate);
  EaseOut* clone() const override;
  float ease(float t) const override;

 private:
  EaseOut() = default;
  float rate_ = 2;
};

/// Slow start and slow end.
class EaseInOut : public ActionEase {
 public:
  /// Wraps action with the given rate.
  static EaseInOut* create(ActionInterval* action, float rate);
  EaseInOut* clone() const override;
  float ease(float t) const override;

 private:
  EaseInOut() = default;
  float rate_ = 2;
};

/// Overshoots and settles like a spring: progress 2^(-10t)·sin((t - period/4)·2π/period) + 1.
class EaseElasticOut : public ActionEase {
 public:
  /// Wraps action with the given oscillation period (0.3 is the usual value).
  static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
  EaseElasticOut* clone() const override;
  float ease(float t) const override;

 private:
  EaseElasticOut() = default;
  float period_ = 0.3f;
};

}  // namespace engine
