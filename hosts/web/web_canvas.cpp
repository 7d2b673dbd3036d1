/*
 * Ties the browser's canvas, its WebGL context and the engine's renderer together. Creation goes
 * in that order and gives up at the first step that fails. Afterwards the browser's callbacks
 * drive the loss and return of the context through the user pointer, while the owner polls for
 * size changes and for a finished restore. The two flags carry the callbacks' news to the owner.
 */
#include "web_canvas.h"

#include <emscripten/html5.h>

#include "engine/gles2.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace {

EM_BOOL onContextLost(int, const void*, void* user) {
  static_cast<WebCanvas*>(user)->contextLost();
  return EM_TRUE;  // the browser may give a new context back
}

EM_BOOL onContextRestored(int, const void*, void* user) {
  static_cast<WebCanvas*>(user)->contextRestored();
  return EM_TRUE;
}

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
  // WebGL 1 is GL ES 2. The game draws every pixel of every frame, so the canvas needs no alpha
  // of its own (the page would show through where the game draws translucent texels), no depth,
  // stencil or multisampling.
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 1;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  canvas->context_ = emscripten_webgl_create_context(kCanvasSelector, &attrs);
  // A failed creation gives zero or a negative result, which must not be made current.
  if (canvas->context_ <= 0 ||
      emscripten_webgl_make_context_current(canvas->context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "the browser gives the page no WebGL";
    return nullptr;
  }
  engine::Gles2Options options;
  options.width = w;
  options.height = h;
  canvas->renderer_ = engine::Gles2Renderer::create(options, error);
  if (!canvas->renderer_) return nullptr;
  // Registered last, because both handlers use renderer_. The raw pointer stays valid when the
  // unique_ptr is returned, as the object itself does not move.
  emscripten_set_webglcontextlost_callback(kCanvasSelector, canvas.get(), EM_TRUE, onContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvasSelector, canvas.get(), EM_TRUE, onContextRestored);
  return canvas;
}

// Defined here, where Gles2Renderer is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
WebCanvas::~WebCanvas() = default;

engine::Renderer& WebCanvas::renderer() { return *renderer_; }

bool WebCanvas::followPageSize() {
  int w = 0, h = 0;
  if (emscripten_get_canvas_element_size(kCanvasSelector, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 ||
      h <= 0)
    return false;
  // An unchanged size returns early, so the renderer is told only about real changes.
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  renderer_->setOutputSize(w, h);
  return true;
}

void WebCanvas::contextLost() {
  engine::log("canvas: the browser took the WebGL context away");
  renderer_->contextLost();
  lost_ = true;
}

void WebCanvas::contextRestored() {
  engine::log("canvas: the WebGL context is back; textures are uploaded again");
  // The renderer's GL calls go to the current context, so this comes before it rebuilds.
  emscripten_webgl_make_context_current(context_);
  std::string error;
  // On failure lost_ stays true and restored_ is not set, so the owner goes on treating the canvas
  // as unusable.
  if (!renderer_->contextRecreated(error)) {
    engine::log("canvas: cannot draw on the new context: %s", error.c_str());
    return;
  }
  lost_ = false;
  restored_ = true;
}

// Reading clears the flag, so one restore is reported to one caller only.
bool WebCanvas::takeRestored() {
  const bool was = restored_;
  restored_ = false;
  return was;
}
