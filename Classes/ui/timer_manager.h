#pragma once
/// @file
/// TimerManager: delayed one-shot calls run by a node, and repeating timers on the engine's
/// scheduler.

#include "engine/timer.h"

namespace engine {
class Node;
}

/// Delayed calls and repeating timers. Stateless.
class TimerManager {
 public:
  /// A method of a node without arguments.
  using NodeMethod = void (engine::Node::*)();

  /// After `delay` seconds the node calls `method` on itself (cancelled if the node's actions are
  /// stopped or it leaves the scene).
  static void createInterval(engine::Node* node, NodeMethod method, float delay);
  /// After `delay` seconds `method` is called on `target`; `node` only carries the action.
  template <class T>
  static void createIntervalonObject(engine::Node* node, void (T::*method)(), float delay, T* target);
  /// A timer calling `method(elapsed)` on `target` every `interval` seconds (0: every frame),
  /// `repeat` further times (engine::kRepeatForever: endless), the first call after `delay` (0:
  /// after one interval), registered with the scheduler. The caller holds the one reference and
  /// must destroy the timer before `target` goes.
  static engine::Timer* createTimer(engine::Ref* target, engine::SEL_SCHEDULE method, float interval,
                                    unsigned repeat, float delay);
  /// Takes the timer off the scheduler; the caller keeps its reference.
  static void stopTimer(engine::Timer* timer);
  /// Takes the timer off the scheduler and drops the caller's reference.
  static void destroyTimer(engine::Timer* timer);

 private:
  static void runAfter(engine::Node* node, float delay, std::function<void()> call);
};

template <class T>
void TimerManager::createIntervalonObject(engine::Node* node, void (T::*method)(), float delay, T* target) {
  runAfter(node, delay, [target, method] { (target->*method)(); });
}
