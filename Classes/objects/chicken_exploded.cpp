#include "objects/chicken_exploded.h"

#include "engine/actions.h"

namespace {
constexpr int kRemainsDepth = 300;
}

const char* ChickenExploded::colourName() const {
  switch (item()->material) {
    case CHICKEN_RED: return "red";
    case CHICKEN_YELLOW: return "yellow";
    default: return "blue";
  }
}

void ChickenExploded::createPhysBody(float x, float y, engine::Sprite* sprite) {
  Box::createPhysBody(x, y, sprite);
  if (sprite) sprite->removeFromParentAndCleanup(true);
  engine::Sprite* remains = engine::Sprite::create();
  remains->setPosition({x, y});
  remains->setScale(0.5f);
  if (container()) container()->addChild(remains, kRemainsDepth);
  setClip(remains);
  isDissolving = false;
  dissolveReady = false;
  remains->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kBurstTime), engine::CallFunc::create([this] { enableDissolve(); })}));
}

void ChickenExploded::enableDissolve() {
  dissolveReady = true;
  showDissolveAnimation();
}

void ChickenExploded::showDissolveAnimation() {
  if (isDissolving || !dissolveReady || !clip()) return;
  isDissolving = true;
  clip()->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kDissolveTime), engine::CallFunc::create([this] { cleanupSprite(); })}));
}

void ChickenExploded::cleanupSprite() { isAlive = false; }

void ChickenExploded::destroyPhysBody() {
  if (clip()) {
    clip()->removeFromParentAndCleanup(true);
    setClip(nullptr);
  }
  GameObject::destroyPhysBody();
}
