#pragma once
/// @file
/// Scheduler: the per-frame heart of the engine. Each tick it calls the update targets in order of
/// priority (lower first; equal priorities in the order they were scheduled), then the timers in
/// the order they were scheduled.
///
/// Safety during a tick: callbacks may schedule, unschedule (themselves or others), pause, resume
/// or remove nodes. Removed entries are skipped at once and erased at the end of the next tick;
/// entries added during a tick start with the next one. Every entry retains its target; when the entry is
/// removed the reference goes to the autorelease pool, so a target lives at least until the end of
/// the frame and never dies inside a callback or inside one of its own methods.

#include <climits>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ptr.h"
#include "engine/ref.h"
#include "engine/timer.h"

namespace engine {

/// Calls update targets and timers once per frame.
class Scheduler : public Ref {
 public:
  /// The priority of the engine's own update targets (the action manager): before everything.
  static constexpr int kPrioritySystem = INT_MIN;

  Scheduler();
  ~Scheduler() override;

  /// One tick: dt seconds (scaled by the time scale) pass for every update target and timer.
  void update(float dt) override;

  /// Multiplies every dt given to update (1 = real time; 0.5 = slow motion). Negative is taken as 0.
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// The time scale.
  float getTimeScale() const { return timeScale_; }

  /// Calls target->update(dt) every tick, ordered by priority. Scheduling a target again with
  /// another priority moves it; with the same priority it changes nothing.
  void scheduleUpdateForTarget(Ref* target, int priority, bool paused);
  /// Stops the per-frame update of target (nothing if it has none).
  void unscheduleUpdateForTarget(Ref* target);
  /// Whether target has a live per-frame update.
  bool isUpdateScheduled(const Ref* target) const;

  /// Calls (target->*selector)(elapsed) every interval seconds (0 = every tick), repeat further
  /// times after the first (kRepeatForever = endless), the first call after delay seconds (0 = after
  /// one interval). Scheduling the same target and selector again restarts it with the new values
  /// (a function timer also takes the new function).
  /// An invoker, if given, makes the call instead of the selector (which then only identifies the
  /// timer); the Node templates pass a typed call of the derived class's method.
  void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                        bool paused, std::function<void(float)> invoker = nullptr);
  /// The same, endless and without delay.
  void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0, paused);
  }
  /// A function timer, identified by target and key; otherwise as scheduleSelector.
  void schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                unsigned repeat, float delay, bool paused);
  /// Removes the timer of target with that selector (nothing if there is none).
  void unscheduleSelector(SEL_SCHEDULE selector, Ref* target);
  /// Removes the function timer of target with that key.
  void unschedule(const std::string& key, Ref* target);
  /// Whether a live timer of target has that selector.
  bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
  /// Whether a live function timer of target has that key.
  bool isScheduled(const std::string& key, const Ref* target) const;

  /// Removes the update and all timers of target.
  void unscheduleAllForTarget(Ref* target);
  /// Removes every update and timer, the engine's own included.
  void unscheduleAll();

  /// Suspends the update and the timers of target (they keep their state).
  void pauseTarget(Ref* target);
  /// Lets them run again.
  void resumeTarget(Ref* target);
  /// Whether target has an entry and its entries are paused.
  bool isTargetPaused(const Ref* target) const;

 private:
  struct UpdateEntry {
    Ref* target;
    int priority;
    bool paused;
    bool dead;
  };
  struct TimerEntry {
    Ref* target;
    SEL_SCHEDULE selector;  // null for function timers
    std::string key;        // empty for selector timers
    Ptr<Timer> timer;
    bool paused;
    bool dead;
  };

  UpdateEntry* findUpdate(const Ref* target);
  const UpdateEntry* findUpdate(const Ref* target) const;
  TimerEntry* findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string& key);
  const TimerEntry* findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string& key) const;
  void addTimer(Ref* target, SEL_SCHEDULE selector, const std::string& key,
                std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                bool paused);
  void insertUpdateSorted(const UpdateEntry& e);
  void dropTarget(Ref* target);
  void kill(bool& dead, Ref* target);
  // Every node pauses and resumes itself on exit and enter; most have no entries, and this lets
  // them return at once instead of scanning every entry.
  bool hasEntries(const Ref* target) const { return entryCount_.count(target) != 0; }
  void settle();
  void compact();
  void flushReleases();

  std::vector<UpdateEntry> updates_;                     // sorted by priority, stable
  std::vector<UpdateEntry> pendingUpdates_;              // scheduled during a tick
  std::vector<TimerEntry> timers_;                       // in scheduling order
  std::vector<Ref*> releases_;                           // targets whose entries were removed
  std::unordered_map<const Ref*, unsigned> entryCount_;  // live entries per target
  float timeScale_ = 1;
  bool ticking_ = false;
  bool needsCompaction_ = false;
};

}  // namespace engine
