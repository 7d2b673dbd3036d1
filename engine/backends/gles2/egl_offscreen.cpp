// The offscreen GL ES 2 context (EGL's surfaceless platform with a pbuffer) and the headless
// surface that the GL ES 2 backend draws on it.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <mutex>

#include "engine/gles2.h"
#include "engine/log.h"
#include "engine/window.h"

namespace engine {

namespace {

// The surfaceless display is one per process, initialised on first use and kept: terminating it
// unloads Mesa's driver, which costs the next context a second load, and hides what the driver
// keeps for the whole process from the leak checker's list of suppressed libraries.
class SurfacelessDisplay {
 public:
  // Only the first successful call does the work; later calls return the display kept then. It is
  // stored after eglInitialize succeeds, so a failed attempt leaves EGL_NO_DISPLAY in place and
  // the next call tries again from the start.
  static EGLDisplay acquire(std::string& error) {
    std::lock_guard<std::mutex> lock(mutex());
    if (display() != EGL_NO_DISPLAY) return display();
    // Asked of no display, EGL lists its client extensions, or returns null where it cannot. The
    // null test below must therefore come before the std::string is built from it.
    const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!ext || std::string(ext).find("EGL_MESA_platform_surfaceless") == std::string::npos ||
        !getPlatformDisplay) {
      error = "EGL has no surfaceless platform (install libegl-mesa0)";
      return EGL_NO_DISPLAY;
    }
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
      error = "cannot initialise the surfaceless EGL display (error 0x" + hex(eglGetError()) + ")";
      return EGL_NO_DISPLAY;
    }
    display() = d;
    return d;
  }
  // Gives lower-case digits without a prefix, so callers write the 0x themselves: 12291 comes back
  // as "3003". Sixteen bytes hold the eight digits of a 32-bit value and the terminator.
  static std::string hex(EGLint v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(v));
    return buf;
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static EGLDisplay& display() {
    // Shared by all contexts of the process; acquire reads and writes it only while it holds
    // mutex().
    static EGLDisplay d = EGL_NO_DISPLAY;
    return d;
  }
};

// One GL ES 2 context and its pbuffer on the shared display. The config and the size outlive
// destroy(), which is what lets recreate() build an equal pair without being told them again.
// resize() replaces the pbuffer alone, so textures and programs in the context survive it;
// recreate() replaces both and they are lost.
class EglOffscreenContext : public OffscreenGlContext {
 public:
  ~EglOffscreenContext() override { destroy(); }

  bool open(int width, int height, std::string& error) {
    if (!sizeOk(width, height, error)) return false;
    display_ = SurfacelessDisplay::acquire(error);
    if (display_ == EGL_NO_DISPLAY) return false;
    // EGL_SURFACE_TYPE defaults to window surfaces, so the pbuffer bit has to be asked for. The
    // colour sizes are minimums, not exact values.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be tested as well.
    if (!eglChooseConfig(display_, attributes, &config_, 1, &count) || count < 1) {
      error = "EGL has no RGBA8 GL ES 2 pbuffer config";
      return false;
    }
    // Set before make(), because makeSurface() reads the size from these fields.
    width_ = width;
    height_ = height;
    return make(error);
  }

  bool makeCurrent() override {
    return context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
  }
  // Compares first, so that repeated calls with the same context cost no eglMakeCurrent, which
  // also flushes the context it leaves.
  void makeCurrentIfNot() {
    if (eglGetCurrentContext() != context_) makeCurrent();
  }

  // A size out of range is refused before anything changes. On success the context is current on
  // the calling thread, whichever one was current before.
  bool resize(int width, int height, std::string& error) override {
    if (!sizeOk(width, height, error)) return false;
    // EGL puts off destroying a surface while it is current, so the old pbuffer is released first
    // and its memory can go before the new one is made.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    surface_ = EGL_NO_SURFACE;
    width_ = width;
    height_ = height;
    if (!makeSurface(error)) return false;
    if (!makeCurrent()) {
      error =
          "cannot make the resized context current (error 0x" + SurfacelessDisplay::hex(eglGetError()) + ")";
      return false;
    }
    return true;
  }

  // The new context starts empty: whoever held GL names from the old one must drop them without
  // deleting them and make their objects again.
  bool recreate(std::string& error) override {
    destroy();
    return make(error);
  }

