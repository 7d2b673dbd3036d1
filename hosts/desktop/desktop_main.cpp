// vantorra: the game in a desktop window (or, with --headless, the headless run).
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sound_engine.h"
#include "engine/touch_dispatcher.h"
#include "engine/window.h"
#include "frame_script.h"
#include "game_session.h"
#include "headless_run.h"
#include "host_options.h"
#include "window_lifecycle.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sets up the window, sound and session, then loops: drain the events, measure the time since the
// last pass, step the game once, and sleep out the rest of the interval. Returns 1 when no window
// can be opened, and 0 however the loop ends.
int runWindow(const HostOptions& options) {
  engine::WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen;
  wo.gles2 = options.renderer == RendererChoice::Gles2;
  std::string error;
  std::unique_ptr<engine::Window> window = engine::Window::create(wo, error);
  if (!window) {
    std::fprintf(stderr, "vantorra: cannot open a window: %s\n(vantorra --headless runs without one)\n",
                 error.c_str());
    return 1;
  }

  std::unique_ptr<engine::SoundBackend> sound = engine::createMixerSoundBackend();
  // A null backend is not an error: it goes on to prepare, just as the headless run passes null on
  // purpose.
  if (!sound) engine::log("no audio device: playing without sound");

  // Declared after the window, so it is destroyed first: the session is started with the window's
  // renderer, which must outlive it.
  GameSession session(options);
  session.prepare(std::move(sound));
  session.start(&window->renderer(), window->widthInPixels(), window->heightInPixels());

  engine::Director* director = engine::Director::sharedDirector();
  engine::TouchDispatcher* touches = director->getTouchDispatcher();
  FrameScript script(session.options());
  WindowLifecycle lifecycle(
      [] {
        engine::log("window left: the game goes to the background");
        appDidEnterBackground();
      },
      [] {
        engine::log("window back: the game comes to the foreground");
        appWillEnterForeground();
      });
  bool quit = false;
  long frame = 0;
  Clock::time_point last = Clock::now();
  while (!quit) {
    // Empties the whole queue before the step, so a frame sees all input that arrived before it. A
    // Quit only sets the flag, and events queued behind it are still handled.
    while (auto ev = window->pollEvent()) {
      using T = engine::InputEvent::Type;
      switch (ev->type) {
        case T::TouchDown:
          touches->handleTouch(engine::TouchPhase::Began, ev->finger, ev->x, ev->y);
          break;
        case T::TouchMove:
          touches->handleTouch(engine::TouchPhase::Moved, ev->finger, ev->x, ev->y);
          break;
        case T::TouchUp:
          touches->handleTouch(engine::TouchPhase::Ended, ev->finger, ev->x, ev->y);
          break;
        case T::TouchCancel:
          touches->handleTouch(engine::TouchPhase::Cancelled, ev->finger, ev->x, ev->y);
          break;
        case T::Back:
          touches->dispatchBackKey();
          break;
        case T::FocusLost:
          lifecycle.focused(false);
          break;
        case T::FocusGained:
          lifecycle.focused(true);
          break;
        case T::Minimised:
          lifecycle.minimised(true);
          break;
        case T::Restored:
          lifecycle.minimised(false);
          break;
        case T::Resized:
          director->setWinSizeInPixels(
              engine::Size(static_cast<float>(ev->width), static_cast<float>(ev->height)));
          break;
        case T::RendererReset:
          appRendererInit(window->widthInPixels(), window->heightInPixels());
          break;
        case T::Quit:
          quit = true;
          break;
      }
    }
    if (quit || session.host().exitRequested()) break;

    Clock::time_point now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    // Updated before the away check, so time in the background never builds up: after an absence
    // of ten minutes the first step sees roughly the last 50 ms sleep, not 600 seconds.
    last = now;
    if (lifecycle.away() || !director->isAnimating()) {
      // Nothing is drawn while away; wait for the window to come back without spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    // Counted only for passes that step the game, so scripted input, screenshots and the frame
    // limit stand still while the window is away. The first frame is 1.
    ++frame;
    session.beginFrame(frame);
    script.deliverInput(frame);
    script.prepareScreenshots(frame, window->renderer());
    // A long stall (a dragged window, a debugger) must not jump the game forward.
    director->step(dt > 0.25f ? 0.25f : dt);
    script.takeScreenshots(frame, window->renderer());
    // Checked after the screenshots, so the last frame can still be saved. Without a limit the
    // loop runs until a quit or an exit request.
    if (options.frames && frame >= *options.frames) break;

    // Vsync paces presents; this keeps the interval where vsync is off or slower than asked.
    double interval = director->getAnimationInterval();
    // Measured from the start of the pass, so the work done counts towards the interval: with 16
    // ms asked and 10 ms used, about 6 ms are slept.
    auto target = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    // With a millisecond or less to go it does not sleep, since a sleep may overrun by more than
    // that.
    if (Clock::now() < target - std::chrono::milliseconds(1)) std::this_thread::sleep_until(target);
  }
  engine::log("bye");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  // A returned code means the process ends here with it; no value means the options are ready to
  // run with.
  if (auto code = readCommandLine(argc, argv, "vantorra", options)) return *code;
  return options.headless ? runHeadless(options) : runWindow(options);
}
