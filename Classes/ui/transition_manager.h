#pragma once
/// @file
/// TransitionManager: the menus' standard entrance movements. Each sets its start state at once,
/// so a node never shows at its home first.

#include "engine/math.h"

namespace engine {
class Node;
}

/// Entrance movements. Stateless.
class TransitionManager {
 public:
  /// Seconds of the fade-in.
  static constexpr float kFadeTime = 0.3f;
  /// Seconds of the way back home.
  static constexpr float kMoveTime = 0.4f;
  /// Highest hop of moveFromBy, in the node's parent units.
  static constexpr int kMaxJump = 100;

  /// Opacity 0 now; after `delay` seconds a fade-in over 0.3 s.
  static void fadeIn(engine::Node* node, float delay);
  /// Moves the node to its current position + offset now; after `delay` seconds straight back
  /// over 0.4 s.
  static void moveFromByX(engine::Vec2 offset, engine::Node* node, float delay);
  /// As moveFromByX, but the way back is one hop as high as |offset.y| (whole units, at most 100).
  static void moveFromBy(engine::Vec2 offset, engine::Node* node, float delay);
  /// The hop height moveFromBy uses for this offset.
  static int jumpHeight(engine::Vec2 offset);
};
