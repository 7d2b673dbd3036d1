/*
 * Plays a list of sprite frames over time. Animation holds the frames, delay and loop count;
 * Animate takes its duration from it and turns progress into a frame index. Starting resets the
 * shown index and may remember the sprite's frame, which stop puts back.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops) {
  auto* a = new Animation();
  for (SpriteFrame* f : frames) a->addSpriteFrame(f);
  a->setDelayPerUnit(delay);
  a->setLoops(loops);
  a->autorelease();
  return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  // Null frames are dropped, so update can use each entry unchecked.
  if (frame) frames_.emplace_back(frame);
}

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  auto* a = new Animate();
  if (!a->initWithDuration(animation->getDuration())) {
    delete a;
    return nullptr;
  }
  a->animation_ = animation;
  a->autorelease();
  return a;
}

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No index equals -1, so the first update sets a frame.
  shown_ = -1;
  originalFrame_ = nullptr;
  if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_->getRestoreOriginalFrame())
    originalFrame_ = sprite->displayFrame();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(getTarget());
  const auto& frames = animation_->getFrames();
  if (!sprite || frames.empty()) return;
  const int n = static_cast<int>(frames.size());
  const float loops = static_cast<float>(animation_->getLoops());
  // Clamped because an ease may overshoot, which would give an index outside the list.
  float local = std::clamp(t, 0.0f, 1.0f) * loops;
  // Within each loop; the very end shows the last frame instead of starting the loop over.
  float within = local >= loops ? 1.0f : local - std::floor(local);
  // The small addition keeps rounding from holding a frame too long. With 4 frames, 2 loops and t
  // = 0.625, within is 0.25 and the index is 1.
  int index = std::min(static_cast<int>(std::floor(within * static_cast<float>(n) + 1e-4f)), n - 1);
  if (index != shown_) {
    sprite->setDisplayFrame(frames[static_cast<size_t>(index)].get());
    shown_ = index;
  }
}

void Animate::stop() {
  // The frame goes back before the base class ends the action, while the target is still at hand.
  if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && originalFrame_)
    sprite->setDisplayFrame(originalFrame_.get());
  originalFrame_ = nullptr;
  ActionInterval::stop();
}

}  // namespace engine
