#include "render_context.h"

#include <string>

#include "engine/log.h"
#include "engine/window.h"

namespace {

// Draws into the engine's memory surface until the GL ES 2 backend takes over.
class SurfaceContext : public RenderContext {
 public:
  explicit SurfaceContext(std::unique_ptr<engine::Surface> surface) : surface_(std::move(surface)) {}
  engine::Renderer& renderer() override { return surface_->renderer(); }
  void contextRecreated() override {}

 private:
  std::unique_ptr<engine::Surface> surface_;
};

}  // namespace

std::unique_ptr<RenderContext> RenderContext::create(int width, int height) {
  std::string error;
  std::unique_ptr<engine::Surface> surface = engine::Surface::create(width, height, error);
  if (!surface) {
    engine::log("renderer: cannot draw on a %dx%d surface: %s", width, height, error.c_str());
    return nullptr;
  }
  return std::make_unique<SurfaceContext>(std::move(surface));
}
