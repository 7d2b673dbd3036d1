#pragma once
/// @file
/// Director: runs the scenes and the frame. The host owns the loop and calls step(dt) once per
/// frame; the director then ticks the scheduler (actions first, then updates and timers), switches
/// to a pending scene, draws the running scene through the host's renderer (every frame, or only
/// the frames asked for, see setDrawOnDemand), and drains the autorelease pool.
///
/// Sizes: the window has a size in pixels, set by the host; the game works in points, the pixel
/// size divided by the content scale factor.

#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/ptr.h"
#include "engine/ref.h"

namespace engine {

class ActionManager;
class OcclusionCuller;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

/// The one director of the process.
class Director {
 public:
  /// The director, created on first use and kept for the life of the process.
  static Director* sharedDirector();

  /// Runs the first scene (entered at the next step). Use replaceScene afterwards.
  void runWithScene(Scene* scene);
  /// Replaces the running scene at the next step: the old one exits and is cleaned up, and at the
  /// end of that step the texture cache lets go of the textures nothing else holds any more.
  void replaceScene(Scene* scene);
  /// Replaces it through black: the old scene fades out over half the duration, the new one in over
  /// the other half. Touches are off meanwhile. A duration of 0 switches at the next step.
  void replaceScene(Scene* scene, float fadeDuration);
  /// The running scene (a transition while one runs), or null before the first step.
  Scene* getRunningScene() const { return runningScene_.get(); }
  /// The scene waiting to be switched to at the next step, or null.
  Scene* getNextScene() const { return nextScene_.get(); }

  /// Freezes the game: scheduler and actions stop, drawing goes on, the animation interval becomes
  /// 1/4 s to save power. Does nothing if already paused.
  void pause();
  /// Unfreezes: restores the interval; the next step's dt is taken as 0, so time spent paused does
  /// not jump the game forward.
  void resume();
  /// Whether paused.
  bool isPaused() const { return paused_; }

  /// Stops the animation loop: step does nothing until startAnimation.
  void stopAnimation() { animating_ = false; }
  /// Starts it again; the next step's dt is taken as 0.
  void startAnimation();
  /// Whether the loop runs.
  bool isAnimating() const { return animating_; }
  /// The wanted seconds per frame (the host paces its loop by it). Default 1/60.
  double getAnimationInterval() const { return animationInterval_; }
  /// Sets the wanted seconds per frame (values <= 0 are ignored).
  void setAnimationInterval(double seconds);

  /// One frame of dt seconds; the host calls it. Negative or non-finite dt counts as 0.
  void step(float dt);
  /// The dt of the last step.
  float getDeltaTime() const { return deltaTime_; }
  /// Number of steps so far.
  unsigned long getTotalFrames() const { return totalFrames_; }
  /// Makes the next step's dt 0.
  void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }

  /// The window size in points.
  Size getWinSize() const { return winSizeInPixels_ / contentScaleFactor_; }
  /// The window size in pixels.
  Size getWinSizeInPixels() const { return winSizeInPixels_; }
  /// Sets the window size in pixels (the host, at start and on resize). Default 960 × 640.
  void setWinSizeInPixels(const Size& size);
  /// Pixels per point (1 by default).
  float getContentScaleFactor() const { return contentScaleFactor_; }
  /// Sets pixels per point (values <= 0 are ignored).
  void setContentScaleFactor(float scale);
  /// A point in view coordinates (points, origin top-left) in scene coordinates (origin bottom-left).
  Vec2 convertToGL(const Vec2& viewPoint) const;
  /// The reverse of convertToGL.
  Vec2 convertToUI(const Vec2& glPoint) const;

  /// The renderer the host draws with; null = no drawing (tests). Not owned.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  /// The renderer, or null.
  Renderer* getRenderer() const { return renderer_; }
  /// On demand, a step draws only when drawNextFrame asked for it: a headless run looks at a frame
  /// only when it saves it, and drawing never changes what the game does. Off by default (a window
  /// draws every frame); end() turns it off.
  void setDrawOnDemand(bool onDemand) { drawOnDemand_ = onDemand; }
  /// Whether steps draw only on demand.
  bool isDrawOnDemand() const { return drawOnDemand_; }
  /// Makes the next step draw (with a renderer set) even on demand.
  void drawNextFrame() { drawRequested_ = true; }
  /// Steps that drew so far.
  unsigned long getDrawnFrames() const { return drawnFrames_; }
  /// The colour each frame is cleared to (black by default).
  void setClearColor(const Color4F& color) { clearColor_ = color; }

  /// The scheduler of the frame.
  Scheduler* getScheduler() const { return scheduler_; }
  /// The action manager (scheduled before every other update target).
  ActionManager* getActionManager() const { return actionManager_; }
  /// The touch and back-key dispatcher.
  TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }

  /// Called with each scene that becomes the running scene (for a fade: the incoming scene, when the
  /// fade starts). Pass an empty function to remove it.
  void setSceneObserver(std::function<void(Scene*)> observer) { sceneObserver_ = std::move(observer); }

  /// Ends the game: the running and pending scenes exit and are cleaned up, every action and
  /// timer stops, touch delegates are dropped, the pool is drained and pause is lifted. The
  /// director stays usable (tests start each case from here).
  void end();

 private:
  Director();
  ~Director() = delete;
  void setNextScene();

  Scheduler* scheduler_;
  ActionManager* actionManager_;
  std::unique_ptr<TouchDispatcher> touchDispatcher_;
  Ptr<Scene> runningScene_;
  Ptr<Scene> nextScene_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<OcclusionCuller> culler_;  // holds each frame back to leave out hidden pixels
  std::function<void(Scene*)> sceneObserver_;
  Color4F clearColor_{0, 0, 0, 1};
  Size winSizeInPixels_{960, 640};
  float contentScaleFactor_ = 1;
  double animationInterval_ = 1.0 / 60;
  double intervalBeforePause_ = 1.0 / 60;
  float deltaTime_ = 0;
  unsigned long totalFrames_ = 0;
  unsigned long drawnFrames_ = 0;
  bool drawOnDemand_ = false;
  bool drawRequested_ = false;
  bool paused_ = false;
  bool animating_ = true;
  bool nextDeltaTimeZero_ = false;
};

}  // namespace engine
