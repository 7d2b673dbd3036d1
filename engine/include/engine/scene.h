#pragma once
/// @file
/// Scene: the root of a screen's node tree. The director runs one scene at a time.

#include "engine/node.h"

namespace engine {

/// The root node of a screen: it fills the window and is placed by its bottom-left corner.
class Scene : public Node {
 public:
  /// A new empty scene the size of the window, autoreleased.
  static Scene* create();
  /// Whether this scene is a transition between two scenes (the director treats those specially).
  virtual bool isTransition() const { return false; }

 protected:
  Scene() = default;
  bool init() override;
};

}  // namespace engine
