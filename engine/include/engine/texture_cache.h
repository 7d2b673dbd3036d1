#pragma once
/// @file
/// TextureCache: every texture read from a file, by its full path, so that each file is read once
/// and sprites of one sheet share one texture (which lets their draws batch).

#include <map>
#include <string>
#include <utility>

#include "engine/ptr.h"
#include "engine/texture.h"

namespace engine {

/// The process-wide texture cache.
class TextureCache {
 public:
  /// The cache, created on first use.
  static TextureCache* sharedTextureCache();

  /// The texture of an image file found by the engine's file search ("effects.pvr.ccz",
  /// "gray_blocker.png"); read on first use. Null and a log line when missing or unreadable.
  Texture2D* addImage(const std::string& file);
  /// The cached texture of that file, or null (no reading, no log).
  Texture2D* textureForKey(const std::string& file) const;
  /// Keeps a texture made in memory under a key of the caller's choice.
  void addTexture(const std::string& key, Texture2D* texture);
  /// Drops the textures nothing else holds any more.
  void removeUnusedTextures();
  /// Drops them at the end of this frame, once the pictures let go during it are gone (the
  /// director does it; a scene switch does it anyway).
  void removeUnusedTexturesAtFrameEnd() { purgeAtFrameEnd_ = true; }
  /// Director use: whether a drop at the end of the frame was asked for, clearing the request.
  bool takeFrameEndRequest() { return std::exchange(purgeAtFrameEnd_, false); }
  /// Drops one texture (sprites that hold it keep it alive).
  void removeTexture(Texture2D* texture);
  /// Drops the texture of that file.
  void removeTextureForKey(const std::string& file);
  /// Drops every texture.
  void removeAllTextures();
  /// Reads every texture from its file again (after the graphics device lost them). Returns the
  /// number that failed (each with a log line); those keep what pixels they still hold, and a
  /// texture already on the device holds none, so it is not drawn until its file can be read.
  int reloadAllTextures();
  /// Number of cached textures.
  std::size_t count() const { return textures_.size(); }

 private:
  TextureCache() = default;
  std::string keyOf(const std::string& file) const;
  std::map<std::string, Ptr<Texture2D>> textures_;
  bool purgeAtFrameEnd_ = false;
};

}  // namespace engine
