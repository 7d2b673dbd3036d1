#pragma once
/// @file
/// TouchDispatcher: routes the host's touch events and the back key to their handlers.
///
/// Two kinds of touch handlers:
/// - targeted (single-touch) delegates, asked one touch at a time in order of priority (lower
///   number first; among equal priorities the most recently added first, so a popup added later
///   sees the touch before the screen under it). A delegate claims a touch by returning true from
///   onTouchBegan and then receives that touch's moves and end. A swallowing delegate that claims a
///   touch hides it from every handler after it.
/// - standard (multi-touch) delegates, in order of priority, receiving together all touches of an
///   event that no targeted delegate swallowed.
///
/// The back key goes to every registered back-key delegate, in the order they were added.
/// Delegates added during a dispatch take part from the next event; delegates removed during a
/// dispatch are not called again. The dispatcher does not own its delegates: remove them before
/// they die (layers do so on onExit).

#include <vector>

#include "engine/math.h"
#include "engine/ptr.h"
#include "engine/touch.h"

namespace engine {

/// A single-touch handler.
class TargetedTouchDelegate {
 public:
  virtual ~TargetedTouchDelegate() = default;
  /// A finger went down; return true to claim this touch (its moves and end come here).
  virtual bool onTouchBegan(Touch* touch) = 0;
  /// A claimed touch moved.
  virtual void onTouchMoved(Touch* touch) { (void)touch; }
  /// A claimed touch ended.
  virtual void onTouchEnded(Touch* touch) { (void)touch; }
  /// A claimed touch was cancelled by the system.
  virtual void onTouchCancelled(Touch* touch) { (void)touch; }
};

/// A multi-touch handler: receives every unswallowed touch of each event.
class StandardTouchDelegate {
 public:
  virtual ~StandardTouchDelegate() = default;
  /// Fingers went down.
  virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
  /// Fingers moved.
  virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
  /// Fingers went up.
  virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
  /// Touches were cancelled.
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

/// Receives the device's back key.
class BackKeyDelegate {
 public:
  virtual ~BackKeyDelegate() = default;
  /// The back key was pressed.
  virtual void onBackKey() = 0;
};

/// The phase of a touch event.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One finger of a host event: id and window position in pixels, origin top-left.
struct TouchInput {
  int id = 0;   ///< finger id
  float x = 0;  ///< window pixels from the left
  float y = 0;  ///< window pixels from the top
};

/// Routes touches and the back key.
class TouchDispatcher {
 public:
  TouchDispatcher();
  ~TouchDispatcher();
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  /// Registers a single-touch delegate (ignored if already registered).
  void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
  /// Registers a multi-touch delegate (ignored if already registered).
  void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
  /// Unregisters a single-touch delegate.
  void removeDelegate(TargetedTouchDelegate* delegate);
  /// Unregisters a multi-touch delegate.
  void removeDelegate(StandardTouchDelegate* delegate);
  /// Changes a registered single-touch delegate's priority.
  void setPriority(int priority, TargetedTouchDelegate* delegate);
  /// Changes a registered multi-touch delegate's priority.
  void setPriority(int priority, StandardTouchDelegate* delegate);
  /// Unregisters every touch delegate.
  void removeAllDelegates();
  /// Whether the delegate is registered (and not being removed).
  bool isRegistered(const TargetedTouchDelegate* delegate) const;
  /// Whether the delegate is registered (and not being removed).
  bool isRegistered(const StandardTouchDelegate* delegate) const;

  /// Registers a back-key delegate (ignored if already registered).
  void addBackKeyDelegate(BackKeyDelegate* delegate);
  /// Unregisters a back-key delegate.
  void removeBackKeyDelegate(BackKeyDelegate* delegate);
  /// Whether the delegate is registered.
  bool isRegistered(const BackKeyDelegate* delegate) const;
  /// Delivers the back key; returns whether any delegate received it.
  bool dispatchBackKey();

  /// Turns touch delivery off or on (scene transitions turn it off). Touches that begin while off
  /// are never delivered, not even their end.
  void setDispatchEvents(bool on) { dispatchEvents_ = on; }
  /// Whether touches are delivered.
  bool isDispatchEvents() const { return dispatchEvents_; }

  /// How window pixels map to points: points = pixels / pixelsPerPoint; viewHeight is the height in
  /// points used to flip the y axis. The director keeps this current.
  void setViewGeometry(float pixelsPerPoint, float viewHeight);

  /// The host's touch event: every finger of inputs changed in that phase.
  void handleTouches(TouchPhase phase, const std::vector<TouchInput>& inputs);
  /// The same for one finger.
  void handleTouch(TouchPhase phase, int id, float pixelX, float pixelY);
  /// The fingers currently down and delivered.
  std::size_t activeTouchCount() const { return active_.size(); }

 private:
  struct Targeted {
    TargetedTouchDelegate* delegate;
    int priority;
    unsigned long seq;
    bool swallows;
    bool dead;
    std::vector<Touch*> claimed;
  };
  struct Standard {
    StandardTouchDelegate* delegate;
    int priority;
    unsigned long seq;
    bool dead;
  };
  struct BackKey {
    BackKeyDelegate* delegate;
    bool dead;
  };
  struct Active {
    int id;
    Ptr<Touch> touch;
  };

  Vec2 toPoints(float pixelX, float pixelY) const;
  void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);
  void flush();
  void sortHandlers();

  std::vector<Targeted> targeted_;
  std::vector<Standard> standard_;
  std::vector<BackKey> backKeys_;
  std::vector<Targeted> pendingTargeted_;
  std::vector<Standard> pendingStandard_;
  std::vector<BackKey> pendingBackKeys_;
  std::vector<Active> active_;
  std::vector<Touch*> eventTouches_;  // scratch, reused per event
  std::vector<Touch*> remaining_;     // scratch
  unsigned long seq_ = 0;
  int locked_ = 0;
  bool needsFlush_ = false;
  bool dispatchEvents_ = true;
  float pixelsPerPoint_ = 1;
  float viewHeight_ = 640;
};

}  // namespace engine
