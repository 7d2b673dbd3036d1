#pragma once
/// @file
/// SpriteFrame: one picture of a sheet: a rectangle of a texture, how it was trimmed and whether it
/// is stored turned. SpriteFrameCache: the frames of every loaded sheet, by name.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ptr.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

/// A named picture on a texture.
class SpriteFrame : public Ref {
 public:
  /// A frame showing rect of texture. rect is in texture pixels with the origin at the texture's
  /// top-left and the size the frame shows (for a rotated frame the texture region is
  /// rect.height wide and rect.width tall, turned 90° clockwise). offset moves the trimmed picture
  /// from the centre of the untrimmed one (points, y up); originalSize is the untrimmed size.
  /// Autoreleased; null when texture is null.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                        const Vec2& offset, const Size& originalSize);
  /// A frame showing rect of texture, untrimmed and not rotated.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);

  /// The texture.
  Texture2D* getTexture() const { return texture_.get(); }
  /// The rectangle on the texture (see createWithTexture).
  const Rect& getRect() const { return rect_; }
  /// Whether the picture is stored turned 90° clockwise.
  bool isRotated() const { return rotated_; }
  /// Offset of the trimmed picture from the untrimmed centre (points, y up).
  const Vec2& getOffset() const { return offset_; }
  /// The untrimmed size (the content size of a sprite showing the frame).
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  SpriteFrame() = default;
  Ptr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

/// The process-wide cache of sprite frames.
class SpriteFrameCache {
 public:
  /// The cache, created on first use.
  static SpriteFrameCache* sharedSpriteFrameCache();

  /// Adds the frames of a frame list ("red.plist") on the texture file ("red.pvr.ccz", through the
  /// texture cache). A sheet already loaded is not read again; a frame name already known keeps
  /// its first frame. Frames that reach outside the texture are skipped with a log line. Returns
  /// false (with a log line) when the list or the texture cannot be read.
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  /// The same with the texture named in the list's metadata (beside the list), or else the list's
  /// name with ".plist" replaced by ".pvr.ccz".
  bool addSpriteFramesWithFile(const std::string& plist);
  /// Adds one frame under a name (replacing a frame of that name).
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  /// The frame of that name; null and a log line when there is none.
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  /// Whether a frame of that name is known (no log).
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  /// Drops the frames nothing else holds; their sheets may then be loaded again.
  void removeUnusedSpriteFrames();
  /// Drops one frame.
  void removeSpriteFrameByName(const std::string& name);
  /// Drops the frames of one frame list.
  void removeSpriteFramesFromFile(const std::string& plist);
  /// Drops every frame.
  void removeSpriteFrames();
  /// Number of frames.
  std::size_t count() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  std::map<std::string, Ptr<SpriteFrame>> frames_;
  std::map<std::string, std::vector<std::string>> sheets_;  // frame list -> its frame names
};

}  // namespace engine
