/*
 * Turns raw pixel touches into Touch objects and delivers them to registered delegates. Targeted
 * delegates go first, one touch at a time, and follow only touches they claimed at the start;
 * standard delegates then get what was not swallowed, as one batch. While locked_ is above zero a
 * delivery is running, so additions wait in pending lists and removals only mark entries dead. The
 * outermost delivery calls flush, which applies both and sorts again.
 */
#include "engine/touch_dispatcher.h"

#include <algorithm>

namespace engine {

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

// ---- registration ----

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
  // A dead entry does not count as registered, so a delegate removed during a delivery can be
  // added again in that same delivery.
  if (!delegate || isRegistered(delegate)) return;
  // The sequence number is taken when the delegate is added, so waiting in the pending list does
  // not change its place among equals.
  Targeted h{delegate, priority, ++seq_, swallowsTouches, false, {}};
  if (locked_) {
    pendingTargeted_.push_back(std::move(h));
    needsFlush_ = true;
  } else {
    targeted_.push_back(std::move(h));
    sortHandlers();
  }
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
  if (!delegate || isRegistered(delegate)) return;
  Standard h{delegate, priority, ++seq_, false};
  if (locked_) {
    pendingStandard_.push_back(h);
    needsFlush_ = true;
  } else {
    standard_.push_back(h);
    sortHandlers();
  }
}

void TouchDispatcher::addBackKeyDelegate(BackKeyDelegate* delegate) {
  if (!delegate || isRegistered(delegate)) return;
  if (locked_) {
    pendingBackKeys_.push_back({delegate, false});
    needsFlush_ = true;
  } else {
    // Back-key entries have no priority; they are called in the order they were added.
    backKeys_.push_back({delegate, false});
  }
}

namespace {
template <class List, class D>
bool markDead(List& list, const D* delegate) {
  bool found = false;
  for (auto& h : list)
    if (h.delegate == delegate && !h.dead) {
      h.dead = true;
      found = true;
    }
  return found;
}

template <class List, class D>
bool contains(const List& list, const D* delegate) {
  return std::any_of(list.begin(), list.end(),
                     [delegate](const auto& h) { return h.delegate == delegate && !h.dead; });
}
}  // namespace

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
  bool found = markDead(targeted_, delegate);
  // The call stands left of the || so that it runs even when the first list had a match.
  found = markDead(pendingTargeted_, delegate) || found;
  if (!found) return;
  // Inside a delivery the entry stays, marked dead, until the outermost call unlocks.
  needsFlush_ = true;
  if (!locked_) flush();
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
  bool found = markDead(standard_, delegate);
  found = markDead(pendingStandard_, delegate) || found;
  if (!found) return;
  needsFlush_ = true;
  if (!locked_) flush();
}

void TouchDispatcher::removeBackKeyDelegate(BackKeyDelegate* delegate) {
  bool found = markDead(backKeys_, delegate);
  found = markDead(pendingBackKeys_, delegate) || found;
  if (!found) return;
  needsFlush_ = true;
  if (!locked_) flush();
}

void TouchDispatcher::removeAllDelegates() {
  for (auto& h : targeted_) h.dead = true;
  for (auto& h : standard_) h.dead = true;
  // Pending lists can be emptied at once because no delivery loop walks them; the live lists may
  // be in use and are only marked.
  pendingTargeted_.clear();
  pendingStandard_.clear();
  needsFlush_ = true;
  if (!locked_) flush();
}

void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate) {
  for (auto* list : {&targeted_, &pendingTargeted_})
    for (auto& h : *list)
      if (h.delegate == delegate && !h.dead) h.priority = priority;
  // A change made during a delivery is stored now but reorders the list only at the flush, so the
  // running loop neither skips nor repeats a delegate.
  needsFlush_ = true;
  if (!locked_) flush();
}

