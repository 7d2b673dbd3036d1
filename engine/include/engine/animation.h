#pragma once
/// @file
/// Frame animation: an Animation is a list of sprite frames shown for the same time each, and the
/// Animate action plays it on a sprite, optionally putting the sprite's first picture back at the
/// end.

#include <vector>

#include "engine/action.h"
#include "engine/ptr.h"
#include "engine/sprite_frame.h"

namespace engine {

/// Frames and their timing.
class Animation : public Ref {
 public:
  /// An animation of the frames (null entries are skipped), delay seconds per frame, played loops
  /// times. Autoreleased.
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0,
                                           unsigned loops = 1);
  /// An empty animation.
  static Animation* create() { return createWithSpriteFrames({}); }
  /// Appends a frame (null is ignored).
  void addSpriteFrame(SpriteFrame* frame);
  /// The frames.
  const std::vector<Ptr<SpriteFrame>>& getFrames() const { return frames_; }
  /// Seconds each frame is shown.
  float getDelayPerUnit() const { return delay_; }
  /// Sets the seconds per frame (negative becomes 0).
  void setDelayPerUnit(float delay) { delay_ = delay < 0 ? 0 : delay; }
  /// How many times the frames play in one run of the action (at least 1).
  unsigned getLoops() const { return loops_; }
  /// Sets the loop count (0 becomes 1).
  void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
  /// Whether the sprite gets its original picture back when the animation stops.
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  /// Sets that.
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  /// frames × delay × loops, in seconds.
  float getDuration() const {
    return static_cast<float>(frames_.size()) * delay_ * static_cast<float>(loops_);
  }

 private:
  Animation() = default;
  std::vector<Ptr<SpriteFrame>> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

/// Plays an animation on a Sprite: frame i of n appears once progress reaches i / n (of each
/// loop), so the first frame shows at once and the last one stays at the end.
class Animate : public ActionInterval {
 public:
  /// The action for an animation; null for a null animation. Autoreleased.
  static Animate* create(Animation* animation);
  /// The animation played.
  Animation* getAnimation() const { return animation_.get(); }
  Animate* clone() const override;
  /// Starts on a sprite (another node type makes the action do nothing).
  void startWithTarget(Node* target) override;
  void update(float t) override;
  /// Stops; restores the original picture when the animation asks for it.
  void stop() override;

 private:
  Animate() = default;
  Ptr<Animation> animation_;
  Ptr<SpriteFrame> originalFrame_;
  int shown_ = -1;
};

}  // namespace engine
