// The window's translation of platform events into engine input events, fed with SDL events in
// SDL's dummy video driver (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/renderer.h"
#include "engine/window.h"

using namespace engine;
using T = InputEvent::Type;

namespace {

class PresentWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy video driver needs no display and no OpenGL driver (whose leaks at exit would
    // trouble the sanitizer pass).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);  // events are the point here, not the GPU
    WindowOptions o;
    o.width = 200;
    o.height = 100;
    o.vsync = false;
    std::string err;
    window = Window::create(o, err);
    if (!window) GTEST_SKIP() << err;
    while (window->pollEvent()) {
    }
  }
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void key(SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = static_cast<Uint8>(repeat);
    push(e);
  }
  void windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
  }
  std::vector<InputEvent> drain() {
    std::vector<InputEvent> out;
    while (auto e = window->pollEvent()) out.push_back(*e);
    return out;
  }
  std::unique_ptr<Window> window;
};

}  // namespace

TEST_F(PresentWindow, TheMouseIsAFingerAndTouchesAreNotCountedTwice) {
  mouse(SDL_MOUSEMOTION, 5, 5);  // hovering: no finger down
  mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  mouse(SDL_MOUSEMOTION, 15, 25);
  mouse(SDL_MOUSEBUTTONUP, 16, 26);
  mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // made up by SDL from a touch
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f);
  finger(SDL_FINGERUP, 77, 0.6f, 0.5f);
  finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f);  // a finger never seen going down
  auto ev = drain();
  ASSERT_EQ(ev.size(), 6u);
  EXPECT_EQ(ev[0].type, T::TouchDown);
  EXPECT_EQ(ev[0].finger, 0);
  EXPECT_EQ(ev[0].x, 10);
  EXPECT_EQ(ev[0].y, 20);
  EXPECT_EQ(ev[1].type, T::TouchMove);
  EXPECT_EQ(ev[2].type, T::TouchUp);
  EXPECT_EQ(ev[2].x, 16);
  EXPECT_EQ(ev[3].type, T::TouchDown);
  EXPECT_GE(ev[3].finger, 1);
  EXPECT_FLOAT_EQ(ev[3].x, 100);
  EXPECT_FLOAT_EQ(ev[3].y, 25);
  EXPECT_EQ(ev[4].type, T::TouchMove);
  EXPECT_EQ(ev[4].finger, ev[3].finger);
  EXPECT_EQ(ev[5].type, T::TouchUp);
  EXPECT_FLOAT_EQ(ev[5].y, 50);
}

TEST_F(PresentWindow, KeysAndLifeCycle) {
  key(SDLK_ESCAPE);
  key(SDLK_BACKSPACE);
  key(SDLK_ESCAPE, 1);  // held: no second back
  key(SDLK_a);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  push(reset);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  std::vector<T> types;
  for (const auto& e : drain()) types.push_back(e.type);
  EXPECT_EQ(types, (std::vector<T>{T::Back, T::Back, T::Minimised, T::Restored, T::FocusGained,
                                   T::RendererReset, T::Quit}));
}

TEST_F(PresentWindow, LosingTheFocusMidDragCancelsTheFinger) {
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  mouse(SDL_MOUSEBUTTONUP, 10, 10);  // the release comes after the focus is gone
  std::vector<T> types;
  for (const auto& e : drain()) types.push_back(e.type);
  EXPECT_EQ(types, (std::vector<T>{T::TouchDown, T::TouchCancel, T::FocusLost}));
}

TEST_F(PresentWindow, ScreenshotNeedsACapturedFrame) {
  Renderer& r = window->renderer();
  EXPECT_EQ(r.getOutputSizeInPixels(), Size(200, 100));
  r.beginFrame({1, 0, 0, 1});
  r.endFrame();
  EXPECT_FALSE(r.readPixels());  // presented and gone
  r.captureNextFrame();
  r.beginFrame({0, 1, 0, 1});
  r.endFrame();
  auto img = r.readPixels();
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 200);
  EXPECT_EQ(img->rgba[1], 255);  // green
  EXPECT_EQ(img->rgba[0], 0);
}
