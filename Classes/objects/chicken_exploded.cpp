/*
 * Plays an exploded chicken's remains as a chain of callbacks: the burst ends in enableDissolve,
 * the dissolve ends in cleanupSprite, and that clears isAlive. The clip is an empty sprite that
 * carries the batch node with the animated picture and, until the dissolve, the flame. The frame
 * lists hold plain pointers, so retained_ keeps the frames alive beside them.
 */
#include "objects/chicken_exploded.h"

#include <cstdio>
#include <string>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "ui/sprite_manager.h"

namespace {
constexpr float kBurstDelay = 0.04f;
constexpr float kDissolveDelay = 0.05f;
constexpr int kRemainsFrames = 25;

std::string exploded(const std::string& colour, int n) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s_exploded%04d.png", colour.c_str(), n);
  return buffer;
}
}  // namespace

ChickenExploded::~ChickenExploded() {
  if (remainsSprite) remainsSprite->stopAllActions();
}

const char* ChickenExploded::colourName() const {
  switch (item()->material) {
    case CHICKEN_RED:
      return "red";
    case CHICKEN_YELLOW:
      return "yellow";
    default:
      return "blue";
  }
}

engine::Vec2 ChickenExploded::flameOffset() const {
  return item()->material == CHICKEN_YELLOW ? engine::Vec2{4, 66} : engine::Vec2{1, 66};
}

void ChickenExploded::createPhysBody(float x, float y, engine::Sprite* sprite) {
  Box::createPhysBody(x, y, sprite);
  if (sprite) sprite->removeFromParentAndCleanup(true);
  engine::Sprite* remains = engine::Sprite::create();
  remains->setPosition({x, y});
  // The clip has to be in place before createChickenWithTexture, which hangs its batch node on it.
  setClip(remains);
  if (container()) container()->addChild(remains, kRemainsDepth);
  isDissolving = false;
  dissolveReady = false;

  createChickenWithTexture(colourName(), kRemainsFrames);
  remainsSprite->runAction(
      engine::Sequence::create({SpriteManager::playFrames(explodeFrames_, kBurstDelay, false),
                                engine::CallFunc::create(this, &ChickenExploded::enableDissolve)}));
  flameNode = SpriteManager::sharedSpriteManager()->createAnimationLoop("flame", 10, "effects.pvr.ccz");
  flameNode->setPosition(flameOffset());
  remains->addChild(flameNode);
  // The scale applies to the children too, so the flame's offset of 66 shows as 33 units.
  remains->setScale(0.5f);
}

void ChickenExploded::createChickenWithTexture(const char* colour, int frameCount) {
  const std::string name(colour);
  engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(name + ".plist",
                                                                              name + ".pvr.ccz");
  remainsSprite = SpriteManager::spriteWithFrame(exploded(name, 1));
  engine::Node* batch = SpriteManager::batchNode(name + ".pvr.ccz");
  batch->addChild(remainsSprite);

  // One slot more than the frame count lets the index equal the frame number; slots 0 and 1 stay
  // null.
  std::vector<engine::SpriteFrame*> all(static_cast<std::size_t>(frameCount + 1), nullptr);
  for (int i = 2; i <= frameCount; ++i) {
    all[static_cast<std::size_t>(i)] = SpriteManager::frame(exploded(name, i));
    if (all[static_cast<std::size_t>(i)]) retained_.emplace_back(all[static_cast<std::size_t>(i)]);
  }
  auto at = [&all](int n) {
    return n < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(n)] : nullptr;
  };
  explodeFrames_.clear();
  for (int i = 2; i <= 9; ++i) explodeFrames_.push_back(at(i));
  dissolveFrames_.clear();
  // Frame 9 ends the burst and opens the dissolve, so the picture does not jump. The list has 1 +
  // 3 * 2 + 10 + 12 = 29 entries, and frame 13 stands for 10 * 0.05 = 0.5 s.
  dissolveFrames_.push_back(at(9));
  for (int i = 10; i <= 12; ++i) dissolveFrames_.insert(dissolveFrames_.end(), 2, at(i));
  dissolveFrames_.insert(dissolveFrames_.end(), 10, at(13));
  for (int i = 14; i <= 25; ++i) dissolveFrames_.push_back(at(i));

  effectNode = batch;
  if (clip()) clip()->addChild(batch);
}

void ChickenExploded::enableDissolve() {
  dissolveReady = true;
  showDissolveAnimation();
}

void ChickenExploded::showDissolveAnimation() {
  // A call during the burst is dropped, not queued; enableDissolve makes the call that counts.
  if (isDissolving || !dissolveReady || !remainsSprite) return;
  isDissolving = true;
  remainsSprite->runAction(
      engine::Sequence::create({SpriteManager::playFrames(dissolveFrames_, kDissolveDelay, false),
                                engine::CallFunc::create(this, &ChickenExploded::cleanupSprite)}));
  if (flameNode && clip()) {
    clip()->removeChild(flameNode, true);
    flameNode = nullptr;
  }
}

// Runs from an action of the remains sprite itself, so it only clears the flag and leaves the
// removal to the level update.
void ChickenExploded::cleanupSprite() { isAlive = false; }

void ChickenExploded::destroyPhysBody() {
  // Stopped first, because the running actions would still call back into this object after its
  // frames and picture are gone.
  if (remainsSprite) remainsSprite->stopAllActions();
  explodeFrames_.clear();
  dissolveFrames_.clear();
  retained_.clear();
  remainsSprite = nullptr;
  effectNode = nullptr;
  if (clip()) {
    clip()->removeFromParentAndCleanup(true);
    // With the clip gone, the base method only has the body left to remove.
    setClip(nullptr);
  }
  GameObject::destroyPhysBody();
}
