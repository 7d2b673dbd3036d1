#pragma once
/// @file
/// The action base classes. An action changes its target node over time; the action manager steps
/// it once per frame from the frame after it was started, and removes it when it is done.
///
/// Timing: an interval action accumulates the frame times in double precision and is done on the
/// first step at which the accumulated time reaches its duration (within kTimeEpsilon). So a 1 s
/// delay started before frame 1 finishes in frame 60 at 60 frames per second, and a call that
/// follows it in a sequence fires in that same frame.

#include "engine/ref.h"

namespace engine {

class Node;

/// Base of every action.
class Action : public Ref {
 public:
  /// The tag of an untagged action.
  static constexpr int kInvalidTag = -1;

  /// A fresh, not running copy with the same settings; autoreleased.
  virtual Action* clone() const = 0;
  /// Called when the action starts on target (by the action manager, or by a composite action).
  virtual void startWithTarget(Node* target);
  /// Called when the action finishes or is removed; afterwards getTarget() is null.
  virtual void stop();
  /// Whether the action has finished.
  virtual bool isDone() const;
  /// Advances by dt seconds of frame time.
  virtual void step(float dt);
  /// Applies progress t, from 0 (start) to 1 (end). Eases may pass values outside [0, 1].
  void update(float t) override;

  /// The node being changed while running; null otherwise.
  Node* getTarget() const { return target_; }
  /// The node the action was started on (kept after stop).
  Node* getOriginalTarget() const { return originalTarget_; }
  /// The tag used by stopActionByTag / getActionByTag.
  int getTag() const { return tag_; }
  /// Sets the tag.
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

/// An action with a known duration.
class FiniteTimeAction : public Action {
 public:
  /// Duration in seconds (0 for instant actions).
  float getDuration() const { return duration_; }
  /// Sets the duration; negative values become 0.
  void setDuration(float d) { duration_ = d < 0 ? 0 : d; }

 protected:
  float duration_ = 0;
};

/// Base of the actions that run over a duration; derive from it for custom timed effects (the
/// shake, for instance): override startWithTarget, update(t) and stop, and call the base versions.
class ActionInterval : public FiniteTimeAction {
 public:
  /// Slack allowed when comparing accumulated frame times with the duration, in seconds.
  static constexpr double kTimeEpsilon = 1e-6;

  /// Sets the duration in seconds. Fails (returns false) for a negative or non-finite duration.
  bool initWithDuration(float duration);
  /// Seconds accumulated since the start.
  float getElapsed() const { return static_cast<float>(elapsed_); }
  void startWithTarget(Node* target) override;
  bool isDone() const override;
  /// Accumulates dt and calls update with the progress (1 once the duration is reached).
  void step(float dt) override;

 protected:
  double elapsed_ = 0;
};

/// Base of the actions that happen at once: their step applies update(1) and they are done.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return true; }
  void step(float dt) override;
};

}  // namespace engine
