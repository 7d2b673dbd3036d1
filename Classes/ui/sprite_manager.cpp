/*
 * Turns numbered sheet frames into sprites and actions, and places the resulting effects on a
 * layer. The explosion methods choose a name, a texture and a scale and meet in showEffect, which
 * gets its node from createAnimationWithTexture. One-shot and looping animations both start in
 * animationNode, which shows frame 1 and collects the later frames for playFrames. Frames are
 * looked up in the engine's shared cache, so a sheet has to be loaded before an effect that uses
 * it is made. showBlocker stands apart and builds a screen-sized node with an optional text.
 */
#include "ui/sprite_manager.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture_cache.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/scale_manager.h"

namespace {

constexpr const char* kEffectsTexture = "effects.pvr.ccz";
constexpr const char* kWeaponTexture = "weapon-explosion.pvr.ccz";
constexpr float kEffectScale = 0.75f;
constexpr float kEggRaise = 5.0f;
constexpr float kGlassUnit = 400.0f;
constexpr float kGlassMinScale = 0.25f;

// Appends four digits and the extension: "expegg" and 3 give "expegg0003.png". The buffer just
// holds the longest 32-bit value: "-2147483648.png" is 15 characters plus the terminator.
std::string numbered(const std::string& name, int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d.png", n);
  return name + buffer;
}

}  // namespace

SpriteManager* SpriteManager::sharedSpriteManager() {
  static SpriteManager* instance = new SpriteManager();  // kept for the process
  return instance;
}

void SpriteManager::loadSpriteSheet(const char* name) {
  const std::string n(name ? name : "");
  // Without a base name the cache would be asked for a file called ".plist".
  if (n.empty()) return;
  engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(n + ".plist", n + ".pvr.ccz");
}

void SpriteManager::clear() {
  engine::TextureCache::sharedTextureCache()->removeUnusedTextures();
  engine::SpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
}

engine::SpriteFrame* SpriteManager::frame(const std::string& name) {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  return cache->hasSpriteFrame(name) ? cache->spriteFrameByName(name) : nullptr;
}

std::vector<engine::SpriteFrame*> SpriteManager::frames(const std::string& name, int from, int to) {
  std::vector<engine::SpriteFrame*> list;
  // Both ends are included, so 2 to 7 gives six entries; when `from` is above `to` the list is
  // empty.
  for (int i = from; i <= to; ++i) list.push_back(frame(numbered(name, i)));
  return list;
}

engine::Sprite* SpriteManager::spriteWithFrame(const std::string& name) {
  if (engine::SpriteFrame* f = frame(name)) return engine::Sprite::createWithSpriteFrame(f);
  engine::log("no sprite frame %s, shown empty", name.c_str());
  return engine::Sprite::create();
}

engine::Node* SpriteManager::batchNode(const std::string& texture) {
  // The texture is tried first, and the batch is made just when it loads. If either step fails,
  // the plain node below takes the same children, so callers need not tell the two apart.
  if (engine::TextureCache::sharedTextureCache()->addImage(texture)) {
    if (engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(texture, kBatchCapacity))
      return batch;
  }
  return engine::Node::create();
}

engine::ActionInterval* SpriteManager::playFrames(const std::vector<engine::SpriteFrame*>& list, float delay,
                                                  bool restore) {
  engine::Animation* animation = engine::Animation::createWithSpriteFrames(list, delay);
  animation->setRestoreOriginalFrame(restore);
  // Null entries count as well: the six frames 2 to 7 at 0.05 s make 0.3 s. A Spawn lasts as long
  // as its longest part, so the delay sets the minimum length.
  const float duration = static_cast<float>(list.size()) * delay;
  // Frames missing from the sheet shorten the animation; the delay keeps the game's timing.
  return engine::Spawn::create({engine::Animate::create(animation), engine::DelayTime::create(duration)});
}

namespace {

// Shared start of both animation kinds. It returns the batch and hands back, through the two
// pointers, the sprite to run the action on and the frames still to play. Frame 1 is the sprite's
// opening picture and stays out of the list, so a frameCount of 7 leaves six frames and a
// frameCount of 1 leaves none.
engine::Node* animationNode(const char* name, int frameCount, const char* texture, engine::Sprite** sprite,
                            std::vector<engine::SpriteFrame*>* list) {
  const std::string n(name ? name : "");
  *sprite = SpriteManager::spriteWithFrame(numbered(n, 1));
  engine::Node* batch = SpriteManager::batchNode(texture ? texture : "");
  batch->addChild(*sprite);
  *list = SpriteManager::frames(n, 2, frameCount);
  return batch;
}

}  // namespace

engine::Node* SpriteManager::createAnimationWithTexture(const char* name, int frameCount,
                                                        const char* texture) {
  engine::Sprite* sprite = nullptr;
  std::vector<engine::SpriteFrame*> list;
  engine::Node* batch = animationNode(name, frameCount, texture, &sprite, &list);
  // CallFuncN passes the node that runs the action, which is how cleanupSprite receives the
  // sprite. The removal stands last in the sequence, so it waits for the full playing time. The
  // action calls back into this object, which therefore has to outlive it.
  sprite->runAction(
      engine::Sequence::create({playFrames(list, kOneShotDelay, false),
                                engine::CallFuncN::create(this, &SpriteManager::cleanupSprite)}));
  // This is a default that showEffect may overwrite, since it is set on the returned node and not
  // on the sprite.
  batch->setScale(kEffectScale);
  return batch;
}

