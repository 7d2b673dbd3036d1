/*
 * Describes regions of textures and keeps them by name in a shared cache.
 * addSpriteFramesWithFile() reads and parses a frame list, loads its texture and stores a
 * SpriteFrame for each entry that fits and whose name is new. frames_ maps names to frames, while
 * sheets_ maps each loaded list to the names it contributed. The two must be changed together: a
 * list found in sheets_ is not read again, so removals also forget the lists whose frames they
 * took.
 */
#include "engine/sprite_frame.h"

#include <algorithm>

#include "asset_path.h"
#include "engine/frame_list.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  if (!texture) return nullptr;
  auto* f = new SpriteFrame();
  f->texture_ = texture;
  f->rect_ = rect;
  f->rotated_ = rotated;
  f->offset_ = offset;
  f->originalSize_ = originalSize;
  f->autorelease();
  return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  // An untrimmed frame: no offset, and the original size equals the region's.
  return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrameCache* SpriteFrameCache::sharedSpriteFrameCache() {
  static SpriteFrameCache* cache = new SpriteFrameCache();
  return cache;
}

namespace {

// Swaps the ending if the name has it and otherwise appends: "ui.plist" and "ui" both become
// "ui.pvr.ccz".
std::string replaceExtension(const std::string& name, const std::string& from, const std::string& to) {
  if (name.size() >= from.size() && name.compare(name.size() - from.size(), from.size(), from) == 0)
    return name.substr(0, name.size() - from.size()) + to;
  return name + to;
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  // A list already loaded counts as success before textureFile is looked at, so asking again with
  // another texture changes nothing.
  if (sheets_.count(plist)) return true;
  std::string path = findAssetPath(plist);
  std::string bytes;
  if (path.empty() || !readAssetFile(path, bytes)) {
    log("sprite frames: cannot read %s", plist.c_str());
    return false;
  }
  std::string error;
  auto list = parseFrameList(bytes, error);
  if (!list) {
    log("sprite frames: %s is not a frame list: %s", plist.c_str(), error.c_str());
    return false;
  }
  for (const auto& w : list->warnings) log("sprite frames: %s: %s", plist.c_str(), w.c_str());

  // The caller's texture name wins, then the one in the list, taken relative to the list's
  // directory, and last the list's own name with the texture ending.
  std::string texName = textureFile;
  if (texName.empty()) {
    texName = list->textureFileName.empty() ? replaceExtension(plist, ".plist", ".pvr.ccz")
                                            : directoryOf(plist) + list->textureFileName;
  }
  Texture2D* texture = TextureCache::sharedTextureCache()->addImage(texName);
  if (!texture) {
    log("sprite frames: %s has no texture (%s)", plist.c_str(), texName.c_str());
    return false;
  }
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  // The list is registered after the steps that can fail, so a failed load is tried afresh on the
  // next call.
  std::vector<std::string>& names = sheets_[plist];
  for (const FrameListEntry& e : list->frames) {
    // Width and height describe the upright picture; a rotated entry covers them swapped. A
    // rotated 30x20 entry at x 90 needs 20 texels across and is skipped in a texture 100 wide.
    float regionW = e.rotated ? e.height : e.width;
    float regionH = e.rotated ? e.width : e.height;
    if (e.x + regionW > tw || e.y + regionH > th) {
      log("sprite frames: %s: frame '%s' reaches outside its %gx%g texture; skipped", plist.c_str(),
          e.name.c_str(), tw, th);
      continue;
    }
    // The first frame under a name stays. The name is not credited to this list either, so
    // removing the list later does not take away a frame it did not supply.
    if (frames_.count(e.name)) continue;
    SpriteFrame* f =
        SpriteFrame::createWithTexture(texture, Rect(e.x, e.y, e.width, e.height), e.rotated,
                                       Vec2(e.offsetX, e.offsetY), Size(e.sourceWidth, e.sourceHeight));
    frames_[e.name] = f;
    names.push_back(e.name);
  }
  return true;
}

// Replaces a frame of the same name, unlike loading a list, and records no list for it.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = frame;
}

// The cache keeps its reference; a caller that stores the frame must take its own, as a removal
// may drop the last one.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    log("sprite frames: no frame named %s", name.c_str());
    return nullptr;
  }
  return it->second.get();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  bool removed = false;
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 means the cache alone holds the frame. A pending autorelease counts as well, so
    // frames loaded since the last pool drain are kept.
    if (it->second->getReferenceCount() == 1) {
      it = frames_.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  // A sheet that lost frames must be read again when it is asked for next.
  if (removed) {
    for (auto it = sheets_.begin(); it != sheets_.end();) {
      // A name counts as present whichever frame it now maps to, and a list that contributed no
      // names is complete.
      bool complete = std::all_of(it->second.begin(), it->second.end(),
                                  [&](const std::string& n) { return frames_.count(n) != 0; });
      it = complete ? std::next(it) : sheets_.erase(it);
    }
  }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  if (frames_.erase(name) == 0) return;
  // Forgets the list that supplied the name but leaves its other frames cached; loading it again
  // skips those and adds what is missing.
  for (auto it = sheets_.begin(); it != sheets_.end();) {
    bool has = std::find(it->second.begin(), it->second.end(), name) != it->second.end();
    it = has ? sheets_.erase(it) : std::next(it);
  }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = sheets_.find(plist);
  if (it == sheets_.end()) return;
  for (const auto& n : it->second) frames_.erase(n);
  sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  sheets_.clear();
}

}  // namespace engine
