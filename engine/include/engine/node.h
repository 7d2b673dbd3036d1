#pragma once
/// @file
/// Node: the element of the scene graph. A node has a parent and children, a transform (position,
/// anchor point, scale, rotation), visibility, opacity and colour, and can run actions and
/// scheduled calls.
///
/// Coordinates: points, origin bottom-left, y up. A node's own space has its origin at the
/// bottom-left corner of its content rectangle; the anchor point (a fraction of the content size,
/// default (0, 0); sprites use (0.5, 0.5)) is the point that sits at `position` in the parent and
/// about which the node scales and rotates. Rotation is in degrees, clockwise.
///
/// Children are kept in order of z then insertion: drawing visits children with negative z first,
/// then the node itself, then the others. A parent retains its children.
///
/// Running: a node is running while it belongs to the running scene. Its actions and scheduled
/// calls only advance while it runs; they are paused on onExit and resumed on onEnter.
/// Clean-up (removeChild(child, true), removeFromParentAndCleanup(true)) stops them for good.

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/timer.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class Touch;

/// A scene-graph node; base of scenes, layers, sprites, labels and menus.
class Node : public Ref {
 public:
  /// The tag of an untagged node.
  static constexpr int kInvalidTag = -1;

  /// A new empty node, autoreleased.
  static Node* create();
  ~Node() override;

  // ---- hierarchy ----

  /// Adds child with its current z-order and tag. The child must not have a parent.
  void addChild(Node* child);
  /// Adds child at z-order z.
  void addChild(Node* child, int z);
  /// Adds child at z-order z with a tag. Overridable: every addChild form ends here.
  virtual void addChild(Node* child, int z, int tag);
  /// The first child with that tag, or null.
  Node* getChildByTag(int tag) const;
  /// The children, in order of z then insertion.
  const std::vector<Node*>& getChildren() const;
  /// Number of children.
  std::size_t getChildrenCount() const { return children_.size(); }
  /// The parent, or null.
  Node* getParent() const { return parent_; }
  /// Removes this node from its parent, with clean-up.
  void removeFromParent() { removeFromParentAndCleanup(true); }
  /// Removes this node from its parent; cleanup stops its actions and scheduled calls (and those of
  /// its descendants). Without clean-up they resume if the node is added to a running scene again.
  void removeFromParentAndCleanup(bool cleanup);
  /// Removes a child (nothing if it is not a child). The child is released: it dies unless
  /// someone else holds it.
  virtual void removeChild(Node* child, bool cleanup = true);
  /// Removes the first child with that tag.
  void removeChildByTag(int tag, bool cleanup = true);
  /// Removes every child, with clean-up.
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  /// Removes every child.
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  /// Moves child to z-order z; it then counts as the most recently added of that z.
  virtual void reorderChild(Node* child, int z);
  /// Sorts the children now if needed (drawing and getChildren do it on demand).
  void sortAllChildren() const;

  /// The z-order within the parent.
  int getZOrder() const { return zOrder_; }
  /// Sets the z-order (through the parent's reorderChild when there is a parent).
  void setZOrder(int z);
  /// The tag (kInvalidTag by default).
  int getTag() const { return tag_; }
  /// Sets the tag.
  void setTag(int tag) { tag_ = tag; }
  /// A free-form name (the trace reports scenes by it).
  const std::string& getName() const { return name_; }
  /// Sets the name.
  void setName(const std::string& name) { name_ = name; }
  /// An opaque pointer for the game's own use; not owned.
  void* getUserData() const { return userData_; }
  /// Sets the user data pointer.
  void setUserData(void* data) { userData_ = data; }

  // ---- geometry ----

