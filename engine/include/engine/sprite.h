#pragma once
/// @file
/// Sprite: a node that shows a rectangle of a texture (usually a sprite frame of a sheet), tinted
/// by its colour and faded by its opacity. Its content size is the untrimmed size of the picture,
/// and the anchor point is its centre. A sprite with no texture draws nothing but still holds
/// children (containers derive from it).

#include <string>

#include "engine/node.h"
#include "engine/ptr.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

/// A textured node.
class Sprite : public Node {
 public:
  /// A sprite with no picture. Autoreleased.
  static Sprite* create();
  /// A sprite showing a whole image file ("gray_blocker.png"); null and a log line when the file
  /// is missing or unreadable.
  static Sprite* create(const std::string& file);
  /// A sprite showing rect (texture pixels, origin top-left) of an image file.
  static Sprite* create(const std::string& file, const Rect& rect);
  /// A sprite showing a whole texture; null for a null texture.
  static Sprite* createWithTexture(Texture2D* texture);
  /// A sprite showing rect of a texture (texture pixels, origin top-left); the broken wood pieces
  /// show a sub-rectangle of their block's frame this way.
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  /// A sprite showing a frame; null for a null frame.
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  /// A sprite showing the frame of that name from the frame cache; null and a log line when the
  /// cache has no such frame.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  /// The texture shown (null for none).
  Texture2D* getTexture() const { return texture_.get(); }
  /// Shows another texture, keeping the rectangle.
  void setTexture(Texture2D* texture);
  /// Shows rect of the texture, untrimmed and not rotated; the content size becomes rect's size.
  void setTextureRect(const Rect& rect);
  /// Shows rect (see SpriteFrame) with the untrimmed size as the content size.
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  /// The rectangle shown.
  const Rect& getTextureRect() const { return rect_; }
  /// Whether the rectangle is stored turned in the texture.
  bool isTextureRectRotated() const { return rectRotated_; }
  /// Where the trimmed picture stands in the content rectangle (its bottom-left corner).
  const Vec2& getOffsetPosition() const { return offsetPosition_; }

  /// Shows a frame: its texture, rectangle, trim and rotation. A null frame is ignored.
  virtual void setDisplayFrame(SpriteFrame* frame);
  /// Whether the sprite shows exactly that frame's picture.
  bool isFrameDisplayed(SpriteFrame* frame) const;
  /// A frame describing what the sprite shows now (autoreleased), or null without a texture.
  SpriteFrame* displayFrame() const;

  /// Mirrors the picture horizontally, trim offset included (the content size and children are
  /// unchanged).
  void setFlipX(bool flip);
  /// Whether mirrored horizontally.
  bool isFlipX() const { return flipX_; }
  /// Mirrors the picture vertically.
  void setFlipY(bool flip);
  /// Whether mirrored vertically.
  bool isFlipY() const { return flipY_; }

  /// The quad the sprite draws, mapped by toWorld, coloured by the displayed colour and opacity.
  Quad makeQuad(const AffineTransform& toWorld) const;
  void draw(Renderer& renderer, const AffineTransform& transform) override;

 protected:
  Sprite() = default;
  /// Places the trimmed picture in the content rectangle from the offset and the flips.
  void updateOffsetPosition();
  bool init() override;
  /// Sets up a sprite showing rect of texture (texture may be null).
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

 private:
  Ptr<Texture2D> texture_;
  Rect rect_;
  bool rectRotated_ = false;
  Vec2 unflippedOffset_;  // frame offset, points, y up
  Vec2 offsetPosition_;
  bool flipX_ = false;
  bool flipY_ = false;
};

/// A node that draws many sprites of one texture in one go: its children must be sprites of its
/// texture, and since they are drawn one after another the renderer sends them as one batch.
class SpriteBatchNode : public Node {
 public:
  /// A batch node on a texture; capacity is a hint of how many sprites it will hold.
  static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
  /// A batch node on the texture of an image file (through the texture cache); null and a log line
  /// when the file cannot be read.
  static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
  /// The texture.
  Texture2D* getTexture() const { return texture_.get(); }
  /// The capacity hint.
  unsigned getCapacity() const { return capacity_; }
  /// Adds a sprite. A child that is no sprite of this texture is still added (and drawn on its
  /// own) with a log line, so a wrong sheet shows up in the log rather than as a crash.
  void addChild(Node* child, int z, int tag) override;
  using Node::addChild;

 private:
  SpriteBatchNode() = default;
  Ptr<Texture2D> texture_;
  unsigned capacity_ = 29;
};

}  // namespace engine