engine::Node* SpriteManager::createAnimationLoop(const char* name, int frameCount, const char* texture) {
  engine::Sprite* sprite = nullptr;
  std::vector<engine::SpriteFrame*> list;
  engine::Node* batch = animationNode(name, frameCount, texture, &sprite, &list);
  // The loop repeats frames 2 to frameCount; frame 1 is the picture from before the animation
  // begins.
  sprite->runAction(engine::RepeatForever::create(playFrames(list, kLoopDelay, false)));
  return batch;
}

void SpriteManager::cleanupSprite(engine::Node* sprite) {
  if (sprite) sprite->removeFromParentAndCleanup(true);
}

// A scale of 0 keeps the 0.75 from createAnimationWithTexture. A positive one replaces it instead
// of multiplying it, so the egg's 0.5 means half size and not 0.375.
void SpriteManager::showEffect(engine::Node* layer, engine::Vec2 at, const char* name, const char* texture,
                               float scale) {
  if (!layer) return;
  engine::Node* effect = createAnimationWithTexture(name, kEffectFrames, texture);
  effect->setPosition(at);
  if (scale > 0) effect->setScale(scale);
  layer->addChild(effect, kEffectDepth);
}

void SpriteManager::showSextaExplosion(engine::Node* layer, engine::Vec2 at) {
  showEffect(layer, at, "exppenta", kEffectsTexture, 0);
}

void SpriteManager::showPentaExplosion(engine::Node* layer, engine::Vec2 at) {
  showEffect(layer, at, "expsexta", kEffectsTexture, 0);
}

void SpriteManager::showWoodExplosion(engine::Node* layer, engine::Vec2 at, const char* name) {
  showEffect(layer, at, name, kEffectsTexture, 0);
}

void SpriteManager::showBombExplosion(engine::Node* layer, engine::Vec2 at) {
  showEffect(layer, at, "expbomb", kEffectsTexture, 0);
}

void SpriteManager::showMissileExplosion(engine::Node* layer, engine::Vec2 at) {
  showEffect(layer, at, "puff-of-smoke-black", kWeaponTexture, 0);
}

void SpriteManager::showMeteorExplosion(engine::Node* layer, engine::Vec2 at) {
  showEffect(layer, at, "puff-of-smoke-white", kWeaponTexture, 0);
}

void SpriteManager::showEggExplosion(engine::Node* layer, engine::Vec2 at) {
  showEffect(layer, {at.x, at.y + kEggRaise}, "expegg", kEffectsTexture, 0.5f);
}

float SpriteManager::glassEffectScale(const engine::Rect& box) {
  const float side = box.size.width >= box.size.height ? box.size.width : box.size.height;
  // A box of 200 by 120 gives 200 / 400 = 0.5; one of 60 by 40 would give 0.15 and is raised to
  // 0.25. The lower limit also keeps the result above 0, which showEffect would read as "use the
  // default".
  return std::max(side / kGlassUnit, kGlassMinScale);
}

void SpriteManager::showGlassExplosion(engine::Node* layer, engine::Node* sprite) {
  if (!layer || !sprite) return;
  // Position and bounding box are in the coordinates of the sprite's parent, so `layer` has to
  // share that space for the effect to land on the piece.
  showEffect(layer, sprite->getPosition(), "expglass", kEffectsTexture,
             glassEffectScale(sprite->getBoundingBox()));
}

// With a null `parent` the blocker is returned unattached, and adding it is left to the caller.
engine::Node* SpriteManager::showBlocker(engine::Node* parent, const char* text, int z) {
  engine::Node* blocker = engine::Sprite::create("gray_blocker.png");
  if (!blocker) {
    // Without the picture the blocker is still there (it is what catches the taps), only unseen.
    blocker = engine::Node::create();
    // A plain node has no picture to take a size from, so it gets the window's.
    blocker->setContentSize(engine::Director::sharedDirector()->getWinSize());
    blocker->setAnchorPoint({0.5f, 0.5f});
  }
  DisplayUtil::centerOfScreen(blocker);
  // This has to come before the label is scaled, because the label's scale is worked out from the
  // blocker's.
  DisplayUtil::fitToScreen(blocker, false);
  if (text && *text) {
    if (engine::Label* label = engine::Label::createWithBMFont(text, GameFontManager::shark44white())) {
      blocker->addChild(label);
      const float r = ScaleManager::resolutionScale();
      // A child is drawn with its parent's scale on top of its own, so the division cancels the
      // blocker's: with r = 2 and a blocker scale of 4 the label gets 0.5 and appears at 2. Each
      // axis is handled by itself, as the two scales may differ. A zero scale cannot be divided
      // by, so r is used as it is.
      label->setScaleX(blocker->getScaleX() != 0 ? r / blocker->getScaleX() : r);
      label->setScaleY(blocker->getScaleY() != 0 ? r / blocker->getScaleY() : r);
      DisplayUtil::centerTextInParent(label);
    }
  }
  if (parent) parent->addChild(blocker, z);
  return blocker;
}
