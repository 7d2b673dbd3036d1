/*
 * Runs the game on an offscreen surface at a fixed time step, so game time does not depend on how
 * fast the machine is. Each frame delivers scripted input, prepares screenshots, steps the
 * director and then saves the screenshots, in that order. The session supplies the closing
 * summary, and the loop supplies its frame count.
 */
#include "headless_run.h"

#include <cstdio>
#include <string>

#include "engine/director.h"
#include "engine/gles2.h"
#include "engine/log.h"
#include "engine/sound_engine.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "frame_script.h"
#include "game_session.h"
#include "run_summary.h"

namespace {
// Used when no frame count is given: 600 frames of 1/60 s are 10 seconds of game time.
constexpr long kDefaultFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
}  // namespace

int runHeadless(const HostOptions& options) {
  std::string error;
  std::unique_ptr<engine::Surface> surface =
      options.renderer == RendererChoice::Gles2
          ? engine::createGles2Surface(options.width, options.height, error)
          : engine::Surface::create(options.width, options.height, error);
  if (!surface) {
    engine::log("headless: cannot make a %dx%d surface: %s", options.width, options.height, error.c_str());
    return 1;
  }
  // Pictures are decoded when first drawn: a run that saves no screenshot decodes none.
  engine::Texture2D::setDecodeWhenDrawn(true);
  GameSession session(options);
  session.prepare(nullptr);  // the silent backend: no audio device is opened
  FrameScript script(session.options());
  long frames = options.frames.value_or(kDefaultFrames);
  if (script.lastScriptedFrame() > frames) {
    engine::log("headless: events scripted after the last frame %ld are not played", frames);
  }
  session.start(&surface->renderer(), options.width, options.height);

  engine::Director* director = engine::Director::sharedDirector();
  // Nobody looks at a headless frame unless it is saved: only those are drawn.
  director->setDrawOnDemand(true);
  bool shotsOk = true;
  long ran = 0;
  for (long f = 1; f <= frames; ++f) {
    session.beginFrame(f);
    script.deliverInput(f);
    script.prepareScreenshots(f, surface->renderer());
    director->step(kFrameSeconds);
    // Set before the exit check, so the frame that asked to exit is counted too.
    ran = f;
    // The call stands left of && so that later screenshots are still taken after one has failed.
    shotsOk = script.takeScreenshots(f, surface->renderer()) && shotsOk;
    if (session.host().exitRequested()) break;
  }

  RunSummary summary = session.summary();
  summary.frames = ran;
  std::string line = toJson(summary) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  return shotsOk ? 0 : 1;
}
