// The desktop window and the headless surface, and the translation of SDL's events into the
// engine's input events. The mouse acts as a finger; real touch events are taken as they come
// and SDL's mouse events synthesised from them are ignored, so a tap is never counted twice.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/gles2.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/window.h"
#include "sdl/sdl_render_backend.h"

namespace engine {

namespace {

// Owns the SDL window and whichever drawing path it was built with: either sdlRenderer_ or gl_ is
// set, never both. The rest of the class draws through backend_ and does not care which, except
// where the GL backend must be told a new size.
class SdlWindow : public Window {
 public:
  SdlWindow(SDL_Window* w, SDL_Renderer* r)
      : window_(w), sdlRenderer_(r), backend_(std::make_unique<SdlRenderBackend>(r, true)) {}
  // A window drawn by the GL ES 2 backend on its context.
  SdlWindow(SDL_Window* w, SDL_GLContext gl, std::unique_ptr<Gles2Renderer> backend)
      : window_(w), gl_(gl), gles2_(backend.get()), backend_(std::move(backend)) {}
  ~SdlWindow() override {
    backend_.reset();  // a GL backend deletes its objects while its context is still current
    // The renderer or context goes before the window it belongs to, and the video subsystem last;
    // that final call balances the SDL_InitSubSystem in Window::create.
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (gl_) SDL_GL_DeleteContext(gl_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Returns one engine event per call. SDL events that translate to nothing are skipped within the
  // loop, so an empty result means that SDL's queue has run dry.
  std::optional<InputEvent> pollEvent() override {
    // An event held back by cancelAnd goes out before SDL's queue is read again, which keeps it
    // directly behind its TouchCancel. The exchange empties the slot as it returns the event.
    if (pending_) return std::exchange(pending_, std::nullopt);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (auto ev = translate(e)) return ev;
    }
    return std::nullopt;
  }
  Renderer& renderer() override { return *backend_; }
  int widthInPixels() const override { return static_cast<int>(backend_->getOutputSizeInPixels().width); }
  int heightInPixels() const override { return static_cast<int>(backend_->getOutputSizeInPixels().height); }

 private:
  std::optional<InputEvent> touch(InputEvent::Type type, int finger, float x, float y) {
    InputEvent ev;
    ev.type = type;
    ev.finger = finger;
    ev.x = x;
    ev.y = y;
    return ev;
  }
  std::optional<InputEvent> simple(InputEvent::Type type) {
    InputEvent ev;
    ev.type = type;
    return ev;
  }

  // Window pixels of a finger event (SDL gives 0..1 of the window).
  void fingerPixels(const SDL_TouchFingerEvent& f, float& x, float& y) {
    // A finger at 0.5 across an output 1920 pixels wide gives x = 960.
    Size px = backend_->getOutputSizeInPixels();
    x = f.x * px.width;
    y = f.y * px.height;
  }
  // Mouse positions are in window coordinates; the drawable may be larger on high-density screens.
  void mousePixels(int mx, int my, float& x, float& y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    Size px = backend_->getOutputSizeInPixels();
    // For example, in a window 800 units wide with 1600 output pixels, mouse position 100 becomes
    // 100 * 1600 / 800 = 200. The lower bound of 1 prevents a division by zero.
    x = static_cast<float>(mx) * px.width / static_cast<float>(std::max(w, 1));
    y = static_cast<float>(my) * px.height / static_cast<float>(std::max(h, 1));
  }

  std::optional<InputEvent> translate(const SDL_Event& e) {
    using T = InputEvent::Type;
    float x = 0, y = 0;
    switch (e.type) {
      case SDL_QUIT:
        return simple(T::Quit);
      case SDL_MOUSEBUTTONDOWN:
        // SDL_TOUCH_MOUSEID marks mouse events that SDL made from touches; those fingers arrive as
        // finger events of their own. Only the left button acts as a finger, and it has the fixed
        // id 0.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        mouseDown_ = true;
        mousePixels(e.button.x, e.button.y, x, y);
        return touch(T::TouchDown, 0, x, y);
      case SDL_MOUSEMOTION:
        // Movement without the button held is hovering, which a finger cannot do, so it yields no
        // event.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
        mousePixels(e.motion.x, e.motion.y, x, y);
        return touch(T::TouchMove, 0, x, y);
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press that is still open. If cancelAnd has already
        // cancelled the drag, the later release is dropped and the engine does not see the finger
        // end twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
          return std::nullopt;
        mouseDown_ = false;
        mousePixels(e.button.x, e.button.y, x, y);
        return touch(T::TouchUp, 0, x, y);
      case SDL_FINGERDOWN: {
        // Touch ids start at 1 because 0 is the mouse. After id 1000000 is handed out, nextFinger_
        // becomes 1000001 and is set back to 1.
        int id = nextFinger_++;
        if (nextFinger_ > 1000000) nextFinger_ = 1;
        fingers_[e.tfinger.fingerId] = id;
        fingerPixels(e.tfinger, x, y);
        return touch(T::TouchDown, id, x, y);
      }
      case SDL_FINGERMOTION: {
        auto it = fingers_.find(e.tfinger.fingerId);
        // A finger whose press was not recorded has no engine id, so its movement is ignored; the
        // release below does the same.
        if (it == fingers_.end()) return std::nullopt;
        fingerPixels(e.tfinger, x, y);
        return touch(T::TouchMove, it->second, x, y);
      }
      case SDL_FINGERUP: {
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) return std::nullopt;
        // The id is copied out first, since erasing the entry invalidates the iterator.
        int id = it->second;
        fingers_.erase(it);
        fingerPixels(e.tfinger, x, y);
        return touch(T::TouchUp, id, x, y);
      }
      case SDL_KEYDOWN:
        // A held key repeats its key-down event; only the first one counts as Back.
        if (e.key.repeat) return std::nullopt;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
            e.key.keysym.sym == SDLK_AC_BACK)
          return simple(T::Back);
        return std::nullopt;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The backend drops its device textures before the engine hears of the reset, so drawing
        // done in response uploads them afresh instead of using dead ones.
        backend_->invalidateTextures();
        return simple(T::RendererReset);
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            return cancelAnd(T::FocusLost);
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            return simple(T::FocusGained);
          case SDL_WINDOWEVENT_MINIMIZED:
            return cancelAnd(T::Minimised);
          case SDL_WINDOWEVENT_RESTORED:
            return simple(T::Restored);
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The SDL backend asks its renderer for the size each time, but the GL one has to be
            // given it. This must come before the size is read back below, or the event could
            // carry the old one.
            if (gles2_) {
              int w = 0, h = 0;
              SDL_GL_GetDrawableSize(window_, &w, &h);
              gles2_->setOutputSize(w, h);
            }
            InputEvent ev;
            ev.type = T::Resized;
            Size px = backend_->getOutputSizeInPixels();
            ev.width = static_cast<int>(px.width);
            ev.height = static_cast<int>(px.height);
            return ev;
          }
          default:
            return std::nullopt;
        }
      default:
        return std::nullopt;
    }
  }

  // Losing the window mid-drag must not leave a finger down for ever: the mouse finger is
  // cancelled first and the focus event follows at the next poll.
  std::optional<InputEvent> cancelAnd(InputEvent::Type type) {
    // Clearing mouseDown_ makes later motion and release events of this drag be ignored. The
    // cancel's position of 0, 0 is only a filler.
    if (mouseDown_) {
      mouseDown_ = false;
      pending_ = simple(type);
      return touch(InputEvent::Type::TouchCancel, 0, 0, 0);
    }
    return simple(type);
  }

  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  // Not owned. It must stay declared before backend_: members are initialised in declaration
  // order, and the GL constructor calls backend.get() here before moving the pointer into
  // backend_.
  Gles2Renderer* gles2_ = nullptr;  // backend_ when it is the GL ES 2 one
  std::unique_ptr<Renderer> backend_;
  bool mouseDown_ = false;
  std::optional<InputEvent> pending_;
  // SDL's finger ids mapped to the engine's, from press to release.
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
};

