#include "sdl/sdl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

namespace {

// The device copy of a texture. It frees the SDL texture only while the set of textures it was
// made into is alive: after a reset or the backend's end, that set has freed it already.
using TextureSet = std::unordered_set<SDL_Texture*>;
struct SdlTextureHandle : TextureHandle {
  SDL_Texture* texture;
  std::weak_ptr<TextureSet> set;
  SdlTextureHandle(SDL_Texture* t, const std::shared_ptr<TextureSet>& s) : texture(t), set(s) {}
  ~SdlTextureHandle() override {
    if (auto live = set.lock()) {
      live->erase(texture);
      SDL_DestroyTexture(texture);
    }
  }
};

// A quad's corners in output pixels.
struct Corners {
  SDL_FPoint bl, br, tl, tr;
};

bool upright(const Corners& c) {
  return c.bl.y == c.br.y && c.tl.y == c.tr.y && c.bl.x == c.tl.x && c.br.x == c.tr.x;
}

// The texture runs across and down an upright quad as the screen does: SDL's software renderer
// then takes its two triangles as a plain copy of a rectangle.
bool plainMapping(const Quad& q, const Corners& c) {
  return q.bl.u == q.tl.u && q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v && q.br.u > q.bl.u &&
         q.tl.v < q.bl.v && c.br.x > c.bl.x && c.tl.y < c.bl.y;
}

void destroyAll(std::shared_ptr<TextureSet>& set) {
  for (SDL_Texture* t : *set) SDL_DestroyTexture(t);
  set->clear();
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, bool presents)
    : renderer_(renderer), presents_(presents), textures_(std::make_shared<TextureSet>()) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureSide_ = std::min(info.max_texture_width, info.max_texture_height);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  if (maxTextureSide_ <= 0) maxTextureSide_ = kMaxTextureSide;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
  destroyAll(textures_);
  textures_.reset();
}

Size SdlRenderBackend::getOutputSizeInPixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

SDL_FPoint SdlRenderBackend::toPixels(const Vec2& p) const {
  return {p.x * scale_, heightPx_ - p.y * scale_};
}

