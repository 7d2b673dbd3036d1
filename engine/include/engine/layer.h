#pragma once
/// @file
/// Layer: a full-window node that can receive touches and the back key.
///
/// Touch input is off by default. With setTouchEnabled(true) the layer registers with the
/// director's touch dispatcher while it is running: in the multi-touch mode (the default) it gets
/// the onTouches* calls; in the one-by-one mode it is a targeted delegate with its touch priority
/// and swallow flag and gets the onTouch* calls. With setBackKeyEnabled(true) it gets onBackKey
/// while running, visible or not.

#include "engine/node.h"
#include "engine/touch_dispatcher.h"

namespace engine {

/// How a layer takes touches.
enum class TouchMode {
  AllAtOnce,  ///< multi-touch: onTouchesBegan/Moved/Ended/Cancelled with every unswallowed touch
  OneByOne,   ///< single-touch: onTouchBegan (return true to claim) then onTouchMoved/Ended/Cancelled
};

/// A node for input: touches and the back key.
class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public BackKeyDelegate {
 public:
  /// A new layer the size of the window, autoreleased.
  static Layer* create();
  ~Layer() override;

  /// Turns touch input on or off (registers or unregisters at once if running).
  virtual void setTouchEnabled(bool enabled);
  /// Whether touch input is on.
  bool isTouchEnabled() const { return touchEnabled_; }
  /// Chooses multi-touch or single-touch delivery.
  void setTouchMode(TouchMode mode);
  /// The delivery mode.
  TouchMode getTouchMode() const { return touchMode_; }
  /// Priority with the dispatcher; lower numbers are asked first. Default 0.
  void setTouchPriority(int priority);
  /// The priority.
  int getTouchPriority() const { return touchPriority_; }
  /// In the one-by-one mode: whether a claimed touch is hidden from later handlers. Default true.
  void setSwallowsTouches(bool swallows);
  /// The swallow flag.
  bool isSwallowsTouches() const { return swallowsTouches_; }
  /// Turns the back key on or off.
  void setBackKeyEnabled(bool enabled);
  /// Whether the layer takes the back key.
  bool isBackKeyEnabled() const { return backKeyEnabled_; }

  /// Single-touch: a finger went down; return true to claim the touch. Default: not claimed.
  bool onTouchBegan(Touch* touch) override;
  /// The back key (default: nothing).
  void onBackKey() override;

  void onEnter() override;
  void onExit() override;

 protected:
  Layer() = default;
  bool init() override;
  /// Registers with the touch dispatcher according to mode, priority and swallow flag.
  virtual void registerWithTouchDispatcher();
  /// Unregisters from it.
  virtual void unregisterWithTouchDispatcher();

 private:
  void reregister();

  bool touchEnabled_ = false;
  TouchMode touchMode_ = TouchMode::AllAtOnce;
  int touchPriority_ = 0;
  bool swallowsTouches_ = true;
  bool backKeyEnabled_ = false;
};

}  // namespace engine
