#pragma once
/// @file
/// Timer: calls a method or function with the elapsed seconds, every `interval` seconds, a given
/// number of times, after an optional delay. The scheduler keeps its node timers as Timers; game
/// code can also create one and register it as a per-frame update target of its own.

#include <functional>

#include "engine/ref.h"

namespace engine {

/// A method of a Ref-derived class receiving the elapsed seconds since its previous call.
using SEL_SCHEDULE = void (Ref::*)(float);

/// Converts a method of a Ref-derived class to SEL_SCHEDULE (for `void T::m(float)`).
template <class T>
constexpr SEL_SCHEDULE schedule_selector(void (T::*method)(float)) {
  return static_cast<SEL_SCHEDULE>(method);
}

/// The repeat count of a timer that never stops.
inline constexpr unsigned kRepeatForever = 0xfffffffeu;

/// One repeating or one-shot call. Time is accumulated in double precision; a call is due when the
/// accumulated time reaches the wait within kTimeEpsilon, so that 60 frames of 1/60 s make one
/// second despite rounding.
class Timer : public Ref {
 public:
  /// Slack allowed when comparing accumulated frame times with a wait, in seconds.
  static constexpr double kTimeEpsilon = 1e-6;

  /// A timer calling (target->*selector)(elapsed). interval: seconds between calls, 0 = every
  /// update; repeat: further calls after the first (kRepeatForever = endless); delay: seconds
  /// before the first call, 0 = the first call comes after one interval. The target is not
  /// retained: it must outlive the timer. Returns an autoreleased timer.
  static Timer* create(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat = kRepeatForever,
                       float delay = 0);
  /// A timer identified by target and selector (for unscheduling) but called through invoker;
  /// templates use it to call a derived class's method with its own type.
  static Timer* create(Ref* target, SEL_SCHEDULE selector, std::function<void(float)> invoker, float interval,
                       unsigned repeat, float delay);
  /// The same with a function instead of a method.
  static Timer* create(std::function<void(float)> callback, float interval, unsigned repeat = kRepeatForever,
                       float delay = 0);

  /// Advances the timer by dt seconds and makes the call if it is due (at most one per update).
  /// A finished timer does nothing.
  void update(float dt) override;

  /// Whether all calls have been made (never for an endless timer).
  bool isDone() const { return done_; }
  /// Seconds between calls.
  float getInterval() const { return static_cast<float>(interval_); }
  /// Changes the interval; the time already accumulated counts towards the next call.
  void setInterval(float interval) { interval_ = interval; }
  /// The method's target, or null for a function timer.
  Ref* getTarget() const { return target_; }
  /// The method, or null for a function timer.
  SEL_SCHEDULE getSelector() const { return selector_; }
  /// Number of calls made so far.
  unsigned getTimesExecuted() const { return executed_; }

  /// Replaces the function that makes the call (for a method timer: its invoker).
  void setCallback(std::function<void(float)> callback) { callback_ = std::move(callback); }
  /// Restarts the timer with new settings, as if just created.
  void reset(float interval, unsigned repeat, float delay);

 protected:
  Timer(Ref* target, SEL_SCHEDULE selector, std::function<void(float)> callback, float interval,
        unsigned repeat, float delay);

 private:
  void fire(float elapsed);

  Ref* target_;
  SEL_SCHEDULE selector_;
  std::function<void(float)> callback_;
  double interval_;
  double delay_;
  unsigned repeat_;
  bool useDelay_;
  bool done_ = false;
  double elapsed_ = 0;
  unsigned executed_ = 0;
};

}  // namespace engine
