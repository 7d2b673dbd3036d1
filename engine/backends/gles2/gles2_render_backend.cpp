/*
 * Gathers textured and solid quads in one vertex list and draws them with a single GL ES 2
 * program, sending the list to the device when the texture, blending, clip or index range forces a
 * break. Within a frame, draw calls pass through reserveQuad, which may flush, and then append
 * four vertices. Textures are uploaded on first use through handles listed in a shared registry,
 * so their GL names can be zeroed, reloaded or abandoned together. While live_ is false, after a
 * context loss, drawing is dropped until contextRecreated succeeds. The context must be current on
 * the calling thread.
 */
#include "gles2/gles2_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

// The device copy of a texture. It deletes its GL name only while the registry it was made into
// is alive: after invalidateTextures or the backend's end, the name is gone already. A name of 0
// means the texture waits for its upload (after a context loss, or a failed upload).
struct Gles2Texture : TextureHandle {
  // Not owned; upload() reads the size and pixels through it, also when a new context is filled
  // again.
  const Texture2D* texture;
  GLuint name = 0;
  std::weak_ptr<Gles2RenderBackend::Registry> registry;
  Gles2Texture(const Texture2D* t, const std::shared_ptr<Gles2RenderBackend::Registry>& r)
      : texture(t), registry(r) {
    // Being listed is what lets the backend reach this name to delete it, or to zero it when the
    // context is lost.
    r->live.insert(this);
  }
  ~Gles2Texture() override {
    if (auto live = registry.lock()) {
      live->live.erase(this);
      if (name) glDeleteTextures(1, &name);
    }
  }
};

namespace {

// One quad is at most 4 vertices; 16-bit indices reach 65536 vertices.
constexpr std::size_t kMaxBatchQuads = 65536 / 4;
// create() refuses an output side beyond this, while setOutputSize() clamps to it.
constexpr int kMaxOutputSide = 16384;

// Positions arrive in pixels from the top left and y is flipped for GL: in an 800x600 view, (200,
// 150) becomes (-0.5, 0.5). The bounds are equal at the four corners of a quad, so interpolating
// them leaves them unchanged.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute vec4 a_texBounds;
uniform vec2 u_viewSize;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec4 v_texBounds;
void main() {
  gl_Position = vec4(a_position.x / u_viewSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_viewSize.y * 2.0, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
  v_texBounds = a_texBounds;
}
)";

// Straight alpha throughout: the texel times the corner colour, blended as src·a + dst·(1 − a).
// Samples stay half a texel inside the quad's own rectangle of the texture, so linear filtering
// never mixes in the neighbours in a sheet: the SDL backend filters within the rectangle too.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec4 v_texBounds;
void main() {
  gl_FragColor = texture2D(u_texture, clamp(v_texCoord, v_texBounds.xy, v_texBounds.zw)) * v_color;
}
)";

// Forgets errors left by earlier calls, so that the next check sees only its own (bounded: a
// driver may report an error again and again).
void clearGlErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

// Locations fixed by buildProgram before linking, so setFrameState can use them without asking the
// program.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2, kTexBounds = 3 };

