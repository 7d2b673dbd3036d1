#pragma once
/// @file
/// The page's input as the game's: the mouse and touches on the canvas as fingers, Escape and
/// Backspace as the back key, and the page being hidden or shown as the background and
/// foreground hooks. Input events are queued as they come and handed over at the start of a
/// frame, so the game sees them where the desktop host delivers its own; the page's visibility is
/// reported at once (a hidden page gets no more frames).

#include <functional>
#include <map>
#include <vector>

#include "engine/window.h"

class WebCanvas;

/// Collects html5 events between frames.
class WebInput {
 public:
  /// Registers the callbacks on the canvas, the window and the document. `hiddenChanged` is
  /// called with true when the page is hidden and with false when it is shown again. Call once.
  void attach(const WebCanvas& canvas, std::function<void(bool hidden)> hiddenChanged);
  /// The events since the last call, oldest first.
  std::vector<engine::InputEvent> take();

  // Called by the html5 callbacks.
  /// A mouse button or touch point event at canvas CSS pixel (cssX, cssY).
  void pointer(engine::InputEvent::Type type, long id, double cssX, double cssY);
  /// The back key.
  void back();
  /// The page was hidden (true) or shown again (false).
  void hidden(bool on);

 private:
  int fingerFor(long touchId, bool release);

  const WebCanvas* canvas_ = nullptr;
  std::function<void(bool)> hiddenChanged_;
  std::vector<engine::InputEvent> queue_;
  std::map<long, int> fingers_;  // browser touch identifier -> our finger number (1 and up)
  bool mouseDown_ = false;
  bool hidden_ = false;
};
