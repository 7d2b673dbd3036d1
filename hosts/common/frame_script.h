#pragma once
/// @file
/// Scripted input and screenshots by frame number (--tap, --back, --screenshot), the same for
/// both hosts.

#include <cstdint>

#include "host_options.h"

namespace engine {
class Renderer;
}

/// Plays the scripted events of a run, frame by frame.
class FrameScript {
 public:
  explicit FrameScript(const HostOptions& options) : options_(options) {}

  /// Delivers the taps (finger down and up, in the order given) and back-key presses of `frame`.
  /// Call before the frame's step.
  void deliverInput(std::int64_t frame) const;

  /// Asks for the picture of `frame` when a screenshot of it is scripted: the director draws it
  /// (also when drawing on demand) and the renderer keeps it (a window's picture is gone once
  /// presented). Call before the frame's step.
  void prepareScreenshots(std::int64_t frame, engine::Renderer& renderer) const;

  /// Writes the screenshots of `frame` from what `renderer` drew last. Call after the step.
  /// Returns false if any could not be written (each failure is logged).
  bool takeScreenshots(std::int64_t frame, engine::Renderer& renderer) const;

  /// The last frame any scripted event names, 0 without any.
  std::int64_t lastScriptedFrame() const;

 private:
  const HostOptions& options_;
};
