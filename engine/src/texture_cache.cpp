/*
 * Shares one texture per resolved asset path, loading a file on the first request and handing out
 * the same object afterwards. Textures registered by hand sit in the same map under whatever key
 * they were given, so lookups and removals by name try the resolved path first and then the raw
 * name. The map holds a reference to each texture until its entry is erased.
 */
#include "engine/texture_cache.h"

#include "asset_path.h"
#include "engine/log.h"

namespace engine {

TextureCache* TextureCache::sharedTextureCache() {
  static TextureCache* cache = new TextureCache();
  return cache;
}

std::string TextureCache::keyOf(const std::string& file) const {
  std::string path = findAssetPath(file);
  return path.empty() ? file : path;
}

Texture2D* TextureCache::addImage(const std::string& file) {
  std::string path = findAssetPath(file);
  if (path.empty()) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second.get();
    log("texture: file not found: %s", file.c_str());
    return nullptr;
  }
  // Keyed by the resolved path, so two names that lead to the same file share one texture.
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
  Texture2D* t = Texture2D::createWithFile(path);
  if (!t) return nullptr;
  textures_[path] = t;
  return t;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
  auto it = textures_.find(keyOf(file));
  if (it == textures_.end()) it = textures_.find(file);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
  if (texture) textures_[key] = texture;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own reference, meaning no one else holds the texture.
    if (it->second->getReferenceCount() == 1) {
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The scan goes on after a match, since one texture may be stored under several keys. The
    // argument is only compared, as erasing may have destroyed it.
    it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
  }
}

void TextureCache::removeTextureForKey(const std::string& file) {
  if (textures_.erase(keyOf(file)) == 0) textures_.erase(file);
}

void TextureCache::removeAllTextures() { textures_.clear(); }

int TextureCache::reloadAllTextures() {
  int failed = 0;
  for (auto& [key, tex] : textures_) {
    // Handles go even for textures with no source file; those keep their pixels and do not count
    // as failures.
    tex->clearHandle();
    if (!tex->getSource().empty() && !tex->reload()) ++failed;
  }
  if (failed) log("texture: %d texture(s) could not be read again", failed);
  return failed;
}

}  // namespace engine
