/*
 * Implements the scene-graph node: hierarchy, local transform, inherited colour and opacity, life
 * cycle and drawing. Setters mostly store a value and mark the transform or child order as dirty,
 * and the next reader brings it up to date. Enter, exit and cleanup calls run down the tree, and
 * the running flag decides whether actions and timers start active or paused. A parent retains its
 * children, while a child's parent pointer is a plain link that is cleared when the two separate.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

namespace engine {

namespace {
// Global insertion counter: ties in z are broken by the order of arrival.
unsigned long g_orderOfArrival = 1;
}  // namespace

Node::Node()
    : scheduler_(Director::sharedDirector()->getScheduler()),
      actionManager_(Director::sharedDirector()->getActionManager()) {
  // Retained because the destructor and the forwarding methods below use both for as long as the
  // node lives.
  scheduler_->retain();
  actionManager_->retain();
}

Node::~Node() {
  for (Node* child : children_) {
    // A child retained elsewhere outlives this node and must not keep a pointer to it.
    child->parent_ = nullptr;
    child->release();
  }
  actionManager_->release();
  scheduler_->release();
}

Node* Node::create() {
  auto* n = new Node;
  if (!n->init()) {
    delete n;
    return nullptr;
  }
  n->autorelease();
  return n;
}

bool Node::init() { return true; }

// ---- hierarchy ----

void Node::addChild(Node* child) {
  // Keeps the z and tag the child already has. Null is passed on so that the full overload can log
  // it.
  addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int z, int tag) {
  if (!child) {
    log("Node::addChild: null child ignored");
    return;
  }
  if (child->parent_) {
    log("Node::addChild: the child already has a parent; ignored");
    return;
  }
  if (child == this) {
    log("Node::addChild: a node cannot be its own child; ignored");
    return;
  }
  // This is the parent's reference; detachChild, removeAllChildrenWithCleanup or the destructor
  // gives it back.
  child->retain();
  child->tag_ = tag;
  insertChild(child, z);
  // Set before onEnter, so that the child can already reach its parent and ancestors there.
  child->parent_ = this;
  // A child joining a running parent has missed the parent's own enter calls, so it gets both now.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Inserting z 3 after children at 0 and 5 marks the list dirty; inserting another 5 does not.
void Node::insertChild(Node* child, int z) {
  child->zOrder_ = z;
  child->orderOfArrival_ = g_orderOfArrival++;
  // Appending keeps the list sorted when z is not below the last child's; otherwise the next
  // visit sorts it.
  if (!children_.empty() && children_.back()->zOrder_ > z) reorderDirty_ = true;
  children_.push_back(child);
}

void Node::sortAllChildren() const {
  if (!reorderDirty_) return;
  // The order of arrival makes the key unique, so the unstable std::sort gives the one stable
  // order, in O(n log n) and without allocating (unlike std::stable_sort).
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
  });
  reorderDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
  // Callers get the live list in drawing order, so adding or removing children while iterating
  // over it invalidates their iterators.
  sortAllChildren();
  return children_;
}

Node* Node::getChildByTag(int tag) const {
  // Sorting first makes duplicate tags predictable: the match drawn first wins. Only direct
  // children are searched.
  sortAllChildren();
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  reorderDirty_ = true;
  // A new arrival number moves the child behind its equals in the list even when z stays the same,
  // so it is drawn after them.
  child->orderOfArrival_ = g_orderOfArrival++;
  child->zOrder_ = z;
}

void Node::setZOrder(int z) {
  if (parent_) {
    // The parent must hear of the change, or its list would stay in the old order.
    parent_->reorderChild(this, z);
  } else {
    zOrder_ = z;
  }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
  // Keep the child alive through onExit/cleanup even if those drop other references.
  child->retain();
  // Exit comes before cleanup and while the parent link still stands, so the child's onExit can
  // use its parent.
  if (running_ && child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // onExit may itself have rearranged our children: find the child again.
  if (index >= children_.size() || children_[index] != child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    index = static_cast<std::size_t>(it - children_.begin());
  }
  // If the callbacks already removed the child, the index equals the list size and the parent's
  // reference is gone; only the temporary one below remains to be released.
  if (index < children_.size()) {
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->release();
  }
  // Undoes the retain at the top and may destroy the child.
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> old;
  // Emptying the list first lets callbacks add children without disturbing this loop. A
  // removeChild call for one of the old children finds nothing, so it is not released twice.
  old.swap(children_);
  reorderDirty_ = false;
  for (Node* c : old) {
    if (running_) c->onExit();
    if (cleanup) c->cleanup();
    c->parent_ = nullptr;
    c->release();
  }
}

// ---- geometry ----

void Node::setPosition(const Vec2& p) {
  position_ = p;
  transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchorPoint_ = anchor;
  transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
  // An anchor of (0.5, 0.5) on a 200 by 100 node gives (100, 50).
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  // The anchor is a fraction of the size, so resizing shifts the transform too.
  transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorPointForPosition_ = ignore;
  transformDirty_ = true;
}

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  transformDirty_ = true;
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
}

// ---- appearance ----

std::uint8_t Node::getDisplayedOpacity() const {
  unsigned value = opacity_;
  // The walk stops at the first ancestor that does not cascade, even if others above it do. Each
  // step rounds down: 128 under a parent at 128 gives 64.
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) value = value * p->opacity_ / 255;
  return static_cast<std::uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
  unsigned r = color_.r, g = color_.g, b = color_.b;
  // Same walk as for opacity, channel by channel; a white ancestor changes nothing.
  for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
    r = r * p->color_.r / 255;
    g = g * p->color_.g / 255;
    b = b * p->color_.b / 255;
  }
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// ---- transforms ----

const AffineTransform& Node::nodeToParentTransform() const {
  // The returned reference is to the cached member, so a later recomputation changes what it
  // shows.
  if (!transformDirty_) return transform_;
  Vec2 anchor = getAnchorPointInPoints();
  float x = position_.x, y = position_.y;
  // Adding the anchor here offsets its subtraction below, so that without scale or rotation the
  // position is that of the lower-left corner.
  if (ignoreAnchorPointForPosition_) {
    x += anchor.x;
    y += anchor.y;
  }
  // Clockwise degrees: the maths angle is the negative.
  float c = 1, s = 0;
  // Unrotated nodes skip the trigonometry and keep exact values. At 90 degrees s is -1, which
  // turns the x axis downwards.
  if (rotation_ != 0) {
    float radians = -degreesToRadians(rotation_);
    c = std::cos(radians);
    s = std::sin(radians);
  }
  // p_parent = R * S * (p - anchor) + (x, y)
  AffineTransform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
  // Moves the anchor onto (x, y). A 100 by 50 node at (200, 100), scaled by 2 with a centred
  // anchor, gets tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
  if (anchor.x != 0 || anchor.y != 0) {
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
  }
  transform_ = t;
  transformDirty_ = false;
  return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Applies the node's own transform first and the root's last. The product is not cached, because
  // an ancestor may change without telling its descendants.
  for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

// The AR variants measure from the anchor point instead of the lower-left corner, so the anchor
// itself is (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  // A null touch gives (0, 0), which cannot be told from a real touch at the origin.
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
  // In the parent's coordinates and from this node's content size alone; children reaching beyond
  // it are not counted.
  return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- life cycle ----

namespace {
// Life-cycle calls may add or remove siblings; walk a retained snapshot so none is skipped or
// touched after it died.
template <class F>
void forEachChildSnapshot(const std::vector<Node*>& children, F&& f) {
  if (children.empty()) return;
  std::vector<Node*> snapshot(children);
  // All are retained before the first call, since handling one child may release a later one.
  for (Node* c : snapshot) c->retain();
  for (Node* c : snapshot) f(c);
  for (Node* c : snapshot) c->release();
}
}  // namespace

void Node::onEnter() {
  // Set before the children enter, so that a child added during the walk is entered by addChild.
  running_ = true;
  resumeSchedulerAndActions();
  sortAllChildren();
  forEachChildSnapshot(children_, [this](Node* c) {
    // A sibling's onEnter may have removed this child, or removed and re-added it, in which case
    // it is already running.
    if (c->parent_ == this && !c->running_) c->onEnter();
  });
}

void Node::onEnterTransitionDidFinish() {
  forEachChildSnapshot(children_, [this](Node* c) {
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
  });
}

void Node::onExit() {
  // Children exit first, while this node still counts as running; its own timers and actions are
  // paused after them.
  forEachChildSnapshot(children_, [this](Node* c) {
    if (c->parent_ == this && c->running_) c->onExit();
  });
  pauseSchedulerAndActions();
  running_ = false;
}

// Drops the actions and timers of the whole subtree. Removal without cleanup merely pauses them,
// so they resume when the node enters again.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  forEachChildSnapshot(children_, [](Node* c) { c->cleanup(); });
}

// ---- actions ----

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // An action given to a node that is not running starts paused, and onEnter resumes it. The
  // scheduling methods below pass the same flag.
  actionManager_->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager_->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }

unsigned Node::numberOfRunningActions() const { return actionManager_->numberOfRunningActionsInTarget(this); }

void Node::setActionManager(ActionManager* manager) {
  if (!manager || manager == actionManager_) return;
  // Actions do not move to the new manager. They must be stopped while actionManager_ still points
  // to the old one.
  stopAllActions();
  manager->retain();
  actionManager_->release();
  actionManager_ = manager;
}

// ---- scheduling ----

void Node::scheduleUpdateWithPriority(int priority) {
  scheduler_->scheduleUpdateForTarget(this, priority, !running_);
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdateForTarget(this); }

void Node::update(float) {}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
  scheduler_->scheduleSelector(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleBound(SEL_SCHEDULE selector, std::function<void(float)> invoker, float interval,
                         unsigned repeat, float delay) {
  scheduler_->scheduleSelector(selector, this, interval, repeat, delay, !running_, std::move(invoker));
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
  scheduler_->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::unschedule(SEL_SCHEDULE selector) { scheduler_->unscheduleSelector(selector, this); }

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return scheduler_->isScheduled(selector, this); }

void Node::unscheduleAllSelectors() { scheduler_->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
  scheduler_->pauseTarget(this);
  actionManager_->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler_->resumeTarget(this);
  actionManager_->resumeTarget(this);
}

void Node::setScheduler(Scheduler* scheduler) {
  if (!scheduler || scheduler == scheduler_) return;
  // Timers are dropped, not moved, and this must go through the old scheduler, before the switch.
  unscheduleAllSelectors();
  scheduler->retain();
  scheduler_->release();
  scheduler_ = scheduler;
}

// ---- drawing ----

void Node::visitChildren(Renderer& renderer, const AffineTransform& world, bool negative) {
  // Expects a sorted list and a child list that stays unchanged during the walk.
  for (Node* c : children_) {
    if ((c->zOrder_ < 0) != negative) {
      if (negative) break;  // sorted: the negative ones come first
      continue;
    }
    c->visit(renderer, world);
  }
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  // Hiding a node hides its whole subtree.
  if (!visible_) return;
  // Handing the product down costs one multiplication per node instead of a walk to the root.
  AffineTransform world = nodeToParentTransform().concat(parentTransform);
  sortAllChildren();
  // Children below z 0 are drawn behind the node and the others over it: with z -1, 0 and 2 the
  // order is -1, the node, 0, 2.
  visitChildren(renderer, world, true);
  draw(renderer, world);
  visitChildren(renderer, world, false);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
