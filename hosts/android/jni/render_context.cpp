#include "render_context.h"

#include <string>

#include "engine/log.h"

std::unique_ptr<RenderContext> RenderContext::create(int width, int height, std::string& error) {
  engine::Gles2Options options;
  options.width = width;
  options.height = height;
  std::unique_ptr<engine::Gles2Renderer> renderer = engine::Gles2Renderer::create(options, error);
  if (!renderer) return nullptr;
  return std::unique_ptr<RenderContext>(new RenderContext(std::move(renderer)));
}

void RenderContext::contextRecreated() {
  // The old context's GL names are forgotten, not deleted: they are gone with it.
  std::string error;
  if (!renderer_->contextRecreated(error))
    engine::log("renderer start: the new GL context is unusable: %s", error.c_str());
}
