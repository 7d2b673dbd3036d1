/*
 * Drives the engine frame by frame: step updates the scheduler, switches scenes, draws, then
 * empties the autorelease pool and trims textures. Scene changes are only noted in nextScene_ and
 * take effect inside step, so a scene can ask for its own replacement from an update. Pausing
 * stops the updates but not the drawing. The touch dispatcher is told the view geometry whenever
 * size or scale changes.
 */
#include "engine/director.h"

#include <cmath>

#include "engine/action_manager.h"
#include "engine/occlusion_culler.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"
#include "engine/touch_dispatcher.h"
#include "engine/transition_fade.h"

namespace engine {

Director* Director::sharedDirector() {
  // Never destroyed: nodes alive at exit still reach the scheduler through it.
  static Director* director = new Director;
  return director;
}

Director::Director()
    : scheduler_(new Scheduler),
      actionManager_(new ActionManager),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {
  // Actions have no clock of their own; the scheduler's update moves them along.
  scheduler_->scheduleUpdateForTarget(actionManager_, Scheduler::kPrioritySystem, false);
  touchDispatcher_->setViewGeometry(contentScaleFactor_, getWinSize().height);
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  nextScene_ = scene;
  startAnimation();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  nextScene_ = scene;
}

void Director::replaceScene(Scene* scene, float fadeDuration) {
  if (!scene) return;
  // Written this way round so that NaN also means no fade. Without a running scene there is
  // nothing to fade from.
  if (!(fadeDuration > 0) || !runningScene_) {
    replaceScene(scene);
    return;
  }
  replaceScene(TransitionFade::create(fadeDuration, scene));
}

void Director::pause() {
  // A second pause would otherwise save the slow interval of 0.25 as the one to restore.
  if (paused_) return;
  intervalBeforePause_ = animationInterval_;
  animationInterval_ = 0.25;
  paused_ = true;
}

void Director::resume() {
  if (!paused_) return;
  animationInterval_ = intervalBeforePause_;
  paused_ = false;
  // The first step after the break counts as 0 seconds, so the time spent paused does not make
  // actions jump.
  nextDeltaTimeZero_ = true;
}

void Director::startAnimation() {
  if (!animating_) nextDeltaTimeZero_ = true;
  animating_ = true;
}

void Director::setAnimationInterval(double seconds) {
  if (!(seconds > 0)) return;
  // While paused the new interval is only stored, and resume applies it.
  if (paused_) {
    intervalBeforePause_ = seconds;
  } else {
    animationInterval_ = seconds;
  }
}

void Director::setWinSizeInPixels(const Size& size) {
  if (!(size.width > 0) || !(size.height > 0)) return;
  winSizeInPixels_ = size;
  touchDispatcher_->setViewGeometry(contentScaleFactor_, getWinSize().height);
}

void Director::setContentScaleFactor(float scale) {
  if (!(scale > 0)) return;
  contentScaleFactor_ = scale;
  touchDispatcher_->setViewGeometry(contentScaleFactor_, getWinSize().height);
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
  // Flips the y axis: in a window 320 high, y = 20 from the top becomes 300 from the bottom.
  return {viewPoint.x, getWinSize().height - viewPoint.y};
}

Vec2 Director::convertToUI(const Vec2& glPoint) const { return {glPoint.x, getWinSize().height - glPoint.y}; }

void Director::step(float dt) {
  if (!animating_) return;
  if (nextDeltaTimeZero_ || !std::isfinite(dt) || dt < 0) dt = 0;
  nextDeltaTimeZero_ = false;
  deltaTime_ = dt;
  if (!paused_) scheduler_->update(dt);
  // Noted now, because setNextScene clears nextScene_ and the texture step below needs to know.
  const bool switched = nextScene_ != nullptr;
  if (switched) setNextScene();
  const bool draw = renderer_ && (!drawOnDemand_ || drawRequested_);
  // Cleared before drawing, so a request made during the drawing counts for the next step.
  drawRequested_ = false;
  if (draw) {
    ++drawnFrames_;
    const Rect view(0, 0, getWinSize().width, getWinSize().height);
    renderer_->setViewBounds(view);
    renderer_->beginFrame(clearColor_);
    if (runningScene_) {
      if (!culler_) culler_ = std::make_unique<OcclusionCuller>();
      culler_->begin(view, contentScaleFactor_);
      // The scene is visited into the culler first, and only its replay reaches the renderer.
      runningScene_->visit(*culler_, AffineTransform::identity());
      culler_->replayInto(*renderer_);
    }
    renderer_->endFrame();
  }
  ++totalFrames_;
  AutoreleasePool::shared().drain();
  // The scene that went took its pictures with it: what only the cache still holds is let go, so
  // memory stays flat however many levels are played (a picture needed again is read again).
  TextureCache* textures = TextureCache::sharedTextureCache();
  // Must follow the drain, since objects waiting in the pool may still hold textures. The request
  // is taken first, so it is used up even when a switch alone would do.
  if (textures->takeFrameEndRequest() || switched) textures->removeUnusedTextures();
}

void Director::setNextScene() {
  // Taken out before any callback runs, so a replaceScene made from onEnter or onExit is kept for
  // the next step.
  Ptr<Scene> next = std::move(nextScene_);
  nextScene_ = nullptr;
  Ptr<Scene> running = runningScene_;
  if (running && running->isTransition()) {
    // A fade ends (or is cut short by another switch): the outgoing scene leaves, and the incoming
    // one, entered when the fade began, becomes the running scene.
    Ptr<Scene> in = static_cast<TransitionFade*>(running.get())->getInScene();
    running->onExit();
    running->cleanup();
    runningScene_ = in;
    running = in;
    // The fade ended with its own incoming scene, which is already entered and must not be entered
    // twice.
    if (next == in) return;
  }
  if (next == running) return;
  if (next->isTransition()) {
    // The running scene stays entered under the fade, which owns it until the fade ends.
    static_cast<TransitionFade*>(next.get())->setOutScene(running);
  } else if (running) {
    running->onExit();
    running->cleanup();
  }
  // Set before onEnter, so the scene's own code already sees itself as the running one.
  runningScene_ = next;
  next->onEnter();
  next->onEnterTransitionDidFinish();
  if (sceneObserver_) {
    // For a fade the observer gets the incoming scene at the start; the normal end of the fade
    // returns earlier and does not report it again.
    Scene* shown = next->isTransition() ? static_cast<TransitionFade*>(next.get())->getInScene() : next.get();
    sceneObserver_(shown);
  }
}

void Director::end() {
  // A fade that was queued but never ran gets no cleanup from the running scene's path below.
  if (nextScene_ && nextScene_->isTransition()) nextScene_->cleanup();
  nextScene_ = nullptr;
  if (runningScene_) {
    Ptr<Scene> running = std::move(runningScene_);
    runningScene_ = nullptr;
    running->onExit();
    running->cleanup();
  }
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  // unscheduleAll also drops the action manager's update, so it is registered again as in the
  // constructor.
  scheduler_->scheduleUpdateForTarget(actionManager_, Scheduler::kPrioritySystem, false);
  scheduler_->setTimeScale(1);
  touchDispatcher_->removeAllDelegates();
  touchDispatcher_->setDispatchEvents(true);
  paused_ = false;
  animationInterval_ = intervalBeforePause_ = 1.0 / 60;
  animating_ = true;
  nextDeltaTimeZero_ = false;
  drawOnDemand_ = drawRequested_ = false;
  // Drained last, to let go of what the steps above put in the pool.
  AutoreleasePool::shared().drain();
}

}  // namespace engine