// Returns 0 on failure, with the compiler's log in error cut to what fits the buffer; the shader
// object is deleted then, so the caller has nothing to free.
GLuint compile(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[512] = {};
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    error = std::string("shader does not compile: ") + text;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint buildProgram(std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Attribute locations take effect at link time, so these calls must stay before glLinkProgram.
  glBindAttribLocation(p, kPosition, "a_position");
  glBindAttribLocation(p, kTexCoord, "a_texCoord");
  glBindAttribLocation(p, kColor, "a_color");
  glBindAttribLocation(p, kTexBounds, "a_texBounds");
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go when the program does, so deleting
  // the program later is enough.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[512] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    error = std::string("shader program does not link: ") + text;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// The filtering and edges of every texture: linear, as the SDL backend asks for, and clamped,
// which GL ES 2 needs for sides that are not powers of two.
void setTextureParameters() {
  // These act on the texture bound at the moment, so bind first. GL's default minifying filter
  // wants mipmaps; with level 0 alone such a texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// Needs the target context current, since start() queries it and builds the device objects in it.
// A failure returns null with the reason in error.
std::unique_ptr<Gles2Renderer> Gles2Renderer::create(const Gles2Options& options, std::string& error) {
  if (options.width < 1 || options.height < 1 || options.width > kMaxOutputSide ||
      options.height > kMaxOutputSide) {
    error = "output size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            " out of range";
    return nullptr;
  }
  auto backend = std::make_unique<Gles2RenderBackend>(options);
  if (!backend->start(error)) return nullptr;
  return backend;
}

Gles2RenderBackend::Gles2RenderBackend(const Gles2Options& options)
    : options_(options), registry_(std::make_shared<Registry>()) {}

// The context must still be current if the backend is live. Dropping the registry last makes the
// weak pointers of surviving handles expire, so their destructors do not delete the same names a
// second time.
Gles2RenderBackend::~Gles2RenderBackend() {
  if (live_) {
    for (Gles2Texture* t : registry_->live)
      if (t->name) glDeleteTextures(1, &t->name);
    deleteDeviceObjects();
  }
  registry_.reset();
}

// Builds all device objects in the current context, for a new backend and again after a context
// loss. live_ is set only at the end; the steps that can fail come before the buffers are made,
// and buildProgram cleans up after itself, so a failed start leaves nothing to delete.
bool Gles2RenderBackend::start(std::string& error) {
  const GLubyte* name = glGetString(GL_RENDERER);
  if (!name) {
    error = "no GL ES context is current";
    return false;
  }
  rendererName_ = reinterpret_cast<const char*>(name);
  static bool logged = false;
  if (!logged) {
    const GLubyte* version = glGetString(GL_VERSION);
    log("gles2: %s, %s", rendererName_.c_str(), version ? reinterpret_cast<const char*>(version) : "?");
    logged = true;
  }
  program_ = buildProgram(error);
  if (!program_) return false;
  viewSizeUniform_ = glGetUniformLocation(program_, "u_viewSize");
  textureUniform_ = glGetUniformLocation(program_, "u_texture");
  // Whatever framebuffer is bound now becomes the target of later frames and reads, so a host that
  // draws into its own must bind it before this runs.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide_);
  if (maxTextureSide_ <= 0) maxTextureSide_ = 2048;

  // The indices of a full batch never change: two triangles a quad.
  std::vector<GLushort> indices(kMaxBatchQuads * 6);
  // Quad q uses vertices 4q to 4q+3 in the order of addQuad: bottom left, bottom right, top left,
  // top right. Quad 1 gives 4, 5, 6 and 6, 5, 7. The last quad, 16383, ends at index 65535, the
  // highest that 16 bits hold.
  for (std::size_t q = 0; q < kMaxBatchQuads; ++q) {
    const auto b = static_cast<GLushort>(q * 4);
    const GLushort k[6] = {b,
                           static_cast<GLushort>(b + 1),
                           static_cast<GLushort>(b + 2),
                           static_cast<GLushort>(b + 2),
                           static_cast<GLushort>(b + 1),
                           static_cast<GLushort>(b + 3)};
    std::memcpy(&indices[q * 6], k, sizeof k);
  }
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &vertexBuffer_);

  // A single white texel lets solid rectangles use the same program and batches as textures: white
  // times the corner colour is that colour.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  setTextureParameters();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  live_ = true;
  return true;
}

void Gles2RenderBackend::deleteDeviceObjects() {
  if (program_) glDeleteProgram(program_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (white_) glDeleteTextures(1, &white_);
  program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
}

// The viewport and u_viewSize follow only at the next beginFrame, but addVertex uses the height at
// once, so call this between frames.
void Gles2RenderBackend::setOutputSize(int width, int height) {
  options_.width = std::clamp(width, 1, kMaxOutputSide);
  options_.height = std::clamp(height, 1, kMaxOutputSide);
}

Size Gles2RenderBackend::getOutputSizeInPixels() const {
  return Size(static_cast<float>(options_.width), static_cast<float>(options_.height));
}

// Makes no GL calls. The registry stays the same, so the handles remain valid and contextRecreated
// can fill them again; pending vertices are dropped because their texture names mean nothing any
// more.
void Gles2RenderBackend::contextLost() {
  // The names died with the context; deleting them now could hit objects of a new context.
  for (Gles2Texture* t : registry_->live) t->name = 0;
  program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
  vertices_.clear();
  batchTexture_ = 0;
  live_ = false;
}

// The new context must be current. A texture whose upload fails here is not counted and does not
// fail the call: its name stays 0, and deviceTexture tries again when it is next drawn.
bool Gles2RenderBackend::contextRecreated(std::string& error) {
  if (live_) contextLost();
  if (!start(error)) return false;
  reuploaded_ = 0;
  for (Gles2Texture* t : registry_->live)
    if (upload(*t)) ++reuploaded_;
  return true;
}

// Puts the pixels into a new GL texture and sets the handle's name only once GL reports no error,
// so on failure the name stays 0. It leaves its own texture bound, which is harmless to a waiting
// batch because flush binds again.
bool Gles2RenderBackend::upload(Gles2Texture& handle) {
  const Texture2D& texture = *handle.texture;
  if (texture.getPixelsWide() > maxTextureSide_ || texture.getPixelsHigh() > maxTextureSide_) {
    log("renderer: texture %s (%dx%d) is larger than the device allows", texture.getSource().c_str(),
        texture.getPixelsWide(), texture.getPixelsHigh());
    return false;
  }
  const DecodedImage* pixels = texture.pixelsForUpload();
  if (!pixels) return false;
  // Without this, an error left by an earlier call would be blamed on this texture, and a good
  // upload thrown away.
  clearGlErrors();
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  setTextureParameters();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels->width, pixels->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels->rgba.data());
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    log("renderer: cannot make texture %s: GL error 0x%x", texture.getSource().c_str(), e);
    glDeleteTextures(1, &name);
    return false;
  }
  handle.name = name;
  texture.releasePixels();  // the device has its copy; the file gives them again if needed
  return true;
}

// Finds or makes this backend's handle for the texture and uploads it if it has no name. After
// invalidateTextures the old handle's registry has expired, so lock() gives null, the comparison
// fails and a new handle replaces it. Returns 0 when there is nothing to draw with.
GLuint Gles2RenderBackend::deviceTexture(const Texture2D& texture) {
  auto* h = static_cast<Gles2Texture*>(texture.getHandle(this));
  if (!h || h->registry.lock() != registry_) {
    auto made = std::make_unique<Gles2Texture>(&texture, registry_);
    h = made.get();
    texture.setHandle(this, std::move(made));
  }
  if (!h->name) upload(*h);  // flush binds the batch's texture again before it draws
  return h->name;
}

void Gles2RenderBackend::invalidateTextures() {
  // The waiting batch may use one of the names about to be deleted, so it is drawn first.
  flush();
  if (live_)
    for (Gles2Texture* t : registry_->live)
      if (t->name) glDeleteTextures(1, &t->name);
  // A new registry cuts off the old handles at once: they no longer delete their names, and
  // deviceTexture replaces each at its next use.
  registry_ = std::make_shared<Registry>();
}

// Sets this state anew each frame, so that changes made to it by other code in the same context
// between frames do not carry over. The vertex and index buffers stay bound for flush, which fills
// and draws from them without binding.
void Gles2RenderBackend::setFrameState() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
  glViewport(0, 0, options_.width, options_.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  glEnable(GL_BLEND);
  blending_ = true;
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that the target's coverage adds up: alpha 0.5 over an opaque
  // pixel gives 0.5 + 1 · 0.5 = 1. With GL_SRC_ALPHA it would give 0.75 and leave the picture
  // partly transparent.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(viewSizeUniform_, static_cast<float>(options_.width), static_cast<float>(options_.height));
  glUniform1i(textureUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(kPosition);
  glEnableVertexAttribArray(kTexCoord);
  glEnableVertexAttribArray(kColor);
  glEnableVertexAttribArray(kTexBounds);
  // With a buffer bound, the last argument is a byte offset into it, not an address. The pointers
  // keep to the buffer's name, so they stay valid when flush gives that buffer a new store.
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  // Bytes are normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glVertexAttribPointer(kTexBounds, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uMin)));
}

void Gles2RenderBackend::beginFrame(const Color4F& clear) {
  drawCalls_ = 0;
  vertices_.clear();
  batchTexture_ = 0;
  clips_.clear();
  scale_ = Director::sharedDirector()->getContentScaleFactor();
  if (!live_) return;
  setFrameState();
  // The scissor also limits glClear, so a clip left enabled would leave part of the old picture.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(std::clamp(clear.r, 0.0f, 1.0f), std::clamp(clear.g, 0.0f, 1.0f),
               std::clamp(clear.b, 0.0f, 1.0f), std::clamp(clear.a, 0.0f, 1.0f));
  glClear(GL_COLOR_BUFFER_BIT);
}

void Gles2RenderBackend::endFrame() {
  flush();
  if (clips_.endFrame() && live_) glDisable(GL_SCISSOR_TEST);
  lastDrawCalls_ = drawCalls_;
  if (options_.present) {
    if (captureNext_) {
      // Taken before present(), because a buffer swap may leave the contents of the back buffer
      // undefined.
      capture_ = grab();
      captureNext_ = false;
    }
    options_.present();
  } else if (live_) {
    glFlush();
  }
}

// Draws the waiting quads in one call and empties the list, also without a device, so nothing old
// reaches a later context. Three quads are 12 vertices and 12 / 4 * 6 = 18 indices.
void Gles2RenderBackend::flush() {
  if (vertices_.empty()) return;
  if (live_) {
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    // blending_ holds what GL has now and batchBlends_ what the batch wants, so GL is told only
    // about a change.
    if (blending_ != batchBlends_) {
      if (batchBlends_)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
      blending_ = batchBlends_;
    }
    // A fresh store each time lets the driver keep drawing from the last one meanwhile.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
  }
  vertices_.clear();
}

// Call before adding each quad, not once for a run: a long run can fill the batch midway. The
// flush has to come before the two assignments, since it draws the old quads with the old texture
// and blending.
void Gles2RenderBackend::reserveQuad(GLuint texture, bool blend) {
  if (!vertices_.empty() &&
      (batchTexture_ != texture || batchBlends_ != blend || vertices_.size() >= kMaxBatchQuads * 4))
    flush();
  batchTexture_ = texture;
  batchBlends_ = blend;
}

// Turns a point measured from the bottom left into pixels from the top left, as the vertex shader
// expects: with scale 2 and height 600, (10, 20) becomes (20, 560).
void Gles2RenderBackend::addVertex(const QuadVertex& v, const TexBounds& b) {
  vertices_.push_back(Vertex{v.position.x * scale_,
                             static_cast<float>(options_.height) - v.position.y * scale_, v.u, v.v, b.uMin,
                             b.vMin, b.uMax, b.vMax, v.color.r, v.color.g, v.color.b, v.color.a});
}

// The quad's rectangle of the texture, shrunk by half a texel on each side (to its middle when it
// is less than a texel across).
Gles2RenderBackend::TexBounds Gles2RenderBackend::boundsOf(const Quad& q, float texelU, float texelV) {
  // Taking the smallest and largest of the four corners also covers flipped and turned quads. On a
  // texture 64 wide, u from 16/64 to 32/64 gives bounds 16.5/64 and 31.5/64.
  auto axis = [](float a, float b, float c, float d, float halfTexel, float& lo, float& hi) {
    lo = std::min({a, b, c, d}) + halfTexel;
    hi = std::max({a, b, c, d}) - halfTexel;
    if (lo > hi) lo = hi = (lo + hi) * 0.5f;
  };
  TexBounds t;
  axis(q.bl.u, q.br.u, q.tl.u, q.tr.u, texelU * 0.5f, t.uMin, t.uMax);
  axis(q.bl.v, q.br.v, q.tl.v, q.tr.v, texelV * 0.5f, t.vMin, t.vMax);
  return t;
}

// A quad that covers an upright rectangle of pixels is put on whole pixels as the SDL backend's
// software renderer puts it: left and top edges and the width and height cut to whole numbers.
// Text and sprites at half-pixel positions then stay crisp and match the headless pictures.
void Gles2RenderBackend::snapUprightQuad(std::size_t first) {
  Vertex* v = &vertices_[first];
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
  }
  for (int i = 0; i < 4; ++i)
    if ((v[i].x != x0 && v[i].x != x1) || (v[i].y != y0 && v[i].y != y1)) return;  // turned
  // The size is cut separately from the edge, not the far edge itself: x from 10.5 to 20.25 starts
  // at 10 and has width 9, so it ends at 19. Casts cut towards zero, so -0.5 becomes 0.
  const auto sx0 = static_cast<float>(static_cast<int>(x0)), sy0 = static_cast<float>(static_cast<int>(y0));
  const float sx1 = sx0 + static_cast<float>(static_cast<int>(x1 - x0));
  const float sy1 = sy0 + static_cast<float>(static_cast<int>(y1 - y0));
  for (int i = 0; i < 4; ++i) {
    v[i].x = v[i].x == x0 ? sx0 : sx1;
    v[i].y = v[i].y == y0 ? sy0 : sy1;
  }
}

