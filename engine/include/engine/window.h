#pragma once
/// @file
/// What a host draws into: a desktop window with its input, or a headless memory surface. Both
/// give a Renderer for the director and take screenshots; the window also turns the platform's
/// events into engine input events. No SDL type appears here.

#include <memory>
#include <optional>
#include <string>

#include "engine/pvr_image.h"

namespace engine {

class Renderer;

/// One input or life-cycle event of the window.
struct InputEvent {
  /// What happened.
  enum class Type {
    TouchDown,      ///< a finger (or the left mouse button) went down at (x, y)
    TouchMove,      ///< that finger moved to (x, y)
    TouchUp,        ///< it went up at (x, y)
    TouchCancel,    ///< the system took it away
    Back,           ///< the device's back key (Escape or Backspace on a keyboard)
    FocusLost,      ///< the window lost the keyboard focus (the app's background hook)
    FocusGained,    ///< it has the focus again (the foreground hook)
    Minimised,      ///< the window was minimised (background)
    Restored,       ///< it was restored (foreground)
    Resized,        ///< the drawable size changed to width × height pixels
    RendererReset,  ///< the renderer lost its textures; reload them before the next frame
    Quit,           ///< the user closed the window
  };
  Type type = Type::Quit;  ///< kind
  int finger = 0;          ///< touch events: a small id, 0 for the mouse, 1 and up for real fingers
  float x = 0;             ///< touch events: window pixels from the left
  float y = 0;             ///< touch events: window pixels from the top
  int width = 0;           ///< Resized: new width in pixels
  int height = 0;          ///< Resized: new height in pixels
};

/// How to open a window.
struct WindowOptions {
  int width = 960;                 ///< client width in pixels
  int height = 640;                ///< client height in pixels
  bool resizable = true;           ///< whether the user may resize it
  bool fullscreen = false;         ///< desktop-sized fullscreen instead of a window
  bool vsync = true;               ///< pace presents by the display
  bool gles2 = false;              ///< draw with the GL ES 2 backend on a GL ES 2.0 context
  std::string title = "Vantorra";  ///< window title
};

/// A desktop window drawn by an SDL_Renderer backend, or by the GL ES 2 backend (engine/gles2.h).
class Window {
 public:
  virtual ~Window() = default;
  /// Opens a window; null (and a reason in `error`) when no display or renderer is available.
  static std::unique_ptr<Window> create(const WindowOptions& options, std::string& error);

  /// The next pending event, or nothing when the queue is empty. Never blocks.
  virtual std::optional<InputEvent> pollEvent() = 0;
  /// The renderer drawing into the window; endFrame() presents.
  virtual Renderer& renderer() = 0;
  /// The drawable size in pixels.
  virtual int widthInPixels() const = 0;
  /// The drawable size in pixels.
  virtual int heightInPixels() const = 0;
};

/// A headless drawing target: a width × height RGBA surface drawn by SDL's software renderer
/// through the same backend code as the window.
class Surface {
 public:
  virtual ~Surface() = default;
  /// Makes a surface; null (and a reason) when the size is not 1..4096 per side.
  static std::unique_ptr<Surface> create(int width, int height, std::string& error);
  /// The renderer drawing into the surface.
  virtual Renderer& renderer() = 0;
  /// Changes the surface size (the picture is lost); false when out of range.
  virtual bool resize(int width, int height) = 0;
  /// Width in pixels.
  virtual int widthInPixels() const = 0;
  /// Height in pixels.
  virtual int heightInPixels() const = 0;
};

/// Writes what the renderer drew last (the finished frame) to a PNG file; false with a reason.
bool saveScreenshot(Renderer& renderer, const std::string& path, std::string& error);

}  // namespace engine
