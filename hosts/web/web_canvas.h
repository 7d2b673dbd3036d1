#pragma once
/// @file
/// The page's canvas (#canvas) as the game's drawing surface: its size in pixels, which the page
/// sets to fill the window within the game's landscape shapes (web_page.js), and the renderer that
/// draws into it.

#include <memory>
#include <string>

namespace engine {
class Renderer;
}

/// The canvas and its renderer. One per page.
class WebCanvas {
 public:
  /// Sets up drawing into #canvas; null with a reason when the browser cannot.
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
  engine::Renderer& renderer() { return *renderer_; }

 private:
  WebCanvas() = default;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<engine::Renderer> renderer_;
};

/// The CSS selector of the canvas, as html5.h takes it.
inline constexpr const char* kCanvasSelector = "#canvas";
