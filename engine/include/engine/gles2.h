#pragma once
/// @file
/// The GL ES 2 render backend, for hosts that own a GL ES 2 context (the phone's GL surface, a
/// desktop GL ES window, an offscreen context), and an offscreen EGL context for hosts and tests
/// that have no display (Mesa's surfaceless platform). No GL or EGL type appears here.
///
/// All calls happen on the thread whose GL context is current (the GL thread).

#include <functional>
#include <memory>
#include <string>

#include "engine/renderer.h"

namespace engine {

class Surface;

/// How to make a GL ES 2 backend.
struct Gles2Options {
  int width = 0;   ///< drawable width in pixels
  int height = 0;  ///< drawable height in pixels
  /// Called by endFrame to show the frame (a window's buffer swap). When set, the backend behaves
  /// as a window: readPixels gives the frame captured after captureNextFrame. When empty, the host
  /// presents (or nothing does) and readPixels reads the framebuffer as it stands.
  std::function<void()> present;
};

/// The GL ES 2 backend: tinted, textured quads through one shader pair, straight alpha, quads of
/// one texture batched into one draw call, scissor clipping, screenshots read back from the frame.
/// It draws into the framebuffer that was bound when it was made (or when the context was made
/// again): the default one of a window or pbuffer, or an offscreen one.
class Gles2Renderer : public Renderer {
 public:
  /// Makes the backend on the GL ES 2 context current on this thread. Null, with a reason, when
  /// there is no current context, the size is not 1..16384 per side, or the shaders do not build.
  /// Logs the GL renderer's name once.
  static std::unique_ptr<Gles2Renderer> create(const Gles2Options& options, std::string& error);

  /// The drawable size changed (a resized window or surface).
  virtual void setOutputSize(int width, int height) = 0;
  /// The GL context is gone (the phone took it away): every GL name the backend held is
  /// forgotten without being deleted. Drawing calls do nothing until contextRecreated.
  virtual void contextLost() = 0;
  /// A new context is current on this thread (the renderer is started a second time): the
  /// shaders are built again and every live texture the backend had uploaded is uploaded again
  /// from its pixels (read from its file when it let them go). Calls contextLost first when it
  /// was not called. False, with a reason, when the shaders do not build.
  virtual bool contextRecreated(std::string& error) = 0;
  /// How many textures the last contextRecreated uploaded again.
  virtual int reuploadedTextureCount() const = 0;
  /// GL_RENDERER of the context (for instance "llvmpipe (LLVM 15.0.6, 256 bits)").
  virtual const std::string& glRendererName() const = 0;
};

/// A GL ES 2 context without a display: EGL's surfaceless platform (Mesa's llvmpipe draws it in
/// software) with a pbuffer of the given size as its default framebuffer.
class OffscreenGlContext {
 public:
  virtual ~OffscreenGlContext() = default;
  /// Makes the context and makes it current on this thread. Null, with a reason, when EGL has no
  /// surfaceless platform or no GL ES 2 config, or the size is not 1..4096 per side.
  static std::unique_ptr<OffscreenGlContext> create(int width, int height, std::string& error);
  /// Makes the context current on this thread again.
  virtual bool makeCurrent() = 0;
  /// Gives the pbuffer a new size (its picture is lost) and makes the context current.
  virtual bool resize(int width, int height, std::string& error) = 0;
  /// Destroys the context and its pbuffer and makes new ones, current on this thread: what the
  /// phone does when the app comes back from the background. GL names of the old context are gone.
  virtual bool recreate(std::string& error) = 0;
  /// Width of the pbuffer in pixels.
  virtual int width() const = 0;
  /// Height of the pbuffer in pixels.
  virtual int height() const = 0;
};

/// A headless Surface (engine/window.h) drawn by the GL ES 2 backend on its own offscreen context.
/// Null, with a reason, when no offscreen context can be made.
std::unique_ptr<Surface> createGles2Surface(int width, int height, std::string& error);

}  // namespace engine
