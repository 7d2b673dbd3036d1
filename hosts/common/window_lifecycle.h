#pragma once
/// @file
/// Turns a window's minimise, restore and focus events into the app's background and foreground
/// hooks, each called once per change: a window that is minimised and then loses the focus went
/// to the background once, and comes back only when it is both restored and focused again.

#include <functional>

/// Tracks whether the window is away (minimised or unfocused) and reports the changes.
class WindowLifecycle {
 public:
  /// `background` and `foreground` are the hooks to call on each change.
  WindowLifecycle(std::function<void()> background, std::function<void()> foreground)
      : background_(std::move(background)), foreground_(std::move(foreground)) {}

  /// The window was minimised (true) or restored (false).
  void minimised(bool on) {
    minimised_ = on;
    update();
  }
  /// The window gained (true) or lost (false) the focus.
  void focused(bool on) {
    unfocused_ = !on;
    update();
  }
  /// Whether the game is in the background now.
  bool away() const { return away_; }

 private:
  void update() {
    bool away = minimised_ || unfocused_;
    if (away == away_) return;
    away_ = away;
    if (away) {
      background_();
    } else {
      foreground_();
    }
  }

  std::function<void()> background_;
  std::function<void()> foreground_;
  bool minimised_ = false;
  bool unfocused_ = false;
  bool away_ = false;
};
