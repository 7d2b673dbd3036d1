#pragma once
/// @file
/// What the library draws with on the host's GL surface: made at the first renderer start, told
/// at every later one that the GL context was made anew (everything it held on the device is
/// gone), and kept for the rest of the process.

#include <memory>

namespace engine {
class Renderer;
}

/// The renderer of the host's GL surface.
class RenderContext {
 public:
  /// Makes the renderer for a surface of width × height pixels, drawing into the GL context that
  /// is current on the calling thread. Null, after a log line, when it cannot be made.
  static std::unique_ptr<RenderContext> create(int width, int height);
  virtual ~RenderContext() = default;

  /// The renderer to hand to the director.
  virtual engine::Renderer& renderer() = 0;

  /// The GL context current now replaces the one the renderer was made in: shader programs and
  /// buffers are made again here; textures are uploaded again when next drawn.
  virtual void contextRecreated() = 0;
};