void SdlRenderBackend::beginFrame(const Color4F& clear) {
  drawCalls_ = 0;
  vertices_.clear();
  indices_.clear();
  scale_ = Director::sharedDirector()->getContentScaleFactor();
  heightPx_ = getOutputSizeInPixels().height;
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  auto c8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  SDL_SetRenderDrawColor(renderer_, c8(clear.r), c8(clear.g), c8(clear.b), c8(clear.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::endFrame() {
  flush();
  if (clips_.endFrame()) SDL_RenderSetClipRect(renderer_, nullptr);
  lastDrawCalls_ = drawCalls_;
  if (presents_) {
    if (captureNext_) {
      capture_ = grab();
      captureNext_ = false;
    }
    SDL_RenderPresent(renderer_);
  }
}

SDL_Texture* SdlRenderBackend::deviceTexture(const Texture2D& texture) {
  if (auto* h = static_cast<SdlTextureHandle*>(texture.getHandle(this)); h && h->set.lock() == textures_) {
    return h->texture;
  }
  if (texture.getPixelsWide() > maxTextureSide_ || texture.getPixelsHigh() > maxTextureSide_) {
    log("renderer: texture %s (%dx%d) is larger than the device allows", texture.getSource().c_str(),
        texture.getPixelsWide(), texture.getPixelsHigh());
    return nullptr;
  }
  const DecodedImage* pixels = texture.pixelsForUpload();
  if (!pixels) return nullptr;
  const DecodedImage& img = *pixels;
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) {
    log("renderer: cannot make texture %s: %s", texture.getSource().c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures_->insert(t);
  texture.setHandle(this, std::make_unique<SdlTextureHandle>(t, textures_));
  texture.releasePixels();  // the device has its copy; the file gives them again if needed
  return t;
}

void SdlRenderBackend::invalidateTextures() {
  flush();
  destroyAll(textures_);
  textures_ = std::make_shared<TextureSet>();
}

void SdlRenderBackend::addVertex(const QuadVertex& v) {
  SDL_Vertex out;
  out.position = toPixels(v.position);
  out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
  out.tex_coord = SDL_FPoint{v.u, v.v};
  vertices_.push_back(out);
}

void SdlRenderBackend::flush() {
  if (vertices_.empty()) return;
  // SDL takes a texture's blend mode when the draw is queued, so setting it per batch is enough.
  if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
  SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

void SdlRenderBackend::drawQuads(const Texture2D& texture, const Quad* quads, std::size_t count) {
  addQuads(texture, quads, count, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::drawOpaqueQuads(const Texture2D& texture, const Quad* quads, std::size_t count) {
  addQuads(texture, quads, count, SDL_BLENDMODE_NONE);
}

void SdlRenderBackend::addQuads(const Texture2D& texture, const Quad* quads, std::size_t count,
                                SDL_BlendMode blend) {
  if (count == 0) return;
  SDL_Texture* t = deviceTexture(texture);
  if (!t) return;
  if (!vertices_.empty() && (batchTexture_ != t || batchBlend_ != blend)) flush();
  batchTexture_ = t;
  batchBlend_ = blend;
  for (std::size_t i = 0; i < count; ++i) addQuad(quads[i]);
}

// SDL's software renderer takes two triangles forming an upright rectangle as a plain texture
// copy, which loses a turned or mirrored texture mapping. Such quads are drawn as a fan around
// their centre instead, which it leaves to its triangle path; every other quad keeps two triangles.
void SdlRenderBackend::addQuad(const Quad& q) {
  const int base = static_cast<int>(vertices_.size());
  addVertex(q.bl);
  addVertex(q.br);
  addVertex(q.tl);
  addVertex(q.tr);
  const SDL_Vertex* v = &vertices_[static_cast<size_t>(base)];
  const Corners at{v[0].position, v[1].position, v[2].position, v[3].position};
  const bool sideways = at.bl.x == at.br.x && at.tl.x == at.tr.x && at.bl.y == at.tl.y && at.br.y == at.tr.y;
  if ((upright(at) || sideways) && !plainMapping(q, at)) {
    QuadVertex c;
    c.position = (q.bl.position + q.br.position + q.tl.position + q.tr.position) * 0.25f;
    c.color = q.bl.color;
    c.u = (q.bl.u + q.br.u + q.tl.u + q.tr.u) * 0.25f;
    c.v = (q.bl.v + q.br.v + q.tl.v + q.tr.v) * 0.25f;
    addVertex(c);
    for (int k : {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0}) indices_.push_back(base + k);
    return;
  }
  for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
}

// SDL's software renderer copies an upright picture as a rectangle: one that reaches out of the
// target it first scales whole into a picture of its own and then copies that, clipped, so a
// scissor changes nothing inside it; one within the target it scales straight into the clipped
// rectangle, sampling afresh from the clipped edge. GPU renderers are left unclipped: Mesa's
// software GL moved a few dozen pixels of a frame by 1 or 2 when its quads were scissored.
bool SdlRenderBackend::clipsExactly(const Quad& q) const {
  if (!software_) return false;
  const Corners at{toPixels(q.bl.position), toPixels(q.br.position), toPixels(q.tl.position),
                   toPixels(q.tr.position)};
  if (!upright(at) || !plainMapping(q, at)) return false;
  const Size out = getOutputSizeInPixels();
  // SDL cuts the rectangle's corner and size to whole pixels towards zero: a margin of a pixel
  // or two keeps the test on the safe side.
  return at.bl.x <= -1 || at.tr.y <= -1 || at.tr.x >= out.width + 2 || at.bl.y >= out.height + 2;
}

void SdlRenderBackend::drawSolidRect(const AffineTransform& transform, const Rect& rect,
                                     const Color4B& color) {
  if (!vertices_.empty() && batchTexture_ != nullptr) flush();
  batchTexture_ = nullptr;
  const Vec2 corners[4] = {{rect.getMinX(), rect.getMinY()},
                           {rect.getMaxX(), rect.getMinY()},
                           {rect.getMinX(), rect.getMaxY()},
                           {rect.getMaxX(), rect.getMaxY()}};
  int base = static_cast<int>(vertices_.size());
  for (const Vec2& c : corners) {
    QuadVertex v;
    v.position = transform.apply(c);
    v.color = color;
    addVertex(v);
  }
  for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
}

void SdlRenderBackend::pushScissor(int x, int y, int width, int height) {
  flush();
  clips_.push(x, y, width, height);
  applyClip();
}

void SdlRenderBackend::popScissor() {
  flush();
  if (clips_.pop()) applyClip();
}

void SdlRenderBackend::applyClip() {
  const ClipStack::Rect* top = clips_.top();
  if (!top) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ClipStack::Rect& c = *top;
  if (c.w == 0 || c.h == 0) {
    // SDL takes an empty rectangle as "no clip"; a one-pixel rectangle off the target clips all.
    SDL_Rect none{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &none);
    return;
  }
  SDL_Rect r{c.x, static_cast<int>(heightPx_) - (c.y + c.h), c.w, c.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

std::optional<DecodedImage> SdlRenderBackend::grab() {
  flush();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
  DecodedImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  // Reading pixels honours the clip on some renderers; read the whole target.
  SDL_Rect saved;
  bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &saved);
  SDL_RenderSetClipRect(renderer_, nullptr);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4);
  if (clipped) SDL_RenderSetClipRect(renderer_, &saved);
  if (rc != 0) {
    log("renderer: cannot read pixels: %s", SDL_GetError());
    return std::nullopt;
  }
  return img;
}

std::optional<DecodedImage> SdlRenderBackend::readPixels() {
  if (!presents_) return grab();
  return capture_;
}

}  // namespace engine
