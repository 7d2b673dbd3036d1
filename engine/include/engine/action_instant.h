#pragma once
/// @file
/// Instant actions: they act once, in the frame in which they run (or in which the sequence
/// holding them reaches them). Each factory returns an autoreleased action.

#include <functional>

#include "engine/action.h"
#include "engine/math.h"

namespace engine {

/// A method of a Ref-derived class without arguments.
using SEL_CallFunc = void (Ref::*)();
/// A method of a Ref-derived class receiving the node that runs the action.
using SEL_CallFuncN = void (Ref::*)(Node*);

/// Calls a method or a function. A method's target is retained until the action is destroyed.
class CallFunc : public ActionInstant {
 public:
  /// Calls (target->*selector)().
  static CallFunc* create(Ref* target, SEL_CallFunc selector);
  /// Calls a method of a derived class: CallFunc::create(layer, &MyLayer::onDone).
  template <class T>
  static CallFunc* create(T* target, void (T::*method)()) {
    // A typed call (no conversion to a Ref method); the target is still retained.
    return createKeeping(target, [target, method] { (target->*method)(); });
  }
  /// Calls a function.
  static CallFunc* create(std::function<void()> function);
  ~CallFunc() override;
  CallFunc* clone() const override;
  void update(float t) override;

 private:
  CallFunc() = default;
  static CallFunc* createKeeping(Ref* keepAlive, std::function<void()> function);
  Ref* selectorTarget_ = nullptr;
  SEL_CallFunc selector_ = nullptr;
  std::function<void()> function_;
};

/// Calls a method or a function with the node running the action.
class CallFuncN : public ActionInstant {
 public:
  /// Calls (target->*selector)(node).
  static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
  /// Calls a method of a derived class with the node.
  template <class T>
  static CallFuncN* create(T* target, void (T::*method)(Node*)) {
    return createKeeping(target, [target, method](Node* n) { (target->*method)(n); });
  }
  /// Calls a function with the node.
  static CallFuncN* create(std::function<void(Node*)> function);
  ~CallFuncN() override;
  CallFuncN* clone() const override;
  void update(float t) override;

 private:
  CallFuncN() = default;
  static CallFuncN* createKeeping(Ref* keepAlive, std::function<void(Node*)> function);
  Ref* selectorTarget_ = nullptr;
  SEL_CallFuncN selector_ = nullptr;
  std::function<void(Node*)> function_;
};

/// Makes the node visible.
class Show : public ActionInstant {
 public:
  /// A show action.
  static Show* create();
  Show* clone() const override;
  void update(float t) override;

 private:
  Show() = default;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
 public:
  /// A hide action.
  static Hide* create();
  Hide* clone() const override;
  void update(float t) override;

 private:
  Hide() = default;
};

/// Puts the node at a position.
class Place : public ActionInstant {
 public:
  /// Places the node at position (parent space).
  static Place* create(const Vec2& position);
  Place* clone() const override;
  void update(float t) override;

 private:
  Place() = default;
  Vec2 position_;
};

/// Removes the node from its parent.
class RemoveSelf : public ActionInstant {
 public:
  /// Removes the node, by default with clean-up (which also stops this action's sequence).
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;
  void update(float t) override;

 private:
  RemoveSelf() = default;
  bool cleanup_ = true;
};

}  // namespace engine
