#include "engine/timer.h"

#include <utility>

namespace engine {

Timer::Timer(Ref* target, SEL_SCHEDULE selector, std::function<void(float)> callback, float interval,
             unsigned repeat, float delay)
    : target_(target),
      selector_(selector),
      callback_(std::move(callback)),
      interval_(interval < 0 ? 0 : interval),
      delay_(delay < 0 ? 0 : delay),
      repeat_(repeat),
      useDelay_(delay > 0) {}

Timer* Timer::create(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
  auto* t = new Timer(target, selector, nullptr, interval, repeat, delay);
  t->autorelease();
  return t;
}

Timer* Timer::create(Ref* target, SEL_SCHEDULE selector, std::function<void(float)> invoker, float interval,
                     unsigned repeat, float delay) {
  auto* t = new Timer(target, selector, std::move(invoker), interval, repeat, delay);
  t->autorelease();
  return t;
}

Timer* Timer::create(std::function<void(float)> callback, float interval, unsigned repeat, float delay) {
  auto* t = new Timer(nullptr, nullptr, std::move(callback), interval, repeat, delay);
  t->autorelease();
  return t;
}

void Timer::reset(float interval, unsigned repeat, float delay) {
  interval_ = interval < 0 ? 0 : interval;
  delay_ = delay < 0 ? 0 : delay;
  repeat_ = repeat;
  useDelay_ = delay > 0;
  done_ = false;
  elapsed_ = 0;
  executed_ = 0;
}

void Timer::update(float dt) {
  if (done_) return;
  elapsed_ += dt;
  double wait = useDelay_ ? delay_ : interval_;
  if (elapsed_ + kTimeEpsilon < wait) return;
  float reported = static_cast<float>(elapsed_);
  // The overshoot is dropped rather than carried: a late frame must not make the next call come
  // early, and an interval of 0 means "once per update" whatever the frame time.
  elapsed_ = 0;
  useDelay_ = false;
  ++executed_;
  if (repeat_ != kRepeatForever && executed_ > repeat_) done_ = true;
  // Keep this timer alive across the call: the callback may drop the last reference to it.
  retain();
  fire(reported);
  release();
}

void Timer::fire(float elapsed) {
  if (callback_) {
    callback_(elapsed);
  } else if (selector_ && target_) {
    (target_->*selector_)(elapsed);
  }
}

}  // namespace engine
