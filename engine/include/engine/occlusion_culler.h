#pragma once
/// @file
/// OcclusionCuller: holds back a frame's drawing, then hands it on to the real renderer without
/// the pixels that could not show. The game's backdrops are layers drawn over each other (sky,
/// far hills, near hills, ground), each nearly as large as the window; a layer's opaque lower
/// band hides what the layers before it drew there. Walking the frame from its last quad to its
/// first, the culler keeps, for each column of points of the window, how high from the bottom edge
/// everything is already hidden by opaque pictures drawn later, and cuts the lower part off
/// every upright quad that lies behind. It also cuts the wholly transparent rows off the top of
/// every upright quad. The picture stays the same: only hidden or unchanged pixels are left out.
///
/// Only upright quads take part (no rotation, texture not turned or flipped upside down), and
/// only quads of full opacity drawn outside any scissor hide others. Flat rectangles are passed
/// on unchanged. A quad that cannot be cut in whole steps is instead drawn inside a scissor round
/// the part of it that shows, where the target clips without resampling (clipsExactly). Quads
/// that sample only opaque texels at full opacity are handed on through
/// drawOpaqueQuads, so that the backend copies them instead of blending.

#include <cstddef>
#include <vector>

#include "engine/renderer.h"

namespace engine {

class OcclusionCuller : public Renderer {
 public:
  /// Starts holding a frame drawn within view (world points, the window) at this many output
  /// pixels a point.
  void begin(const Rect& view, float pixelsPerPoint);
  /// Hands the held frame on to target, culled, and forgets it.
  void replayInto(Renderer& target);

  void beginFrame(const Color4F&) override {}
  void endFrame() override {}
  void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) override;
  void drawQuads(const Texture2D& texture, const Quad* quads, std::size_t count) override;
  void pushScissor(int x, int y, int width, int height) override;
  void popScissor() override;

  /// Width in points of the columns the hidden height is kept for.
  static constexpr float kColumn = 1;
  /// Texel rows at a quad's bottom its opaque band may leave (a picture's soft lower edge).
  static constexpr int kBandSlack = 8;
  /// Columns an occluder's opaque band is worked out for at a time (its top is wavy).
  static constexpr int kBandColumns = 8;
  /// Least width in pixels of the strips a quad is split into, each cut at its own height.
  static constexpr int kStripPixels = 96;
  /// Least height in pixels a scissor must take off a quad to be worth a draw call of its own.
  static constexpr int kClipSavingPixels = 16;

 private:
  struct Command {
    enum class Kind { Quads, Solid, PushScissor, PopScissor };
    Kind kind = Kind::Quads;
    const Texture2D* texture = nullptr;
    std::size_t first = 0, count = 0;  // Quads: the range in quads_
    AffineTransform transform;         // Solid
    Rect rect;                         // Solid; PushScissor: x, y, width, height
    Color4B color;                     // Solid
  };
  // A scissor in output pixels, origin bottom-left; empty: none.
  struct ClipBox {
    int x = 0, y = 0, width = 0, height = 0;
  };
  void cull(const Renderer& target);
  bool cullQuad(const Texture2D& texture, Quad& quad, bool scissored, std::vector<Quad>& parts,
                ClipBox& clip);
  ClipBox scissorRound(const Quad& quad, float bottom, float top) const;
  void emit(Renderer& target, const Texture2D& texture, const Quad* quads, std::size_t count) const;
  float hiddenUnder(float left, float right) const;
  void splitIntoStrips(const Quad& quad, float textureWidth, bool unscaled, std::vector<Quad>& parts) const;
  std::vector<Command> commands_;
  std::vector<Quad> quads_;
  std::vector<char> drawn_;               // per quad: still drawn after culling
  std::vector<std::vector<Quad>> parts_;  // per quad: the strips drawn in its place, if split
  std::vector<ClipBox> clips_;            // per quad: the scissor it is drawn in, if any
  const Renderer* target_ = nullptr;      // while culling: where the frame goes
  std::vector<Quad> drawing_;
  std::vector<float> hidden_;
  float pixelsPerPoint_ = 1;  // per column: height (world y) up to which all is hidden
};

}  // namespace engine