void Gles2RenderBackend::addQuad(const Quad& q, const TexBounds& b) {
  const std::size_t first = vertices_.size();
  addVertex(q.bl, b);
  addVertex(q.br, b);
  addVertex(q.tl, b);
  addVertex(q.tr, b);
  // Works on the last four vertices in place, so it must follow all four addVertex calls.
  snapUprightQuad(first);
}

void Gles2RenderBackend::drawQuads(const Texture2D& texture, const Quad* quads, std::size_t count) {
  addQuads(texture, quads, count, true);
}

void Gles2RenderBackend::drawOpaqueQuads(const Texture2D& texture, const Quad* quads, std::size_t count) {
  addQuads(texture, quads, count, false);
}

// Drops the quads when there is no device or the texture cannot be uploaded. The name is looked up
// once for the run; the flushes inside the loop do not change it. The lower limit of 1 keeps an
// empty texture from dividing by zero.
void Gles2RenderBackend::addQuads(const Texture2D& texture, const Quad* quads, std::size_t count,
                                  bool blend) {
  if (count == 0 || !live_) return;
  GLuint t = deviceTexture(texture);
  if (!t) return;
  const float texelU = 1.0f / static_cast<float>(std::max(texture.getPixelsWide(), 1));
  const float texelV = 1.0f / static_cast<float>(std::max(texture.getPixelsHigh(), 1));
  for (std::size_t i = 0; i < count; ++i) {
    reserveQuad(t, blend);
    addQuad(quads[i], boundsOf(quads[i], texelU, texelV));
  }
}

