/*
 * Builds a window-sized, autoreleased scene: a caller that keeps it past the next pool drain must
 * hold its own reference.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Scene* Scene::create() {
  auto* s = new Scene;
  if (!s->init()) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::sharedDirector()->getWinSize());
  return true;
}

}  // namespace engine
