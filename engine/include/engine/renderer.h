#pragma once
/// @file
/// Renderer: the abstract drawing interface between the scene graph and a backend. The host
/// creates a backend (software or window) and gives it to the director; nodes draw through it in
/// their draw(). Coordinates passed in are in points, already mapped to world space by the given
/// transform; the backend maps world points to its pixels.

#include "engine/math.h"

namespace engine {

/// What a frame is drawn with.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Starts a frame, clearing the target to the colour.
  virtual void beginFrame(const Color4F& clear) = 0;
  /// Ends the frame (presents or keeps the picture for a screenshot).
  virtual void endFrame() = 0;

  /// Fills rect (in the space of transform, usually a node's content rectangle) with a flat colour;
  /// color.a is the coverage, 255 opaque.
  virtual void drawSolidRect(const AffineTransform& transform, const Rect& rect,
                             const Color4B& color) = 0;
};

}  // namespace engine