void TouchDispatcher::setPriority(int priority, StandardTouchDelegate* delegate) {
  for (auto* list : {&standard_, &pendingStandard_})
    for (auto& h : *list)
      if (h.delegate == delegate && !h.dead) h.priority = priority;
  needsFlush_ = true;
  if (!locked_) flush();
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* d) const {
  return contains(targeted_, d) || contains(pendingTargeted_, d);
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* d) const {
  return contains(standard_, d) || contains(pendingStandard_, d);
}

bool TouchDispatcher::isRegistered(const BackKeyDelegate* d) const {
  return contains(backKeys_, d) || contains(pendingBackKeys_, d);
}

void TouchDispatcher::sortHandlers() {
  // Lower priority first; among equals, the newest first (it sits on top of the older ones).
  auto order = [](const auto& a, const auto& b) {
    // With priorities 0, 0 and -1 added in that order, the calls go third, second, first.
    return a.priority != b.priority ? a.priority < b.priority : a.seq > b.seq;
  };
  std::sort(targeted_.begin(), targeted_.end(), order);
  std::sort(standard_.begin(), standard_.end(), order);
}

void TouchDispatcher::flush() {
  if (!needsFlush_) return;
  needsFlush_ = false;
  // Dead entries go and waiting ones join in one pass, which is valid only while no loop is
  // indexing these lists.
  std::erase_if(targeted_, [](const Targeted& h) { return h.dead; });
  std::erase_if(standard_, [](const Standard& h) { return h.dead; });
  std::erase_if(backKeys_, [](const BackKey& h) { return h.dead; });
  for (auto& h : pendingTargeted_)
    if (!h.dead) targeted_.push_back(std::move(h));
  for (auto& h : pendingStandard_)
    if (!h.dead) standard_.push_back(h);
  for (auto& h : pendingBackKeys_)
    if (!h.dead) backKeys_.push_back(h);
  pendingTargeted_.clear();
  pendingStandard_.clear();
  pendingBackKeys_.clear();
  sortHandlers();
}

// ---- events ----

void TouchDispatcher::setViewGeometry(float pixelsPerPoint, float viewHeight) {
  // Zero or a negative scale becomes 1, as toPoints divides by it.
  pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  viewHeight_ = viewHeight;
}

Vec2 TouchDispatcher::toPoints(float pixelX, float pixelY) const {
  // Pixel y grows downwards and point y upwards. With a scale of 2 and a view height of 320, pixel
  // (100, 40) becomes point (50, 300).
  return {pixelX / pixelsPerPoint_, viewHeight_ - pixelY / pixelsPerPoint_};
}

void TouchDispatcher::handleTouch(TouchPhase phase, int id, float pixelX, float pixelY) {
  handleTouches(phase, {TouchInput{id, pixelX, pixelY}});
}

