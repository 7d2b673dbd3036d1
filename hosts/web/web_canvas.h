#pragma once
/// @file
/// The page's canvas (#canvas) as the game's drawing surface: a WebGL 1 context drawn by the
/// engine's GL ES 2 backend, the canvas's size in pixels (which the page sets to fill the window
/// within the game's landscape shapes, web_page.js), and the context's loss and return.

#include <memory>
#include <string>

namespace engine {
class Gles2Renderer;
class Renderer;
}  // namespace engine

/// The canvas and its renderer. One per page.
class WebCanvas {
 public:
  /// Makes the WebGL context and the renderer; null with a reason when the browser cannot.
  static std::unique_ptr<WebCanvas> create(std::string& error);
  ~WebCanvas();

  /// Reads the canvas's size again; true when it changed since the last call (the page was
  /// resized), after the renderer was told.
  bool followPageSize();
  /// The canvas width in pixels.
  int width() const { return width_; }
  /// The canvas height in pixels.
  int height() const { return height_; }
  /// The renderer drawing into the canvas.
  engine::Renderer& renderer();

  /// Whether the WebGL context is gone (nothing can be drawn until it is back).
  bool lost() const { return lost_; }
  /// True once after the context came back and the renderer rebuilt itself on it: the game's
  /// renderer start runs again then.
  bool takeRestored();

  // Called by the WebGL context callbacks.
  void contextLost();
  void contextRestored();

 private:
  WebCanvas() = default;
  int width_ = 0;
  int height_ = 0;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  bool lost_ = false;
  bool restored_ = false;
  std::unique_ptr<engine::Gles2Renderer> renderer_;
};

/// The CSS selector of the canvas, as html5.h takes it.
inline constexpr const char* kCanvasSelector = "#canvas";
