#pragma once
/// @file
/// DisplayUtil: places a node at the centre or at an edge of the window, or fits a background
/// picture to it. Stateless; every call reads the window size from the director.

#include "engine/math.h"

namespace engine {
class Node;
}

/// Window alignment. All static; `p` is a design offset already scaled by the caller.
class DisplayUtil {
 public:
  static void centerOfScreen(engine::Node* node);       ///< at the window's centre
  static void centerTextInParent(engine::Node* label);  ///< at its parent's centre, in whole units
  static void centerSprite(engine::Node* sprite);       ///< at the centre of its own content
  /// Stretches the picture over the window, or with `keepAspect` covers it at one uniform scale.
  static void fitToScreen(engine::Node* sprite, bool keepAspect);
  static void alignBottom(engine::Node* node, engine::Vec2 p);              ///< (W/2 - x, -y)
  static void alignTopFromCenter(engine::Node* node, engine::Vec2 p);       ///< (W/2 - x, H - y), p adjusted
  static void alignTop(engine::Node* node, engine::Vec2 p);                 ///< (x, H - y)
  static void alignLeftTop(engine::Node* node, engine::Vec2 p);             ///< (x, H - y)
  static void alignLeftBottom(engine::Node* node, engine::Vec2 p);          ///< (x, y)
  static void alignRightBottom(engine::Node* node, engine::Vec2 p);         ///< (W - x, y)
  static void alignRightTop(engine::Node* node, engine::Vec2 p);            ///< (W - x, H - y), p adjusted
  static void alignBottomFromCenter(engine::Node* node, engine::Vec2 p);    ///< (W/2 - x, y - H/2)
  static void alignRightTopFromCenter(engine::Node* node, engine::Vec2 p);  ///< (W/2 - x, H/2 - y)
  /// From the centre, the node's own size taken into account (p adjusted).
  static void alignLeftTopFromCenter(engine::Node* node, engine::Vec2 p);
  /// From the centre, the node's own size taken into account (p adjusted).
  static void alignLeftBottomFromCenter(engine::Node* node, engine::Vec2 p);
  /// From the centre, the node's own size taken into account (p adjusted).
  static void alignRightBottomFromCenter(engine::Node* node, engine::Vec2 p);
};
