/*
 * Runs actions in order, side by side or repeatedly by translating the composite's own progress
 * into that of its inner actions. Sequence, Spawn and Repeat do this in update(), where their
 * known duration turns t back into seconds or rounds; RepeatForever has no total, so it forwards
 * raw time in step(). An inner action is started before its first update, and one that finishes
 * normally in the first three gets update(1) and then stop().
 */
#include "engine/action_composite.h"

#include <algorithm>
#include <limits>

#include "engine/node.h"

namespace engine {

// Every composite checks target_ after each inner action: an inner call-back may stop the whole
// composite (stopAllActions, removal with clean-up), after which nothing more may run.

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Sequence;
  double total = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    s->actions_.emplace_back(a);
    // Running totals give each action's end time: durations 1 and 2 store 1 and 3. Null entries
    // are dropped, so both vectors keep matching indexes.
    total += a->getDuration();
    s->ends_.push_back(total);
  }
  s->initWithDuration(static_cast<float>(total));
  s->autorelease();
  return s;
}

// Copies are rebuilt through create(), so the clone carries over neither target nor progress.
Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
  return create(copies);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // An action that finished was already stopped by update(), which also cleared currentStarted_,
  // so it is not stopped twice.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  // The total was narrowed to float, so t * duration_ could fall just short of the last end;
  // infinity makes the final update complete everything.
  const double now = t >= 1 ? std::numeric_limits<double>::infinity() : static_cast<double>(t) * duration_;
  Node* target = target_;
  // One large step may finish several actions. With durations 1 and 2 and t = 0.5, now is 1.5: the
  // first gets update(1) and stop(), the second starts and gets (1.5 - 1) / 2 = 0.25.
  while (target_ && current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_].get();
    if (!currentStarted_) {
      a->startWithTarget(target);
      currentStarted_ = true;
      if (!target_) return;
    }
    const double end = ends_[current_];
    if (now + ActionInterval::kTimeEpsilon >= end) {
      a->update(1);
      // If the call-back stopped the sequence, stop() has already stopped this action, since
      // currentStarted_ was still true.
      if (!target_) return;
      a->stop();
      ++current_;
      currentStarted_ = false;
      continue;
    }
    const double start = end - a->getDuration();
    a->update(static_cast<float>((now - start) / a->getDuration()));
    return;
  }
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Spawn;
  float longest = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    s->actions_.emplace_back(a);
    longest = std::max(longest, a->getDuration());
  }
  s->finished_.assign(s->actions_.size(), false);
  s->initWithDuration(longest);
  s->autorelease();
  return s;
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
  return create(copies);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  std::fill(finished_.begin(), finished_.end(), false);
  for (auto& a : actions_) {
    a->startWithTarget(target);
    if (!target_) return;
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
  // Marking all as finished keeps a second stop() from reaching the inner actions again.
  std::fill(finished_.begin(), finished_.end(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const double now = t >= 1 ? std::numeric_limits<double>::infinity() : static_cast<double>(t) * duration_;
  for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* a = actions_[i].get();
    const double d = a->getDuration();
    // Shorter actions end early: with durations 1 and 2, t = 0.25 gives them 0.5 and 0.25, and t =
    // 0.5 completes the first. A zero duration lands here, away from the division.
    if (now + ActionInterval::kTimeEpsilon >= d) {
      finished_[i] = true;
      a->update(1);
      if (!target_) return;
      a->stop();
    } else {
      a->update(static_cast<float>(now / d));
    }
  }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  auto* r = new Repeat;
  r->inner_ = action;
  // A null action becomes zero rounds, so update() returns before touching inner_.
  r->times_ = action ? times : 0;
  r->initWithDuration(action ? action->getDuration() * static_cast<float>(r->times_) : 0);
  r->autorelease();
  return r;
}

Repeat* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  innerRunning_ = false;
}

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  if (times_ == 0) return;
  const double innerDuration = inner_->getDuration();
  // Progress in rounds: 2.5 means two rounds done and the third half-way.
  const double rounds = t >= 1 || innerDuration <= 0 ? std::numeric_limits<double>::infinity()
                                                     : static_cast<double>(t) * times_;
  Node* target = target_;
  while (target_ && completed_ < times_) {
    if (!innerRunning_) {
      inner_->startWithTarget(target);
      innerRunning_ = true;
      if (!target_) return;
    }
    // The tolerance is in seconds but the comparison is in rounds, hence the division by the
    // length of a round.
    const double epsilon = innerDuration > 0 ? ActionInterval::kTimeEpsilon / innerDuration : 0;
    if (rounds + epsilon >= completed_ + 1) {
      inner_->update(1);
      if (!target_) return;
      inner_->stop();
      innerRunning_ = false;
      ++completed_;
      continue;
    }
    // With times_ = 4 and t = 0.625, rounds is 2.5; two are completed and the third gets 0.5.
    inner_->update(static_cast<float>(rounds - completed_));
    return;
  }
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
  auto* r = new RepeatForever;
  r->inner_ = action;
  r->autorelease();
  return r;
}

RepeatForever* RepeatForever::clone() const { return create(static_cast<ActionInterval*>(inner_->clone())); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (inner_ && inner_->getTarget()) inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  if (!inner_ || !target_) return;
  Node* target = target_;
  inner_->step(dt);
  if (!target_ || !inner_->isDone()) return;
  // Start the next round with the time that overshot this one, so rounds do not drift.
  double overshoot = std::max(0.0, static_cast<double>(inner_->getElapsed()) - inner_->getDuration());
  // This resets the inner elapsed time, so the overshoot has to be read beforehand.
  inner_->startWithTarget(target);
  // An inner duration of 1 reached at 1.25 starts the next round at 0.25. A zero-length inner
  // action skips this and runs one round per step.
  if (overshoot > 0 && inner_->getDuration() > 0) inner_->step(static_cast<float>(overshoot));
}

}  // namespace engine
