#pragma once
// The GL ES 2 backend: every quad, textured or flat, goes through one shader pair that multiplies
// the texel by the vertex colour; flat quads sample a 1 × 1 white texture. Quads of one texture
// are collected into one vertex buffer and drawn with one glDrawElements.
#include <GLES2/gl2.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "clip_stack.h"
#include "engine/gles2.h"

namespace engine {

struct Gles2Texture;

class Gles2RenderBackend : public Gles2Renderer {
 public:
  explicit Gles2RenderBackend(const Gles2Options& options);
  ~Gles2RenderBackend() override;
  // Builds the GL objects on the current context; false with a reason.
  bool start(std::string& error);

  void beginFrame(const Color4F& clear) override;
  void endFrame() override;
  void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) override;
  void drawQuads(const Texture2D& texture, const Quad* quads, std::size_t count) override;
  void drawOpaqueQuads(const Texture2D& texture, const Quad* quads, std::size_t count) override;
  void pushScissor(int x, int y, int width, int height) override;
  void popScissor() override;
  void captureNextFrame() override { captureNext_ = true; }
  std::optional<DecodedImage> readPixels() override;
  Size getOutputSizeInPixels() const override;
  void invalidateTextures() override;
  unsigned getDrawCallCount() const override { return lastDrawCalls_; }

  void setOutputSize(int width, int height) override;
  void contextLost() override;
  bool contextRecreated(std::string& error) override;
  int reuploadedTextureCount() const override { return reuploaded_; }
  const std::string& glRendererName() const override { return rendererName_; }

  // The textures uploaded on the current context, each known by its handle.
  struct Registry {
    std::unordered_set<Gles2Texture*> live;
  };

 private:
  struct Vertex {
    float x, y;  // output pixels, origin top-left
    float u, v;
    float uMin, vMin, uMax, vMax;  // where samples are clamped to
    std::uint8_t r, g, b, a;
  };
  struct TexBounds {
    float uMin = 0.5f, vMin = 0.5f, uMax = 0.5f, vMax = 0.5f;
  };

  GLuint deviceTexture(const Texture2D& texture);
  bool upload(Gles2Texture& handle);
  void deleteDeviceObjects();
  void setFrameState();
  void flush();
  void applyClip();
  static TexBounds boundsOf(const Quad& q, float texelU, float texelV);
  void addVertex(const QuadVertex& v, const TexBounds& b);
  void addQuad(const Quad& q, const TexBounds& b);
  void snapUprightQuad(std::size_t first);
  void reserveQuad(GLuint texture, bool blend = true);
  void addQuads(const Texture2D& texture, const Quad* quads, std::size_t count, bool blend);
  std::optional<DecodedImage> grab();

  Gles2Options options_;
  bool live_ = false;  // the GL objects exist on the current context
  GLuint program_ = 0;
  GLint viewSizeUniform_ = -1;
  GLint textureUniform_ = -1;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint white_ = 0;
  GLint framebuffer_ = 0;  // the target, as bound when the backend was made
  int maxTextureSide_ = 0;
  std::string rendererName_;
  std::shared_ptr<Registry> registry_;
  int reuploaded_ = 0;

  float scale_ = 1;
  std::vector<Vertex> vertices_;
  GLuint batchTexture_ = 0;
  bool batchBlends_ = true;  // the batch is blended (else copied: all its texels are opaque)
  bool blending_ = true;     // GL_BLEND as last set
  ClipStack clips_;
  unsigned drawCalls_ = 0;
  unsigned lastDrawCalls_ = 0;
  bool captureNext_ = false;
  std::optional<DecodedImage> capture_;
};

}  // namespace engine
