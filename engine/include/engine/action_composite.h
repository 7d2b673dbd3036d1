#pragma once
/// @file
/// Actions made of actions: Sequence (one after another), Spawn (all at once), Repeat (N times)
/// and RepeatForever. They retain their inner actions. Instant actions inside a sequence fire in the
/// frame in which the sequence reaches them; several instants in a row fire in the same frame.

#include <initializer_list>
#include <vector>

#include "engine/action.h"
#include "engine/ptr.h"

namespace engine {

/// Runs its actions one after another; lasts the sum of their durations.
class Sequence : public ActionInterval {
 public:
  /// A sequence of the given actions (nulls are skipped); autoreleased.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  /// The same from a vector.
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  Sequence* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Sequence() = default;
  std::vector<Ptr<FiniteTimeAction>> actions_;
  std::vector<double> ends_;  // cumulative end time of each action
  std::size_t current_ = 0;   // first action not yet finished
  bool currentStarted_ = false;
};

/// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  /// A spawn of the given actions (nulls are skipped); autoreleased.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  /// The same from a vector.
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  Spawn* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Spawn() = default;
  std::vector<Ptr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

/// Runs an action a number of times, restarting it each time (a MoveBy then moves further each
/// round).
class Repeat : public ActionInterval {
 public:
  /// times runs of action; autoreleased. times = 0 makes an action that does nothing.
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  Repeat* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  /// The repeated action.
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }

 private:
  Repeat() = default;
  Ptr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned completed_ = 0;
  bool innerRunning_ = false;
};

/// Runs an interval action again and again until stopped; never done.
class RepeatForever : public Action {
 public:
  /// Endless runs of action; autoreleased.
  static RepeatForever* create(ActionInterval* action);
  RepeatForever* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;
  /// The repeated action.
  ActionInterval* getInnerAction() const { return inner_.get(); }

 private:
  RepeatForever() = default;
  Ptr<ActionInterval> inner_;
};

}  // namespace engine
