/*
 * Runs the actions of all nodes, grouped in one element per target. The list owns the elements and
 * fixes the order, while byTarget_ finds the live element of a node. Removing an action only
 * empties its slot, so indices stay valid while update walks them. Emptied slots and dead elements
 * are cleared by settle and compact, outside the walk.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() || it->second->dead ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* el = find(target);
  if (!el) {
    // The paused argument counts only for a new element; a target that already has one keeps its
    // state.
    elements_.push_back(std::make_unique<Element>(Element{target, {}, paused, false}));
    el = elements_.back().get();
    byTarget_[target] = el;
    // One reference per element, not per action; settle hands it to the pool when the last action
    // goes.
    target->retain();
  }
  action->retain();
  el->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAt(Element* el, std::size_t index) {
  Action* a = el->actions[index];
  // The slot is emptied before stop, so code run by stop cannot find the action and release it a
  // second time.
  el->actions[index] = nullptr;
  dirty_ = true;
  a->stop();
  a->release();
  // settle shifts the slots, so during a tick it waits for the compaction at the end of update.
  if (!ticking_) settle(el);
}

void ActionManager::stopAll(Element* el) {
  for (std::size_t j = 0; j < el->actions.size(); ++j) {
    Action* a = el->actions[j];
    if (!a) continue;
    el->actions[j] = nullptr;
    a->stop();
    a->release();
  }
  dirty_ = true;
}

void ActionManager::removeAllActions() {
  for (std::size_t i = 0; i < elements_.size(); ++i) stopAll(elements_[i].get());
  if (!ticking_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* el = find(target);
  if (!el) return;
  stopAll(el);
  if (!ticking_) settle(el);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  // The element is looked up by the original target; an action that is not running there is
  // ignored.
  Element* el = find(action->getOriginalTarget());
  if (!el) return;
  for (std::size_t j = 0; j < el->actions.size(); ++j)
    if (el->actions[j] == action) return removeAt(el, j);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* el = find(target);
  if (!el) return;
  for (std::size_t j = 0; j < el->actions.size(); ++j)
    if (el->actions[j] && el->actions[j]->getTag() == tag) return removeAt(el, j);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* el = find(target);
  if (!el) return nullptr;
  for (Action* a : el->actions)
    if (a && a->getTag() == tag) return a;
  return nullptr;
}

// Emptied slots wait in the list during a tick, so the size alone would count too many.
unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  Element* el = find(target);
  if (!el) return 0;
  return static_cast<unsigned>(
      std::count_if(el->actions.begin(), el->actions.end(), [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  // A node without actions has no element, so pausing it leaves no trace.
  if (Element* el = find(target)) el->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* el = find(target)) el->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* el = find(target);
  return el && el->paused;
}

void ActionManager::update(float dt) {
  ticking_ = true;
  // Counts are fixed beforehand: actions added while ticking get their first step in the next
  // update. Elements are held by pointer, so el stays valid when the list grows.
  const std::size_t count = elements_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Element* el = elements_[i].get();
    if (el->dead || el->paused) continue;
    const std::size_t actionCount = el->actions.size();
    for (std::size_t j = 0; j < actionCount; ++j) {
      Action* a = el->actions[j];
      if (!a) continue;
      // The action may be removed (and released) by its own callbacks while it steps.
      a->retain();
      a->step(dt);
      // If a callback already removed the action, its slot is empty and it must not be removed
      // twice.
      if (el->actions[j] == a && a->isDone()) removeAt(el, j);
      a->release();
      // A callback that pauses its target also holds back the target's remaining actions in this
      // tick.
      if (el->dead || el->paused) break;
    }
  }
  ticking_ = false;
  compact();
}

void ActionManager::settle(Element* el) {
  std::erase(el->actions, nullptr);
  if (!el->actions.empty() || el->dead) return;
  // The element stays in the list as a tombstone until the next compaction: erasing it here
  // would make clearing a big scene, node by node, quadratic.
  el->dead = true;
  dirty_ = true;
  byTarget_.erase(el->target);
  // Through the pool, not at once: a target held only by its actions must survive the rest of the
  // method that stopped them (a node's cleanup goes on to unschedule its timers).
  el->target->autorelease();
}

void ActionManager::compact() {
  if (!dirty_) return;
  dirty_ = false;
  for (auto& el : elements_) settle(el.get());
  std::erase_if(elements_, [](const std::unique_ptr<Element>& el) { return el->dead; });
  // settle raises the flag again for each element it retires, and those have just been erased.
  dirty_ = false;
}

}  // namespace engine
