#pragma once
/// @file
/// Texture2D: a picture the renderer can draw, straight-alpha RGBA, with the file it came from.
/// Render backends make their own device copy (a TextureHandle) when it is first drawn; from then
/// on the texture lets its own pixels go if it has a file to read them from again (after the
/// graphics device lost its copy), so a picture is held once, not twice.

#include <memory>
#include <string>

#include "engine/alpha_runs.h"
#include "engine/math.h"
#include "engine/pvr_image.h"
#include "engine/ref.h"

namespace engine {

/// A backend's device copy of a texture; the backend defines what it holds.
class TextureHandle {
 public:
  virtual ~TextureHandle() = default;
};

/// A drawable picture.
class Texture2D : public Ref {
 public:
  /// A texture from pixels in memory (straight alpha; a premultiplied image is converted), with
  /// the source it may be reloaded from (empty: none). Autoreleased; null for an empty image.
  static Texture2D* createWithImage(DecodedImage image, const std::string& source = "");
  /// A texture read from an image file (PNG, JPG, .pvr.ccz) by full path; null and a log line
  /// when it cannot be read. Autoreleased.
  static Texture2D* createWithFile(const std::string& path);
  /// For runs that draw only now and then (headless): a .pvr.ccz or PNG file is then read for its
  /// size alone, and its pixels are decoded when it is first drawn, so a run that draws nothing
  /// decodes nothing. A file whose header is sound but whose pixels are not is then logged when
  /// drawn, and not drawn. Off by default (process-wide).
  static void setDecodeWhenDrawn(bool on);

  /// Width in pixels.
  int getPixelsWide() const { return width_; }
  /// Height in pixels.
  int getPixelsHigh() const { return height_; }
  /// Size in points (pixels; game art is made at one pixel per point).
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  /// Whether the source file held premultiplied alpha (the pixels here are straight either way).
  bool hasPremultipliedAlpha() const { return sourcePremultiplied_; }
  /// The pixels, straight-alpha RGBA, rows from the top; empty once a backend holds them and they
  /// can be read from the file again (see pixelsForUpload).
  const DecodedImage& getImage() const { return image_; }
  /// Whether the pixels are held here (they are until a backend has its copy).
  bool holdsPixels() const { return !image_.rgba.empty(); }
  /// Which tiles of the picture are transparent or opaque; kept when the pixels go, empty until
  /// they were first had (a texture decoded when first drawn).
  const AlphaRuns& getAlphaRuns() const { return alpha_; }
  /// The file the texture was read from (empty for one made in memory).
  const std::string& getSource() const { return source_; }
  /// Reads the source file again; keeps the old pixels and returns false when there is no source
  /// or it cannot be read (with a log line).
  bool reload();
  /// Increases whenever the pixels change; backends upload again when it does.
  unsigned getVersion() const { return version_; }

  /// Backend use: the device copy made by `owner` for this version, or null.
  TextureHandle* getHandle(const void* owner) const;
  /// Backend use: stores the device copy made by `owner` (replacing any other).
  void setHandle(const void* owner, std::unique_ptr<TextureHandle> handle) const;
  /// Backend use: drops the device copy.
  void clearHandle() const;
  /// Backend use: the pixels to upload, read from the file again when they were let go; null
  /// (with a log line) when they cannot be had.
  const DecodedImage* pixelsForUpload() const;
  /// Backend use, once the device holds its copy: lets the pixels go if the file can give them
  /// again (a texture made in memory keeps them).
  void releasePixels() const;

 private:
  Texture2D() = default;
  bool readSource(DecodedImage& out) const;
  void setPixels(DecodedImage image) const;
  mutable DecodedImage image_;
  mutable AlphaRuns alpha_;
  int width_ = 0;
  int height_ = 0;
  std::string source_;
  bool sourcePremultiplied_ = false;
  unsigned version_ = 1;
  mutable std::unique_ptr<TextureHandle> handle_;
  mutable const void* handleOwner_ = nullptr;
  mutable unsigned handleVersion_ = 0;
};

}  // namespace engine
