/*
 * Fades from one scene to another through a solid colour, itself running as the current scene in
 * between. The outgoing scene is drawn under a thickening veil for the first half, the incoming
 * one under a thinning veil for the second. Touches are switched off from onEnter to onExit, and
 * update hands over to the incoming scene when the time is up.
 */
#include "engine/transition_fade.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/touch_dispatcher.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  if (!scene) return nullptr;
  auto* t = new TransitionFade;
  if (!t->init()) {
    delete t;
    return nullptr;
  }
  t->duration_ = duration > 0 ? duration : 0;
  t->inScene_ = scene;
  t->color_ = color;
  t->autorelease();
  return t;
}

std::uint8_t TransitionFade::getVeilOpacity() const {
  if (duration_ <= 0) return 255;
  double half = duration_ / 2.0;
  // Rises to 1 at the midpoint and falls back: with a duration of 2, both 0.5 and 1.5 give 0.5,
  // which rounds to 128.
  double f = elapsed_ < half ? elapsed_ / half : 1.0 - (elapsed_ - half) / half;
  f = std::clamp(f, 0.0, 1.0);
  return static_cast<std::uint8_t>(f * 255.0 + 0.5);
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  Director::sharedDirector()->getTouchDispatcher()->setDispatchEvents(false);
  inScene_->onEnter();
  scheduleUpdate();
}

void TransitionFade::onExit() {
  Scene::onExit();
  Director::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
  if (outScene_) outScene_->onExit();
  // The incoming scene learns that the fade is over only after touches are back on and the
  // outgoing scene has exited.
  inScene_->onEnterTransitionDidFinish();
}

void TransitionFade::cleanup() {
  Scene::cleanup();
  if (outScene_) outScene_->cleanup();
  outScene_ = nullptr;
}

void TransitionFade::update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  // The small tolerance stops rounding in the summed frame times from costing an extra frame.
  if (elapsed_ + 1e-6 >= duration_) {
    // Set before the replacement, so a further update cannot ask for it twice.
    finished_ = true;
    Director::sharedDirector()->replaceScene(inScene_.get());
  }
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  bool firstHalf = elapsed_ < duration_ / 2.0 && !finished_;
  Scene* shown = firstHalf ? outScene_.get() : inScene_.get();
  if (shown) shown->visit(renderer, parentTransform);
  Size win = Director::sharedDirector()->getWinSize();
  const std::uint8_t veil = getVeilOpacity();
  if (veil == 0) return;  // a veil not yet there changes no pixel
  renderer.drawSolidRect(parentTransform, Rect(0, 0, win.width, win.height),
                         Color4B{color_.r, color_.g, color_.b, veil});
}

}  // namespace engine