void Gles2RenderBackend::drawSolidRect(const AffineTransform& transform, const Rect& rect,
                                       const Color4B& color) {
  if (!live_) return;
  reserveQuad(white_);
  const Vec2 corners[4] = {{rect.getMinX(), rect.getMinY()},
                           {rect.getMaxX(), rect.getMinY()},
                           {rect.getMinX(), rect.getMaxY()},
                           {rect.getMaxX(), rect.getMaxY()}};
  const std::size_t first = vertices_.size();
  for (const Vec2& c : corners) {
    QuadVertex v;
    v.position = transform.apply(c);
    v.color = color;
    // The bounds and coordinates do not matter here, as a one-texel texture clamped at its edges
    // gives white wherever it is sampled.
    v.u = v.v = 0.5f;
    addVertex(v, TexBounds{});
  }
  snapUprightQuad(first);
}

void Gles2RenderBackend::pushScissor(int x, int y, int width, int height) {
  // The waiting quads belong under the clip that was in force when they were added, so they are
  // drawn before it changes; popScissor does the same.
  flush();
  clips_.push(x, y, width, height);
  applyClip();
}

void Gles2RenderBackend::popScissor() {
  flush();
  if (clips_.pop()) applyClip();
}

void Gles2RenderBackend::applyClip() {
  if (!live_) return;
  const ClipStack::Rect* top = clips_.top();
  if (!top) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const ClipStack::Rect& c = *top;
  glEnable(GL_SCISSOR_TEST);
  glScissor(c.x, c.y, c.w, c.h);  // already bottom-left, as GL takes it; an empty one clips all
}

// Draws what is waiting and reads the whole output back, top row first. Returns nothing when there
// is no device or the read fails.
std::optional<DecodedImage> Gles2RenderBackend::grab() {
  flush();
  if (!live_) return std::nullopt;
  const int w = options_.width, h = options_.height;
  DecodedImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  clearGlErrors();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    log("renderer: cannot read pixels: GL error 0x%x", e);
    return std::nullopt;
  }
  // GL gives the bottom row first; pictures here start at the top.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows from the outside in: with 5 rows, 0 with 4 and 1 with 3, while the middle row stays
  // put.
  for (int y = 0; y < h / 2; ++y) {
    std::uint8_t* a = &img.rgba[static_cast<std::size_t>(y) * row];
    std::uint8_t* b = &img.rgba[static_cast<std::size_t>(h - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return img;
}

// With a present callback the frame may already be gone, so this returns the picture that endFrame
// last captured, empty if there is none. Otherwise it reads the framebuffer as it is now.
std::optional<DecodedImage> Gles2RenderBackend::readPixels() {
  if (!options_.present) return grab();
  return capture_;
}

}  // namespace engine
