#pragma once
/// @file
/// ActionManager: runs the actions of every node. The director schedules it before all other
/// update targets. Actions may add, stop or remove actions and nodes from inside their callbacks:
/// removed actions are stopped and skipped at once and erased by the next frame; actions added during
/// a frame start stepping in the next one. A target is retained while it has actions; the last
/// reference then goes to the autorelease pool, so the target lives until the end of the frame.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Action;
class Node;

/// Steps the running actions of all nodes.
class ActionManager : public Ref {
 public:
  ActionManager();
  ~ActionManager() override;

  /// Starts action on target (action->startWithTarget is called now). paused applies only when
  /// target has no running actions yet; otherwise the target's current pause state holds.
  void addAction(Action* action, Node* target, bool paused);
  /// Stops and removes every action of every target.
  void removeAllActions();
  /// Stops and removes every action of target.
  void removeAllActionsFromTarget(Node* target);
  /// Stops and removes one action (looked up on its original target).
  void removeAction(Action* action);
  /// Stops and removes the first action of target with that tag.
  void removeActionByTag(int tag, Node* target);
  /// The first running action of target with that tag, or null.
  Action* getActionByTag(int tag, const Node* target) const;
  /// How many actions target is running.
  unsigned numberOfRunningActionsInTarget(const Node* target) const;
  /// Suspends target's actions.
  void pauseTarget(Node* target);
  /// Resumes them.
  void resumeTarget(Node* target);
  /// Whether target's actions are suspended.
  bool isTargetPaused(const Node* target) const;

  /// One frame: steps every action of every unpaused target by dt seconds.
  void update(float dt) override;

 private:
  struct Element {
    Node* target;
    std::vector<Action*> actions;  // retained; null = removed during a frame
    bool paused;
    bool dead;
  };
  Element* find(const Node* target) const;
  void removeAt(Element* element, std::size_t index);
  void stopAll(Element* element);
  void settle(Element* element);
  void compact();

  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> byTarget_;
  bool ticking_ = false;
  bool dirty_ = false;
};

}  // namespace engine
