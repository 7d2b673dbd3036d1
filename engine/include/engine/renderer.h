#pragma once
/// @file
/// Renderer: the abstract drawing interface between the scene graph and a backend. The host
/// creates a backend (a window or a headless surface, engine/window.h) and gives it to the
/// director; nodes draw through it in their draw(). Coordinates passed in are in points, already
/// mapped to world space by the given transform; the backend maps world points to its pixels
/// (pixels = points × the director's content scale factor, y flipped so that y points up).
///
/// Colour: textures hold straight alpha (engine/image.h) and everything is blended as
/// src·a + dst·(1 − a), except what is known to be opaque (drawOpaqueQuads), which is copied.
/// A quad's corner colour multiplies the texels (tint and opacity).

#include <cstddef>
#include <optional>

#include "engine/math.h"
#include "engine/pvr_image.h"

namespace engine {

class Texture2D;

/// One corner of a textured quad: a world position in points, a colour and texture coordinates
/// (0..1, v from the top of the texture).
struct QuadVertex {
  Vec2 position;  ///< world points
  Color4B color;  ///< multiplies the texel; alpha is the opacity
  float u = 0;    ///< horizontal texture coordinate, 0 left, 1 right
  float v = 0;    ///< vertical texture coordinate, 0 top, 1 bottom
};

/// A textured quad, corners named as they stand on the screen before any rotation.
struct Quad {
  QuadVertex bl;  ///< bottom-left
  QuadVertex br;  ///< bottom-right
  QuadVertex tl;  ///< top-left
  QuadVertex tr;  ///< top-right
};

/// What a frame is drawn with. The drawing calls beyond the first three have do-nothing defaults
/// so that test renderers need only record what they care about.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Starts a frame, clearing the target to the colour.
  virtual void beginFrame(const Color4F& clear) = 0;
  /// Ends the frame (presents it in a window; a surface keeps the picture for a screenshot).
  virtual void endFrame() = 0;

  /// Fills rect (in the space of transform, usually a node's content rectangle) with a flat colour;
  /// color.a is the coverage, 255 opaque.
  virtual void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) = 0;

  /// Draws quads of one texture. Consecutive calls with the same texture and clip are sent to the
  /// device as one batch.
  virtual void drawQuads(const Texture2D& texture, const Quad* quads, std::size_t count) {
    (void)texture, (void)quads, (void)count;
  }

  /// Draws quads that cover only opaque texels at full opacity (every corner's alpha 255): a
  /// backend may write them without blending, which gives the same pixels for less work.
  virtual void drawOpaqueQuads(const Texture2D& texture, const Quad* quads, std::size_t count) {
    drawQuads(texture, quads, count);
  }

  /// Whether drawing the quad inside a scissor gives, within the scissor, the very pixels that
  /// drawing it unclipped gives there. A software rasteriser may sample a clipped, scaled picture
  /// a little differently; the occlusion culler clips only quads for which this holds.
  virtual bool clipsExactly(const Quad& quad) const {
    (void)quad;
    return false;
  }

  /// Limits drawing to a rectangle of output pixels, origin bottom-left (as glScissor takes it),
  /// intersected with the rectangle already in force. Every push needs its pop.
  virtual void pushScissor(int x, int y, int width, int height) {
    (void)x, (void)y, (void)width, (void)height;
  }
  /// Restores the clip in force before the matching push.
  virtual void popScissor() {}

  /// Asks a presenting backend to keep a copy of the next finished frame for readPixels (a
  /// window's picture is gone once presented). Surfaces keep their picture anyway.
  virtual void captureNextFrame() {}
  /// The last finished frame as straight-alpha RGBA (for a window: the frame captured after
  /// captureNextFrame), or nothing.
  virtual std::optional<DecodedImage> readPixels() { return std::nullopt; }
  /// The output size in pixels.
  virtual Size getOutputSizeInPixels() const { return Size(); }
  /// Forgets every texture the device holds (after it lost them); each is uploaded again from the
  /// texture's pixels when next drawn.
  virtual void invalidateTextures() {}
  /// Device draw calls made in the last finished frame (shows whether batching works).
  virtual unsigned getDrawCallCount() const { return 0; }

  /// The part of the world, in points, that reaches the output this frame (the director sets it
  /// to the window before it draws). An empty rectangle means unknown: nothing is culled.
  void setViewBounds(const Rect& bounds) { viewBounds_ = bounds; }
  /// The view bounds.
  const Rect& getViewBounds() const { return viewBounds_; }
  /// Whether a quad lies wholly outside the view bounds, so that drawing it changes no pixel.
  /// Nodes skip such quads, as they skip what is fully transparent, before any backend sees them.
  bool isOutsideView(const Quad& quad) const;

 private:
  Rect viewBounds_;
};

}  // namespace engine
