#pragma once
/// @file
/// What the library draws with on the host's GL surface: the GL ES 2 backend, made at the first
/// renderer start on the context the host made current, told at every later start that the GL
/// context was made anew, and kept for the rest of the process.

#include <memory>
#include <string>

#include "engine/gles2.h"

/// The renderer of the host's GL surface.
class RenderContext {
 public:
  /// Makes the renderer for a surface of width × height pixels, drawing into the GL ES 2 context
  /// current on the calling thread. Null, with the reason in `error`, when there is none or it
  /// cannot be used.
  static std::unique_ptr<RenderContext> create(int width, int height, std::string& error);

  /// The renderer to hand to the director.
  engine::Renderer& renderer() { return *renderer_; }

  /// The GL context current now replaces the one the renderer was made in (the old one is gone):
  /// shaders and buffers are made again and every texture it had uploaded is uploaded again.
  void contextRecreated();

 private:
  explicit RenderContext(std::unique_ptr<engine::Gles2Renderer> renderer) : renderer_(std::move(renderer)) {}

  std::unique_ptr<engine::Gles2Renderer> renderer_;
};
