#pragma once
/// @file
/// NotificationCenter: named broadcasts inside the game ("WIN_LEVEL", "PAUSE_GAME" ...). Observers
/// register a handler for a name, optionally only for posts with a given object. Handlers may add
/// or remove observers (themselves included) while a notification is being dispatched: removed
/// observers are not called again, added ones first hear the next post. Targets are not retained:
/// remove an observer before its target dies.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ref.h"

namespace engine {

/// A method of a Ref-derived class receiving a notification's object (possibly null).
using SEL_CallFuncO = void (Ref::*)(Ref*);

/// The process-wide notification centre.
class NotificationCenter {
 public:
  /// The centre, created on first use.
  static NotificationCenter* sharedNotificationCenter();

  /// Calls (target->*selector)(object) for each post of name. With a non-null object, only posts
  /// with that object or with none reach it. Adding the same target and name twice does nothing.
  void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object = nullptr);
  /// The same for a method of a derived class: addObserver(this, &GameLayer::onWin, "WIN_LEVEL").
  template <class T>
  void addObserver(T* target, void (T::*method)(Ref*), const std::string& name, Ref* object = nullptr) {
    if (!target || !method) return;
    // A typed call: no conversion of the method to a Ref method, which needs a this-adjustment
    // when Ref is not T's first base.
    addFunctionObserver(
        key(target), [target, method](Ref* o) { (target->*method)(o); }, name, object);
  }
  /// A function observer; target is any pointer that identifies it for removal.
  template <class T>
  void addObserver(const T* target, std::function<void(Ref*)> handler, const std::string& name,
                   Ref* object = nullptr) {
    addFunctionObserver(key(target), std::move(handler), name, object);
  }
  /// Removes target's observer of name.
  template <class T>
  void removeObserver(const T* target, const std::string& name) {
    removeObserverByKey(key(target), name);
  }
  /// Removes every observer of target; returns how many.
  template <class T>
  int removeAllObservers(const T* target) {
    return removeAllObserversByKey(key(target));
  }
  /// Whether target observes name.
  template <class T>
  bool isObserving(const T* target, const std::string& name) const {
    return isObservingKey(key(target), name);
  }
  /// Number of live observers of name.
  int observerCount(const std::string& name) const;

  /// Posts name without an object.
  void postNotification(const std::string& name) { postNotification(name, nullptr); }
  /// Posts name with an object: every matching observer is called, in the order they were added.
  void postNotification(const std::string& name, Ref* object);

  /// Called at each post, before the observers, with the name and object (the trace uses it).
  /// Pass an empty function to remove it.
  void setPostHook(std::function<void(const std::string&, Ref*)> hook) { postHook_ = std::move(hook); }

 private:
  NotificationCenter() = default;
  // Observers are identified by address. A Ref-derived target is always identified by its Ref
  // part, so a class whose Ref base is not its first base finds its observers again whether it
  // passes `this` or a Ref pointer.
  template <class T>
  static const void* key(const T* p) {
    if constexpr (std::is_base_of_v<Ref, T>) {
      return static_cast<const Ref*>(p);
    } else {
      return p;
    }
  }
  void addFunctionObserver(const void* key, std::function<void(Ref*)> handler, const std::string& name,
                           Ref* object);
  void removeObserverByKey(const void* key, const std::string& name);
  int removeAllObserversByKey(const void* key);
  bool isObservingKey(const void* key, const std::string& name) const;
  struct Observer {
    const void* target;
    Ref* ref;  // the target as a Ref, for selector observers
    SEL_CallFuncO selector;
    std::function<void(Ref*)> handler;
    std::string name;
    Ref* object;
    bool dead;
  };
  void add(Observer observer);
  void compact();

  std::vector<Observer> observers_;
  std::function<void(const std::string&, Ref*)> postHook_;
  int posting_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
