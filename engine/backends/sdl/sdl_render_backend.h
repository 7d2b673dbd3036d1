#pragma once
// The one render backend: SDL_Renderer drawing transformed, tinted quads with SDL_RenderGeometry.
// A window uses a hardware renderer; a headless surface uses SDL's software renderer over a memory
// surface. Sharing the code is what keeps screenshots and the window alike.
#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "clip_stack.h"
#include "engine/renderer.h"

namespace engine {

class SdlRenderBackend : public Renderer {
 public:
  /// Draws with renderer (not owned). presents: whether endFrame shows the frame (a window).
  SdlRenderBackend(SDL_Renderer* renderer, bool presents);
  ~SdlRenderBackend() override;

  void beginFrame(const Color4F& clear) override;
  void endFrame() override;
  void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) override;
  void drawQuads(const Texture2D& texture, const Quad* quads, std::size_t count) override;
  void drawOpaqueQuads(const Texture2D& texture, const Quad* quads, std::size_t count) override;
  bool clipsExactly(const Quad& quad) const override;
  void pushScissor(int x, int y, int width, int height) override;
  void popScissor() override;
  void captureNextFrame() override { captureNext_ = true; }
  std::optional<DecodedImage> readPixels() override;
  Size getOutputSizeInPixels() const override;
  void invalidateTextures() override;
  unsigned getDrawCallCount() const override { return lastDrawCalls_; }

 private:
  SDL_Texture* deviceTexture(const Texture2D& texture);
  void flush();
  void addQuads(const Texture2D& texture, const Quad* quads, std::size_t count, SDL_BlendMode blend);
  void applyClip();
  SDL_FPoint toPixels(const Vec2& p) const;
  void addVertex(const QuadVertex& v);
  void addQuad(const Quad& q);
  std::optional<DecodedImage> grab();

  SDL_Renderer* renderer_;
  bool presents_;
  // Every device texture made since the last reset; handles hold it weakly to know theirs lives.
  std::shared_ptr<std::unordered_set<SDL_Texture*>> textures_;
  float scale_ = 1;
  float heightPx_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
  ClipStack clips_;
  unsigned drawCalls_ = 0;
  unsigned lastDrawCalls_ = 0;
  bool captureNext_ = false;
  std::optional<DecodedImage> capture_;
  int maxTextureSide_ = 0;
  bool software_ = false;  // SDL's software renderer (a headless surface), not a GPU
};

}  // namespace engine