// A drawing target without a window: SDL's software renderer paints into a surface in memory. The
// backend is told that it does not present, so readPixels reads the target directly instead of
// returning a stored capture.
class SdlSurface : public Surface {
 public:
  ~SdlSurface() override { release(); }
  // Builds the new surface and renderer completely before letting go of the old ones, so a failed
  // resize leaves the previous picture and backend usable. After a success the old backend is
  // gone, and a reference obtained from renderer() earlier must be fetched again.
  bool make(int w, int h, std::string& error) {
    if (w < 1 || h < 1 || w > kMaxTextureSide || h > kMaxTextureSide) {
      error = "surface size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
      return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
      error = std::string("cannot make a software renderer: ") + SDL_GetError();
      // The renderer may have failed after the surface was made, and nothing else owns that
      // surface yet.
      if (s) SDL_FreeSurface(s);
      return false;
    }
    release();
    surface_ = s;
    sdlRenderer_ = r;
    backend_ = std::make_unique<SdlRenderBackend>(r, false);
    return true;
  }
  Renderer& renderer() override { return *backend_; }
  bool resize(int width, int height) override {
    std::string error;
    if (!make(width, height, error)) {
      log("surface: %s", error.c_str());
      return false;
    }
    return true;
  }
  // Needs a successful make() first; Surface::create hands out no object without one.
  int widthInPixels() const override { return surface_->w; }
  int heightInPixels() const override { return surface_->h; }

