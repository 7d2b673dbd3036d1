#include "web_canvas.h"

#include <emscripten/html5.h>

#include "engine/renderer.h"

namespace {

// Draws nothing: the page runs the whole game with it until the GL ES 2 backend draws into the
// canvas's WebGL context.
class NoDrawRenderer : public engine::Renderer {
 public:
  explicit NoDrawRenderer(const WebCanvas& canvas) : canvas_(canvas) {}
  void beginFrame(const engine::Color4F&) override {}
  void endFrame() override {}
  void drawSolidRect(const engine::AffineTransform&, const engine::Rect&, const engine::Color4B&) override {}
  engine::Size getOutputSizeInPixels() const override {
    return engine::Size(static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height()));
  }

 private:
  const WebCanvas& canvas_;
};

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::create(std::string& error) {
  std::unique_ptr<WebCanvas> canvas(new WebCanvas());
  int w = 0, h = 0;
  if (emscripten_get_canvas_element_size(kCanvasSelector, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 ||
      h <= 0) {
    error = "the page has no canvas #canvas";
    return nullptr;
  }
  canvas->width_ = w;
  canvas->height_ = h;
  canvas->renderer_ = std::make_unique<NoDrawRenderer>(*canvas);
  return canvas;
}

WebCanvas::~WebCanvas() = default;

bool WebCanvas::followPageSize() {
  int w = 0, h = 0;
  if (emscripten_get_canvas_element_size(kCanvasSelector, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 ||
      h <= 0)
    return false;
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  return true;
}