  int width() const override { return width_; }
  int height() const override { return height_; }

 private:
  static bool sizeOk(int width, int height, std::string& error) {
    if (width >= 1 && height >= 1 && width <= kMaxTextureSide && height <= kMaxTextureSide) return true;
    error = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
    return false;
  }

  bool makeSurface(std::string& error) {
    const EGLint size[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config_, size);
    if (surface_ == EGL_NO_SURFACE) {
      error = "cannot make a pbuffer (error 0x" + SurfacelessDisplay::hex(eglGetError()) + ")";
      return false;
    }
    return true;
  }

  bool make(std::string& error) {
    // The bound API is a per-thread setting that decides what eglCreateContext makes; a thread
    // left on desktop GL would otherwise get the wrong kind of context.
    eglBindAPI(EGL_OPENGL_ES_API);
    // Without this attribute EGL makes a version 1 context.
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, version);
    if (context_ == EGL_NO_CONTEXT) {
      error = "cannot make a GL ES 2 context (error 0x" + SurfacelessDisplay::hex(eglGetError()) + ")";
      return false;
    }
    // A failure from here on leaves context_ set; destroy() frees it later, from the destructor or
    // the next recreate().
    if (!makeSurface(error)) return false;
    if (!makeCurrent()) {
      error = "cannot make the context current (error 0x" + SurfacelessDisplay::hex(eglGetError()) + ")";
      return false;
    }
    return true;
  }

  // Another context current on this thread stays current.
  void destroy() {
    // Frees the pair but not the shared display. The handles are reset at the end, so a second
    // call finds nothing to free.
    if (display_ == EGL_NO_DISPLAY) return;
    if (context_ != EGL_NO_CONTEXT && eglGetCurrentContext() == context_)
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    surface_ = EGL_NO_SURFACE;
    context_ = EGL_NO_CONTEXT;
  }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLConfig config_ = nullptr;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
  int width_ = 0;
  int height_ = 0;
};

// A headless surface: the offscreen context and the backend drawing on it.
class Gles2Surface : public Surface {
 public:
  bool open(int width, int height, std::string& error) {
    // The context comes first because Gles2Renderer::create needs one current. It is held in a
    // local until the renderer exists, so a failure frees it on return and leaves context_ null,
    // which the destructor checks.
    auto context = std::make_unique<EglOffscreenContext>();
    if (!context->open(width, height, error)) return false;
    Gles2Options options;
    options.width = width;
    options.height = height;
    backend_ = Gles2Renderer::create(options, error);
    if (!backend_) return false;
    context_ = std::move(context);
    return true;
  }
  ~Gles2Surface() override {
    if (context_) context_->makeCurrent();
    backend_.reset();  // its GL objects go while their context is current
  }
  // Hands out the renderer with its own context current, even when another one was made current
  // on this thread meanwhile (two surfaces, or a host context beside this one).
  Renderer& renderer() override {
    context_->makeCurrentIfNot();
    return *backend_;
  }
  bool resize(int width, int height) override {
    std::string error;
    if (!context_->resize(width, height, error)) {
      log("surface: %s", error.c_str());
      context_->resize(widthInPixels(), heightInPixels(), error);
      return false;
    }
    // Told only after the pbuffer has its new size, so the viewport of the next frame matches the
    // surface it draws on.
    backend_->setOutputSize(width, height);
    return true;
  }
  int widthInPixels() const override { return context_->width(); }
  int heightInPixels() const override { return context_->height(); }

 private:
  std::unique_ptr<EglOffscreenContext> context_;
  std::unique_ptr<Gles2Renderer> backend_;
};

}  // namespace

// The new context is already current on the calling thread when this returns; on failure the
// result is null and error says why.
std::unique_ptr<OffscreenGlContext> OffscreenGlContext::create(int width, int height, std::string& error) {
  auto c = std::make_unique<EglOffscreenContext>();
  if (!c->open(width, height, error)) return nullptr;
  return c;
}

std::unique_ptr<Surface> createGles2Surface(int width, int height, std::string& error) {
  auto s = std::make_unique<Gles2Surface>();
  if (!s->open(width, height, error)) return nullptr;
  return s;
}

}  // namespace engine