 private:
  void release() {
    // The order matters: the backend destroys its textures while their renderer exists, and the
    // renderer goes before the surface it draws into. Nulling the pointers makes a second call
    // harmless.
    backend_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    sdlRenderer_ = nullptr;
    surface_ = nullptr;
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
};

// The GL ES 2 backend on a GL ES 2.0 context of the window; null with a reason.
std::unique_ptr<Window> openGles2Window(SDL_Window* w, const WindowOptions& options, std::string& error) {
  // The kind of context follows from the GL attributes that Window::create set before it made the
  // window. On failure this function deletes only its context; the window stays the caller's to
  // destroy.
  SDL_GLContext gl = SDL_GL_CreateContext(w);
  if (!gl) {
    error = std::string("cannot make a GL ES 2 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w, gl);
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
    log("window: no vsync on this GL context (%s)", SDL_GetError());
  Gles2Options o;
  // The size is in drawable pixels, which can exceed the window's own units on high-density
  // screens.
  SDL_GL_GetDrawableSize(w, &o.width, &o.height);
  // The callback keeps the bare window pointer, so the window has to outlive the backend;
  // SdlWindow's destructor sees to that.
  o.present = [w] { SDL_GL_SwapWindow(w); };
  std::unique_ptr<Gles2Renderer> backend = Gles2Renderer::create(o, error);
  if (!backend) {
    SDL_GL_DeleteContext(gl);
    return nullptr;
  }
  log("window: %s video, GL ES 2 renderer (%s)", SDL_GetCurrentVideoDriver(),
      backend->glRendererName().c_str());
  return std::make_unique<SdlWindow>(w, gl, std::move(backend));
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string& error) {
  // SDL counts these initialisations, so each failure below undoes this one, while on success
  // SdlWindow's destructor does.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Neither kind of input should be turned into the other, as translate() handles mouse and finger
  // events separately. Its SDL_TOUCH_MOUSEID tests still filter any synthesised mouse events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.gles2) {
    // EGL gives GL ES contexts on X11 and Wayland alike, as on the phone.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // GL attributes must be set before SDL_CreateWindow, because the window's pixel format is
    // chosen from them there.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    flags |= SDL_WINDOW_OPENGL;
  }
  // This flag covers the desktop at its current resolution instead of switching the video mode.
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!w) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The GL path returns here with or without a window, since an SDL_Renderer is not wanted beside
  // it. There is no fallback to the SDL renderer: a failure is reported to the caller.
  if (options.gles2) {
    std::unique_ptr<Window> window = openGles2Window(w, options, error);
    if (!window) {
      SDL_DestroyWindow(w);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return window;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, rflags);
  if (!r) {
    // Logged before the second attempt, which could replace SDL's error text. The software
    // renderer is then requested without the vsync flag.
    log("window: no accelerated renderer (%s); drawing in software", SDL_GetError());
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) == 0)
    log("window: %s video, %s renderer", SDL_GetCurrentVideoDriver(), info.name);
  return std::make_unique<SdlWindow>(w, r);
}

// No video subsystem is started here, as a surface in memory needs no display. If make() fails,
// the half-built object is destroyed, which is harmless because its pointers are still null.
std::unique_ptr<Surface> Surface::create(int width, int height, std::string& error) {
  auto s = std::make_unique<SdlSurface>();
  if (!s->make(width, height, error)) return nullptr;
  return s;
}

}  // namespace engine
