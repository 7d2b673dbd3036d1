/*
 * Compares the caller's frame number with the scripted events and acts on exact matches. Nothing
 * is marked as done, so a frame passed twice plays twice, and a skipped frame loses its events.
 */
#include "frame_script.h"

#include <algorithm>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/touch_dispatcher.h"
#include "engine/window.h"

void FrameScript::deliverInput(std::int64_t frame) const {
  engine::TouchDispatcher* touches = engine::Director::sharedDirector()->getTouchDispatcher();
  for (const ScriptedTap& t : options_.taps) {
    if (t.frame != frame) continue;
    // Both phases go out in one call with the same touch id 0, so each tap ends before the next
    // begins.
    touches->handleTouch(engine::TouchPhase::Began, 0, static_cast<float>(t.x), static_cast<float>(t.y));
    touches->handleTouch(engine::TouchPhase::Ended, 0, static_cast<float>(t.x), static_cast<float>(t.y));
  }
  for (long b : options_.backs) {
    if (b == frame) touches->dispatchBackKey();
  }
}

void FrameScript::prepareScreenshots(std::int64_t frame, engine::Renderer& renderer) const {
  for (const ScriptedShot& s : options_.shots) {
    if (s.frame == frame) {
      renderer.captureNextFrame();
      engine::Director::sharedDirector()->drawNextFrame();
      // One capture serves every shot of this frame, so the search stops at the first match.
      return;
    }
  }
}

bool FrameScript::takeScreenshots(std::int64_t frame, engine::Renderer& renderer) const {
  bool ok = true;
  for (const ScriptedShot& s : options_.shots) {
    if (s.frame != frame) continue;
    std::string error;
    if (!engine::saveScreenshot(renderer, s.file, error)) {
      engine::log("screenshot %s of frame %ld failed: %s", s.file.c_str(), s.frame, error.c_str());
      // The loop goes on after a failure, so the frame's other shots are still written.
      ok = false;
    }
  }
  return ok;
}

std::int64_t FrameScript::lastScriptedFrame() const {
  // Starting at 0 gives the answer for an empty script.
  std::int64_t last = 0;
  for (const auto& t : options_.taps) last = std::max<std::int64_t>(last, t.frame);
  for (long b : options_.backs) last = std::max<std::int64_t>(last, b);
  for (const auto& s : options_.shots) last = std::max<std::int64_t>(last, s.frame);
  return last;
}
