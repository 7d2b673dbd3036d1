/*
 * Delays calls in two ways: as an action sequence run by a node, or as a Timer updated by the
 * scheduler. The first needs no handle afterwards; the second gives the caller a reference, which
 * lasts from createTimer until destroyTimer, whether or not stopTimer was called in between.
 */
#include "ui/timer_manager.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scheduler.h"

void TimerManager::runAfter(engine::Node* node, float delay, std::function<void()> call) {
  if (!node) return;
  node->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(call))}));
}

void TimerManager::createInterval(engine::Node* node, NodeMethod method, float delay) {
  // The captured pointer is not retained; the node runs this action itself, so the call comes from
  // a node that still exists.
  runAfter(node, delay, [node, method] { (node->*method)(); });
}

engine::Timer* TimerManager::createTimer(engine::Ref* target, engine::SEL_SCHEDULE method, float interval,
                                         unsigned repeat, float delay) {
  engine::Timer* timer = engine::Timer::create(target, method, interval, repeat, delay);
  timer->retain();  // the caller's reference; the pool takes the creation one
  engine::Director::sharedDirector()->getScheduler()->scheduleUpdateForTarget(timer, 0, false);
  return timer;
}

void TimerManager::stopTimer(engine::Timer* timer) {
  if (timer) engine::Director::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(timer);
}

void TimerManager::destroyTimer(engine::Timer* timer) {
  if (!timer) return;
  // The timer leaves the scheduler while the pointer is still valid, because the release may
  // delete it.
  stopTimer(timer);
  timer->release();
}
