/*
 * Drives per-frame updates and interval timers for reference-counted targets. A live entry holds
 * one reference on its target and one count in entryCount_; kill() marks the entry dead, lowers
 * the count and queues the reference in releases_. While ticking_ is set, dead entries stay in
 * place, new updates wait in pendingUpdates_ and queued releases wait too, so callbacks can
 * schedule and unschedule without disturbing the loops. The end of update() then erases the dead,
 * merges the pending and flushes the releases.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::update(float dt) {
  // Scales updates and timers alike: with a time scale of 0.5, a step of 0.1 reaches them as 0.05.
  dt *= timeScale_;
  ticking_ = true;
  // Index loops over the sizes at the start of the tick: entries appended by callbacks wait for
  // the next tick, and references into the vectors are never held across a callback.
  const std::size_t updateCount = updates_.size();
  for (std::size_t i = 0; i < updateCount; ++i) {
    const UpdateEntry& e = updates_[i];
    // An entry killed earlier in this tick is skipped here; its target is still alive, because the
    // queued release has not gone out yet.
    if (!e.dead && !e.paused) e.target->update(dt);
  }
  const std::size_t timerCount = timers_.size();
  for (std::size_t i = 0; i < timerCount; ++i) {
    if (timers_[i].dead || timers_[i].paused) continue;
    Timer* timer = timers_[i].timer.get();
    // Keeps the timer alive through its own callback, whatever that does to the entry that owns
    // it.
    timer->retain();
    timer->update(dt);
    // Re-read the entry: a callback may have appended timers (reallocation) or unscheduled this one.
    if (timer->isDone() && timers_[i].timer.get() == timer && !timers_[i].dead)
      kill(timers_[i].dead, timers_[i].target);
    timer->release();
  }
  ticking_ = false;
  compact();
  flushReleases();
}

// Looks in both lists because an update scheduled during a tick stays pending until the tick ends.
// Skipping dead entries lets a target be scheduled again while its old entry still waits to be
// erased. The pointer returned is good until the vector holding it changes.
Scheduler::UpdateEntry* Scheduler::findUpdate(const Ref* target) {
  for (auto& e : updates_)
    if (e.target == target && !e.dead) return &e;
  for (auto& e : pendingUpdates_)
    if (e.target == target && !e.dead) return &e;
  return nullptr;
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const Ref* target) const {
  return const_cast<Scheduler*>(this)->findUpdate(target);
}

// Needs updates_ sorted by ascending priority. upper_bound places a newcomer after its equals, so
// targets of one priority run in the order they were scheduled: adding 0 to 0, 0, 5 puts it at
// index 2.
void Scheduler::insertUpdateSorted(const UpdateEntry& e) {
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), e.priority,
                              [](int p, const UpdateEntry& u) { return p < u.priority; });
  updates_.insert(pos, e);
}

void Scheduler::scheduleUpdateForTarget(Ref* target, int priority, bool paused) {
  if (!target) return;
  if (UpdateEntry* existing = findUpdate(target)) {
    // With an unchanged priority the entry stays as it is, and the paused argument is not applied.
    if (existing->priority == priority) return;
    // The old entry's reference is given up through the queue and the autorelease pool, not at
    // once, so the target survives until the retain below even if the scheduler held the last one.
    unscheduleUpdateForTarget(target);
  }
  target->retain();
  ++entryCount_[target];
  UpdateEntry e{target, priority, paused, false};
  // Inserting into updates_ during the loop would shift entries under its index: a newcomer at 0
  // while entry 2 runs moves that entry to 3, where it would run a second time.
  if (ticking_) {
    pendingUpdates_.push_back(e);
  } else {
    insertUpdateSorted(e);
  }
}

void Scheduler::unscheduleUpdateForTarget(Ref* target) {
  UpdateEntry* e = findUpdate(target);
  if (!e) return;
  kill(e->dead, target);
  settle();
}

bool Scheduler::isUpdateScheduled(const Ref* target) const { return findUpdate(target) != nullptr; }

// Target, selector and key together identify a timer. Selector timers carry an empty key and
// callback timers a null selector, so the two kinds never match each other.
Scheduler::TimerEntry* Scheduler::findTimer(const Ref* target, SEL_SCHEDULE selector,
                                            const std::string& key) {
  for (auto& e : timers_)
    if (!e.dead && e.target == target && e.selector == selector && e.key == key) return &e;
  return nullptr;
}

const Scheduler::TimerEntry* Scheduler::findTimer(const Ref* target, SEL_SCHEDULE selector,
                                                  const std::string& key) const {
  return const_cast<Scheduler*>(this)->findTimer(target, selector, key);
}

void Scheduler::addTimer(Ref* target, SEL_SCHEDULE selector, const std::string& key,
                         std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                         bool paused) {
  if (!target) return;
  // Scheduling a timer that is already live restarts it in place: no second reference or count is
  // taken, an empty callback leaves the old one installed, and the paused flag, unlike for
  // updates, is overwritten.
  if (TimerEntry* existing = findTimer(target, selector, key)) {
    existing->timer->reset(interval, repeat, delay);
    if (callback) existing->timer->setCallback(std::move(callback));
    existing->paused = paused;
    return;
  }
  target->retain();
  ++entryCount_[target];
  Timer* timer = selector ? Timer::create(target, selector, std::move(callback), interval, repeat, delay)
                          : Timer::create(std::move(callback), interval, repeat, delay);
  timers_.push_back(TimerEntry{target, selector, key, Ptr<Timer>(timer), paused, false});
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat,
                                 float delay, bool paused, std::function<void(float)> invoker) {
  if (!selector) return;
  addTimer(target, selector, std::string(), std::move(invoker), interval, repeat, delay, paused);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
  // An empty key is refused because unschedule() and isScheduled() treat it as no key, so such a
  // timer could not be addressed again.
  if (!callback || key.empty()) return;
  addTimer(target, nullptr, key, std::move(callback), interval, repeat, delay, paused);
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Ref* target) {
  TimerEntry* e = selector ? findTimer(target, selector, std::string()) : nullptr;
  if (!e) return;
  kill(e->dead, target);
  settle();
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
  TimerEntry* e = key.empty() ? nullptr : findTimer(target, nullptr, key);
  if (!e) return;
  kill(e->dead, target);
  settle();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
  return selector && findTimer(target, selector, std::string()) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
  return !key.empty() && findTimer(target, nullptr, key) != nullptr;
}

// Kills the target's live entries but leaves the queued releases to the caller, which has to call
// settle() afterwards. The loops can call kill() while iterating because it flags entries without
// adding or erasing any.
void Scheduler::dropTarget(Ref* target) {
  if (!hasEntries(target)) return;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list)
      if (!e.dead && e.target == target) kill(e.dead, target);
  for (auto& e : timers_)
    if (!e.dead && e.target == target) kill(e.dead, target);
  needsCompaction_ = true;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  if (!target) return;
  dropTarget(target);
  settle();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list)
      if (!e.dead) kill(e.dead, e.target);
  for (auto& e : timers_)
    if (!e.dead) kill(e.dead, e.target);
  needsCompaction_ = true;
  settle();
}

// Covers pending updates too, so one scheduled and paused within the same tick starts out paused.
// Dead entries may be flagged as well, which has no effect since update() skips them.
void Scheduler::pauseTarget(Ref* target) {
  if (!hasEntries(target)) return;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list)
      if (e.target == target) e.paused = true;
  for (auto& e : timers_)
    if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
  if (!hasEntries(target)) return;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list)
      if (e.target == target) e.paused = false;
  for (auto& e : timers_)
    if (e.target == target) e.paused = false;
}

// Entries of one target can differ, as each is scheduled with its own flag. The update entry
// answers first; without one, the first live timer does.
bool Scheduler::isTargetPaused(const Ref* target) const {
  if (!hasEntries(target)) return false;
  if (const UpdateEntry* u = findUpdate(target)) return u->paused;
  for (const auto& e : timers_)
    if (!e.dead && e.target == target) return e.paused;
  return false;
}

// Call once per live entry: a second call would lower the count again and queue a reference the
// entry no longer holds. Once the release is flushed the target may be freed while the dead entry
// remains, so its pointer must not be followed after that.
void Scheduler::kill(bool& dead, Ref* target) {
  dead = true;
  auto it = entryCount_.find(target);
  if (it != entryCount_.end() && --it->second == 0) entryCount_.erase(it);
  needsCompaction_ = true;
  releases_.push_back(target);
}

void Scheduler::settle() {
  // Dead entries are erased at the end of the next tick, never here: during a tick the loops must
  // not see a vector shrink, and outside one, erasing per call would make clearing a big scene
  // quadratic. Until then they are skipped.
  if (!ticking_) flushReleases();
}

void Scheduler::compact() {
  if (needsCompaction_) {
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(pendingUpdates_, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(timers_, [](const TimerEntry& e) { return e.dead; });
    needsCompaction_ = false;
  }
  if (!pendingUpdates_.empty()) {
    // Runs after the dead are erased, so an update scheduled and cancelled in the same tick is
    // never merged. Going in list order keeps equal priorities in scheduling order.
    for (const auto& e : pendingUpdates_) insertUpdateSorted(e);
    pendingUpdates_.clear();
  }
}

void Scheduler::flushReleases() {
  // The references go to the autorelease pool rather than straight away: a target that nothing
  // else holds lives until the end of the frame, so no method of it (a node's cleanup, say) finds
  // its object deleted underneath it.
  for (Ref* target : releases_) target->autorelease();
  releases_.clear();
}

}  // namespace engine
