#pragma once
/// @file
/// ScaleManager: turns design coordinates and sizes (a 960 x 640 landscape space) into window
/// coordinates and scale factors. Stateless: every call reads the window size from the director,
/// so results follow a change of window size at once.

#include <vector>

#include "engine/math.h"
#include "ui/relative_to_type.h"

namespace engine {
class Node;
}

/// Design-to-window scaling. All static.
class ScaleManager {
 public:
  /// Design width.
  static constexpr float kDesignWidth = 960.0f;
  /// Design height.
  static constexpr float kDesignHeight = 640.0f;

  /// The window's pixel ratio along `t` (width, height, or the smaller); 1 for other values.
  static float relativeScale(RelativeToType t);
  /// Design x to window x.
  static float relativeX(RelativeToType t, float x);
  /// Design y to window y.
  static float relativeY(RelativeToType t, float y);
  /// Both at once.
  static engine::Vec2 relativeCCP(RelativeToType t, engine::Vec2 p);
  /// The whole-node scale: the larger point ratio up to 2000 wide, the smaller above.
  static float realScale();
  /// realScale() on small (<= 860) and huge (> 2000) windows, 1 in between.
  static float resolutionScale();
  /// 0.75 x realScale() on small wide windows and on 960 x 540, resolutionScale() otherwise.
  static float getS1Scale();
  /// Spans the window's width; on small and huge windows also scales y by realScale().
  static void fitToWidth(engine::Node* node);
  /// On small and huge windows scales the node by realScale(); if `move`, moves it from its design
  /// position to the window position.
  static void scaleNode(engine::Node* node, bool move);
  /// scaleNode(node, false) for the first `count` nodes.
  static void scaleObjects(const std::vector<engine::Node*>& nodes, int count);
  /// scaleNode(child, true) for every child.
  static void scaleChilds(engine::Node* node);
  /// Uniform scale realScale() if that is above 1.
  static void enlarge(engine::Node* node);

 private:
  static bool outsideNaturalBand();
};

/// Offsets shrink on the smallest (480 wide) windows: p x realScale() x 0.5 there, p elsewhere.
engine::Vec2 adjustPoint(engine::Vec2 p);
/// Rescales and re-anchors only the leaves of the node tree (null: nothing).
void changeScale(engine::Node* node, engine::Vec2 anchor);
