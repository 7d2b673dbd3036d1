/*
 * Delivers named notifications synchronously to registered observers, held in one vector in
 * registration order as either a member-function selector or a std::function handler. Removal only
 * marks an entry dead; compact erases marked entries once no post is running. That keeps the
 * indexes used by postNotification valid while handlers add, remove or post again.
 */
#include "engine/notification_center.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::sharedNotificationCenter() {
  static NotificationCenter* center = new NotificationCenter;
  return center;
}

void NotificationCenter::add(Observer observer) {
  // The key is target plus name; the object filter is not part of it. Registering the same target
  // and name again with a different object is silently ignored, and the first filter stays.
  if (isObservingKey(observer.target, observer.name)) return;
  observers_.push_back(std::move(observer));
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name,
                                     Ref* object) {
  if (!target || !selector) return;
  // The pointer is stored twice: as the untyped key used for lookup and as the Ref the selector is
  // called on.
  add(Observer{target, target, selector, nullptr, name, object, false});
}

void NotificationCenter::addFunctionObserver(const void* target, std::function<void(Ref*)> handler,
                                             const std::string& name, Ref* object) {
  if (!target || !handler) return;
  add(Observer{target, nullptr, nullptr, std::move(handler), name, object, false});
}

void NotificationCenter::removeObserverByKey(const void* target, const std::string& name) {
  for (auto& o : observers_)
    if (!o.dead && o.target == target && o.name == name) {
      o.dead = true;
      dirty_ = true;
    }
  // During a post the entry stays in place but is skipped, and the outermost post erases it.
  if (!posting_) compact();
}

int NotificationCenter::removeAllObserversByKey(const void* target) {
  int removed = 0;
  for (auto& o : observers_)
    if (!o.dead && o.target == target) {
      o.dead = true;
      dirty_ = true;
      ++removed;
    }
  if (!posting_) compact();
  return removed;
}

bool NotificationCenter::isObservingKey(const void* target, const std::string& name) const {
  // Dead entries do not count, so a handler can remove its observer and register it again within
  // the same post.
  return std::any_of(observers_.begin(), observers_.end(),
                     [&](const Observer& o) { return !o.dead && o.target == target && o.name == name; });
}

int NotificationCenter::observerCount(const std::string& name) const {
  return static_cast<int>(std::count_if(observers_.begin(), observers_.end(),
                                        [&](const Observer& o) { return !o.dead && o.name == name; }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  if (postHook_) postHook_(name, object);
  ++posting_;
  // Observers added by handlers are appended beyond this count and wait for the next post; the
  // vector may grow (and move) meanwhile, so entries are re-read by index after every call.
  const std::size_t count = observers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (observers_[i].dead || observers_[i].name != name) continue;
    Ref* filter = observers_[i].object;
    // The filter rejects only when both objects are set and differ; posting with a null object
    // reaches filtered observers too.
    if (filter && object && filter != object) continue;
    if (observers_[i].selector) {
      Ref* target = observers_[i].ref;
      SEL_CallFuncO selector = observers_[i].selector;
      (target->*selector)(object);
    } else {
      // Copy: the handler may remove its own observer, and the vector may reallocate.
      std::function<void(Ref*)> handler = observers_[i].handler;
      handler(object);
    }
  }
  // Handlers may post in turn, so posting_ counts nesting and only the outermost post erases.
  if (--posting_ == 0) compact();
}

void NotificationCenter::compact() {
  if (!dirty_) return;
  dirty_ = false;
  std::erase_if(observers_, [](const Observer& o) { return o.dead; });
}

}  // namespace engine
