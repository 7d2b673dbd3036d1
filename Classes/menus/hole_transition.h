#pragma once
/// @file
/// HoleTransition: the iris between the main menu and the level selection. Closing, a black
/// frame with a round hole shrinks onto the window's centre while four black sheets slide in from
/// the edges behind its rim; opening, the same runs backwards from a slightly larger hole.

#include "engine/sprite.h"

/// A picture-less sprite that holds the iris pieces. Add it to a full-window layer at (0, 0).
class HoleTransition : public engine::Sprite {
 public:
  /// Seconds either way.
  static constexpr float kDuration = 0.5f;
  /// The notification posted when the iris has closed.
  static constexpr const char* kCompleteNotification = "HOLE_TRANSITION_COMPLETE";

  /// An empty transition; runIn or runOut starts it. Autoreleased.
  static HoleTransition* create();

  /// Closes the iris over 0.5 s, then posts "HOLE_TRANSITION_COMPLETE".
  void runIn();
  /// Opens the iris over 0.5 s, then removes this node from its parent.
  void runOut();
  /// Posts "HOLE_TRANSITION_COMPLETE".
  void completeTransition();
  /// Removes the node from its parent with clean-up.
  void completeTransitionOut();

 protected:
  HoleTransition() = default;

 private:
  engine::Sprite* addHole();
  engine::Sprite* addBlack(engine::Vec2 at, engine::Vec2 by);
};