void TouchDispatcher::handleTouches(TouchPhase phase, const std::vector<TouchInput>& inputs) {
  // A handler may feed events back in (a test, a replay); give a nested call its own buffer.
  std::vector<Touch*> nested;
  std::vector<Touch*>& touches = locked_ ? nested : eventTouches_;
  touches.clear();
  for (const TouchInput& in : inputs) {
    Vec2 p = toPoints(in.x, in.y);
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.id == in.id; });
    if (phase == TouchPhase::Began) {
      if (it != active_.end()) {
        // A lost touch-up: end the old touch as cancelled before the new one begins.
        Ptr<Touch> old = it->touch;
        active_.erase(it);
        dispatch(TouchPhase::Cancelled, {old.get()});
      }
      // Only new touches are refused. Those already active still get their moves and their end,
      // while a refused id is unknown to later phases and is ignored.
      if (!dispatchEvents_) continue;
      auto* t = new Touch;
      t->begin(in.id, p, viewHeight_);
      active_.push_back({in.id, Ptr<Touch>(t)});
      // Gives up the reference from new, leaving active_ as the owner.
      t->release();
      touches.push_back(t);
    } else if (it != active_.end()) {
      it->touch->moveTo(p);
      touches.push_back(it->touch.get());
    }
  }
  if (touches.empty()) return;
  // Keep the touches alive while they are dispatched: ending removes them from active_.
  std::vector<Ptr<Touch>> keep;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    // The list of touches holds bare pointers, so without these references the erase below could
    // destroy them before delivery.
    keep.assign(touches.begin(), touches.end());
    std::erase_if(active_, [&](const Active& a) {
      return std::find(touches.begin(), touches.end(), a.touch.get()) != touches.end();
    });
  }
  dispatch(phase, touches);
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
  ++locked_;
  std::vector<Touch*> nested;
  // A nested delivery needs its own list, since the outer one still reads remaining_ after its
  // callbacks return.
  std::vector<Touch*>& remaining = locked_ > 1 ? nested : remaining_;
  remaining.assign(touches.begin(), touches.end());
  const std::size_t targetedCount = targeted_.size();
  for (Touch* touch : touches) {
    for (std::size_t i = 0; i < targetedCount; ++i) {
      // targeted_ does not change shape while locked: adds wait, removals only mark.
      Targeted& h = targeted_[i];
      if (h.dead) continue;
      bool claimed = false;
      if (phase == TouchPhase::Began) {
        // The delegate may remove itself inside the callback; then its claim is not recorded, and
        // the touch passes on to the others.
        if (h.delegate->onTouchBegan(touch) && !h.dead) {
          h.claimed.push_back(touch);
          claimed = true;
        }
      } else {
        // Later phases reach only delegates that claimed this touch when it began.
        auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
        if (it != h.claimed.end()) {
          claimed = true;
          // The claim ends before the callback, so events fed back in from there no longer find
          // it, and the iterator is not needed afterwards.
          if (phase != TouchPhase::Moved) h.claimed.erase(it);
          switch (phase) {
            case TouchPhase::Moved:
              h.delegate->onTouchMoved(touch);
              break;
            case TouchPhase::Ended:
              h.delegate->onTouchEnded(touch);
              break;
            case TouchPhase::Cancelled:
              h.delegate->onTouchCancelled(touch);
              break;
            case TouchPhase::Began:
              break;
          }
        }
      }
      // A claim without swallowing lets further targeted delegates claim the same touch too. With
      // swallowing, the touch stops here and is also hidden from standard delegates: of touches A
      // and B, if A is swallowed they see only B.
      if (claimed && h.swallows) {
        std::erase(remaining, touch);
        break;
      }
    }
  }
  if (!remaining.empty()) {
    const std::size_t standardCount = standard_.size();
    for (std::size_t i = 0; i < standardCount; ++i) {
      // Tested anew on each turn, because a delegate called earlier in this loop may have removed
      // this one.
      if (standard_[i].dead) continue;
      StandardTouchDelegate* d = standard_[i].delegate;
      switch (phase) {
        case TouchPhase::Began:
          d->onTouchesBegan(remaining);
          break;
        case TouchPhase::Moved:
          d->onTouchesMoved(remaining);
          break;
        case TouchPhase::Ended:
          d->onTouchesEnded(remaining);
          break;
        case TouchPhase::Cancelled:
          d->onTouchesCancelled(remaining);
          break;
      }
    }
  }
  // Only the outermost level may flush; an inner one would reshape lists that an outer loop is
  // still indexing.
  if (--locked_ == 0) flush();
}

// Every live delegate gets the key, as none can swallow it. The result tells whether at least one
// was called.
bool TouchDispatcher::dispatchBackKey() {
  ++locked_;
  bool delivered = false;
  const std::size_t count = backKeys_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (backKeys_[i].dead) continue;
    backKeys_[i].delegate->onBackKey();
    delivered = true;
  }
  if (--locked_ == 0) flush();
  return delivered;
}

}  // namespace engine
