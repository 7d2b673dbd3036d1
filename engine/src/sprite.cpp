/*
 * Draws a region of a texture as one quad and gathers sprites of one texture under a batch node.
 * The factories lead to initWithTexture(), and changes of region, flip or frame end in
 * updateOffsetPosition(), which places the trimmed picture inside the node's content size. draw()
 * has makeQuad() combine that offset, the region and the transform into corners and texture
 * coordinates, then submits the quad unless nothing would show.
 */
#include "engine/sprite.h"

#include <utility>

#include "engine/log.h"
#include "engine/texture_cache.h"
#include "factory.h"

namespace engine {

namespace {

Rect wholeTexture(const Texture2D* t) {
  return Rect(0, 0, static_cast<float>(t->getPixelsWide()), static_cast<float>(t->getPixelsHigh()));
}

}  // namespace

// A sprite without a texture is valid: it has an empty region, and draw() skips it until it is
// given both.
bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  texture_ = texture;
  setTextureRect(rect, rotated, rect.size);
  return true;
}

Sprite* Sprite::create() {
  return autoreleasedIf(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
  Texture2D* t = TextureCache::sharedTextureCache()->addImage(file);
  return t ? createWithTexture(t) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  Texture2D* t = TextureCache::sharedTextureCache()->addImage(file);
  return t ? createWithTexture(t, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return texture ? createWithTexture(texture, wholeTexture(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) return nullptr;
  return autoreleasedIf(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  return autoreleasedIf(new Sprite(), [&](Sprite* s) {
    if (!s->initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The init above took the trimmed region as content size and knows no offset; this step puts
    // in the frame's offset and its untrimmed size.
    s->setDisplayFrame(frame);
    return true;
  });
}

// An unknown name yields a null frame, which createWithSpriteFrame() turns into a null sprite.
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrame(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

// Swaps the picture source alone: region and content size stay, so a texture with another layout
// also needs setTextureRect().
void Sprite::setTexture(Texture2D* texture) { texture_ = texture; }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The region's size is that of the upright picture even when it is stored rotated. The untrimmed
// size becomes the content size, so anchoring works on the picture as it was before trimming. It
// must be set before the offset is computed, which reads it back.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  rect_ = rect;
  rectRotated_ = rotated;
  setContentSize(untrimmedSize);
  updateOffsetPosition();
}

void Sprite::updateOffsetPosition() {
  // The trimmed picture is centred in the untrimmed one, then moved by the frame's offset, which
  // a mirrored sprite mirrors too.
  const Size& untrimmed = getContentSize();
  // A 60x40 picture trimmed from 100x80 with offset (5, -3) starts at (5 + 20, -3 + 20) = (25,
  // 17); flipped in x, it starts at -5 + 20 = 15 instead.
  offsetPosition_ =
      Vec2((flipX_ ? -unflippedOffset_.x : unflippedOffset_.x) + (untrimmed.width - rect_.size.width) / 2,
           (flipY_ ? -unflippedOffset_.y : unflippedOffset_.y) + (untrimmed.height - rect_.size.height) / 2);
}

void Sprite::setFlipX(bool flip) {
  flipX_ = flip;
  updateOffsetPosition();
}

void Sprite::setFlipY(bool flip) {
  flipY_ = flip;
  updateOffsetPosition();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Has to come before setTextureRect(), which computes the position from this offset.
  unflippedOffset_ = frame->getOffset();
  texture_ = frame->getTexture();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares contents, not pointers, so another frame object with the same texture, region, rotation
// and offset counts as displayed. The original size is not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
         frame->isRotated() == rectRotated_ && frame->getOffset() == unflippedOffset_;
}

// Builds a new autoreleased frame from the current state, with the content size as its original
// size; it is not the object passed to setDisplayFrame().
SpriteFrame* Sprite::displayFrame() const {
  if (!texture_) return nullptr;
  return SpriteFrame::createWithTexture(texture_.get(), rect_, rectRotated_, unflippedOffset_,
                                        getContentSize());
}

// Corner positions come from the upright size and ignore flips, which swap texture coordinates
// instead. Without a texture there is no size to divide by, so the coordinates stay as Quad
// initialises them.
Quad Sprite::makeQuad(const AffineTransform& toWorld) const {
  Quad q;
  const float w = rect_.size.width, h = rect_.size.height;
  const Vec2 o = offsetPosition_;
  q.bl.position = toWorld.apply(o);
  q.br.position = toWorld.apply(Vec2(o.x + w, o.y));
  q.tl.position = toWorld.apply(Vec2(o.x, o.y + h));
  q.tr.position = toWorld.apply(Vec2(o.x + w, o.y + h));
  Color3B c = getDisplayedColor();
  Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
  q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
  if (!texture_) return q;
  const float tw = static_cast<float>(texture_->getPixelsWide());
  const float th = static_cast<float>(texture_->getPixelsHigh());
  // A 30x20 picture stored this way at (10, 40) covers 20x30 texels. In a 100x100 texture that
  // gives left 0.1, right 0.3, top 0.4 and bottom 0.7, and the picture's lower left corner reads
  // (0.1, 0.4).
  if (rectRotated_) {
    // Stored turned clockwise: the picture's left edge runs along the region's top.
    float left = rect_.origin.x / tw, right = (rect_.origin.x + h) / tw;
    float top = rect_.origin.y / th, bottom = (rect_.origin.y + w) / th;
    // The picture's horizontal axis runs along v here, so a flip in x swaps top and bottom, the
    // reverse of the upright case.
    if (flipX_) std::swap(top, bottom);
    if (flipY_) std::swap(left, right);
    q.bl.u = left, q.bl.v = top;
    q.br.u = left, q.br.v = bottom;
    q.tl.u = right, q.tl.v = top;
    q.tr.u = right, q.tr.v = bottom;
  } else {
    float left = rect_.origin.x / tw, right = (rect_.origin.x + w) / tw;
    float top = rect_.origin.y / th, bottom = (rect_.origin.y + h) / th;
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    // v grows downwards in the texture while y grows upwards in the node, so the lower corners
    // take the larger v: a region at y 40, 20 high, in 100 texels gives them 0.6.
    q.bl.u = left, q.bl.v = bottom;
    q.br.u = right, q.br.v = bottom;
    q.tl.u = left, q.tl.v = top;
    q.tr.u = right, q.tr.v = top;
  }
  return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  // Fully transparent, or wholly off the window: drawing it would change no pixel.
  if (getDisplayedOpacity() == 0) return;
  Quad q = makeQuad(transform);
  // The test needs transformed corners, so it comes after the quad is built, and the cheaper
  // checks come before.
  if (renderer.isOutsideView(q)) return;
  renderer.drawQuads(*texture_, &q, 1);
}

// ---- batch node ----

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
  // addChild() reads texture_ without a check, so a batch node is not made without one.
  if (!texture) return nullptr;
  return autoreleasedIf(new SpriteBatchNode(), [&](SpriteBatchNode* b) {
    if (!b->init()) return false;
    b->texture_ = texture;
    b->capacity_ = capacity;
    return true;
  });
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
  Texture2D* t = TextureCache::sharedTextureCache()->addImage(file);
  return t ? createWithTexture(t, capacity) : nullptr;
}

void SpriteBatchNode::addChild(Node* child, int z, int tag) {
  // The cast gives null for other node types, and those, like sprites of another texture, are
  // reported but still added as ordinary children.
  auto* sprite = dynamic_cast<Sprite*>(child);
  if (!sprite || sprite->getTexture() != texture_.get()) {
    log("sprite batch node: a child that is not a sprite of %s was added; it is drawn on its own",
        texture_->getSource().c_str());
  }
  Node::addChild(child, z, tag);
}

}  // namespace engine