  /// Position of the anchor point in the parent's space, in points.
  const Vec2& getPosition() const { return position_; }
  /// Sets the position.
  void setPosition(const Vec2& p);
  /// Sets the position.
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  float getPositionX() const { return position_.x; }                 ///< position x
  float getPositionY() const { return position_.y; }                 ///< position y
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }  ///< sets position x
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }  ///< sets position y

  /// Anchor point as a fraction of the content size ((0, 0) bottom-left, (1, 1) top-right).
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  /// Sets the anchor point.
  virtual void setAnchorPoint(const Vec2& anchor);
  /// The anchor point in points of the node's own space.
  Vec2 getAnchorPointInPoints() const;
  /// Size of the content rectangle in points (untransformed).
  const Size& getContentSize() const { return contentSize_; }
  /// Sets the content size.
  virtual void setContentSize(const Size& size);
  /// When set, the node is placed as if its anchor were (0, 0) while still scaling and rotating
  /// about it (scenes and layers do this).
  void setIgnoreAnchorPointForPosition(bool ignore);
  /// Whether the anchor is ignored for placement.
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

  /// Horizontal scale factor (1 = unscaled; negative mirrors).
  float getScaleX() const { return scaleX_; }
  /// Vertical scale factor.
  float getScaleY() const { return scaleY_; }
  /// The scale when both factors are equal (the horizontal one otherwise).
  float getScale() const { return scaleX_; }
  /// Sets both scale factors.
  void setScale(float s) { setScale(s, s); }
  /// Sets the two factors.
  void setScale(float sx, float sy);
  void setScaleX(float sx) { setScale(sx, scaleY_); }  ///< sets the horizontal factor
  void setScaleY(float sy) { setScale(scaleX_, sy); }  ///< sets the vertical factor
  /// Rotation in degrees, clockwise.
  float getRotation() const { return rotation_; }
  /// Sets the rotation in degrees, clockwise.
  void setRotation(float degrees);

  // ---- appearance ----

  /// Whether the node and its children are drawn.
  bool isVisible() const { return visible_; }
  /// Shows or hides the node (its actions and schedules go on either way).
  virtual void setVisible(bool visible) { visible_ = visible; }
  /// Own opacity, 0 (transparent) to 255 (opaque).
  std::uint8_t getOpacity() const { return opacity_; }
  /// Sets the own opacity.
  virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  /// The opacity to draw with: the own opacity multiplied by the parent's displayed opacity when
  /// the parent cascades its opacity, and by nothing otherwise.
  std::uint8_t getDisplayedOpacity() const;
  /// Whether this node's opacity multiplies into its children's displayed opacity (off by default;
  /// menus and menu items turn it on).
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  /// Turns opacity cascading on or off.
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  /// Own colour (the tint), white by default.
  const Color3B& getColor() const { return color_; }
  /// Sets the own colour.
  virtual void setColor(const Color3B& color) { color_ = color; }
  /// The colour to draw with: own colour times the parent's displayed colour when the parent
  /// cascades its colour.
  Color3B getDisplayedColor() const;
  /// Whether this node's colour multiplies into its children's (off by default).
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  /// Turns colour cascading on or off.
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

  // ---- transforms ----

  /// Maps the node's space to the parent's (cached until the geometry changes).
  const AffineTransform& nodeToParentTransform() const;
  /// Maps the parent's space to the node's.
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().invert(); }
  /// Maps the node's space to the world (the space of the root of its tree).
  AffineTransform nodeToWorldTransform() const;
  /// Maps the world to the node's space.
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
  /// A world point in the node's space (origin at the content rectangle's bottom-left).
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  /// A point of the node's space in the world.
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  /// A world point relative to the node's anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  /// A point relative to the anchor, in the world.
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  /// A touch's location in the node's space.
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  /// A touch's location relative to the node's anchor.
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
  /// The content rectangle mapped into the parent's space (its axis-aligned bounds).
  Rect getBoundingBox() const;

  // ---- life cycle ----

  /// Called when the node joins the running scene (or its scene starts running): resumes its
  /// actions and schedules, then enters the children. Overrides must call the base.
  virtual void onEnter();
  /// Called once the transition that brought the scene in has finished (right after onEnter
  /// without a transition). Overrides must call the base.
  virtual void onEnterTransitionDidFinish();
  /// Called when the node leaves the running scene: children first exit, then its actions and
  /// schedules pause. Overrides must call the base.
  virtual void onExit();
  /// Stops this node's actions and scheduled calls and those of all descendants.
  virtual void cleanup();
  /// Whether the node is in the running scene.
  bool isRunning() const { return running_; }

  // ---- actions ----

  /// Starts action on this node and returns it. The action advances while the node runs.
  Action* runAction(Action* action);
  /// Stops every action of this node.
  void stopAllActions();
  /// Stops one action.
  void stopAction(Action* action);
  /// Stops the first action with that tag.
  void stopActionByTag(int tag);
  /// The first running action with that tag, or null.
  Action* getActionByTag(int tag) const;
  /// Number of running actions.
  unsigned numberOfRunningActions() const;
  /// The manager running this node's actions (the director's by default).
  ActionManager* getActionManager() const { return actionManager_; }
  /// Replaces the action manager (stops the current actions first).
  void setActionManager(ActionManager* manager);

  // ---- scheduling ----

  /// Calls update(dt) every frame with priority 0.
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  /// Calls update(dt) every frame; lower priorities are called first.
  void scheduleUpdateWithPriority(int priority);
  /// Stops the per-frame update.
  void unscheduleUpdate();
  /// The per-frame hook (does nothing by default).
  void update(float dt) override;

  /// Calls selector(elapsed) every interval seconds (0 = every frame), repeat further times after
  /// the first (kRepeatForever = endless), first after delay seconds (0 = after one interval).
  void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned repeat = kRepeatForever, float delay = 0);
  /// The same for a method of a class derived from Node: schedule(&MyLayer::tick, 1.0f).
  template <class T>
  void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = kRepeatForever,
                float delay = 0) {
    // The selector identifies the timer; the call itself is typed, so it stays well-defined when
    // the node part is not T's first base.
    T* self = static_cast<T*>(this);
    scheduleBound(
        static_cast<SEL_SCHEDULE>(method), [self, method](float dt) { (self->*method)(dt); }, interval,
        repeat, delay);
  }
  /// One call of selector after delay seconds.
  void scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }
  /// The same for a derived class's method.
  template <class T>
  void scheduleOnce(void (T::*method)(float), float delay) {
    schedule(method, 0, 0, delay);
  }
  /// A function timer under a key, with the same timing parameters.
  void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0);
  /// Removes the timer with that selector.
  void unschedule(SEL_SCHEDULE selector);
  /// The same for a derived class's method.
  template <class T>
  void unschedule(void (T::*method)(float)) {
    unschedule(static_cast<SEL_SCHEDULE>(method));
  }
  /// Removes the function timer with that key.
  void unschedule(const std::string& key);
  /// Whether a timer with that selector is live.
  bool isScheduled(SEL_SCHEDULE selector) const;
  /// Removes every timer and the per-frame update of this node.
  void unscheduleAllSelectors();
  /// Pauses this node's timers, update and actions.
  void pauseSchedulerAndActions();
  /// Resumes them.
  void resumeSchedulerAndActions();
  /// The scheduler used (the director's by default).
  Scheduler* getScheduler() const { return scheduler_; }
  /// Replaces the scheduler (removes the current timers first).
  void setScheduler(Scheduler* scheduler);

  // ---- drawing ----

  /// Draws this node and its subtree: skips it when invisible, sorts the children if needed, visits
  /// the negative-z children, draws itself, then visits the rest. parentTransform maps the
  /// parent's space to the world.
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
  /// Draws the node's own content; transform maps its space to the world. Does nothing by default.
  virtual void draw(Renderer& renderer, const AffineTransform& transform);

 protected:
  Node();
  /// Initialises a created node; returns false on failure (create() then returns null).
  virtual bool init();
  /// Visits the children with negative z (negative = true) or the others (helper for visit
  /// overrides; the children must be sorted).
  void visitChildren(Renderer& renderer, const AffineTransform& worldTransform, bool negative);
  /// A selector timer whose call goes through invoker (see the schedule template).
  void scheduleBound(SEL_SCHEDULE selector, std::function<void(float)> invoker, float interval,
                     unsigned repeat, float delay);
  /// Marks the cached transform stale.
  void markTransformDirty() { transformDirty_ = true; }
  /// Detaches child at index: exit, optional clean-up, release.
  void detachChild(Node* child, std::size_t index, bool cleanup);

 private:
  void insertChild(Node* child, int z);

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;  // retained
  mutable bool reorderDirty_ = false;
  int zOrder_ = 0;
  unsigned long orderOfArrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  void* userData_ = nullptr;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchorPointForPosition_ = false;
  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;

  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B color_;
  bool cascadeColor_ = false;

  bool running_ = false;
  Scheduler* scheduler_;
  ActionManager* actionManager_;
};

}  // namespace engine
