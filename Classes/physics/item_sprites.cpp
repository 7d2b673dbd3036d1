/*
 * Turns frame names into sprites scaled to level sizes. Each lookup goes through frameNamed(),
 * which asks the shared frame cache, so loadObjectSheet() has to run first for the object sheet's
 * frames to be found. When a name is missing, the two makers log it and return a blank sprite of
 * the requested size, so their callers never have to handle a null sprite.
 */
#include "physics/item_sprites.h"

#include <string>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "level/item.h"

namespace {

engine::Sprite* blank(engine::Size size) {
  engine::Sprite* sprite = engine::Sprite::create();
  sprite->setContentSize(size);
  return sprite;
}

// Scales each axis on its own: a 64x32 picture fitted to 32x32 gets factors 0.5 and 1. An axis
// with no content keeps factor 1, which avoids dividing by zero.
void fitTo(engine::Node* sprite, engine::Size size) {
  const engine::Size content = sprite->getContentSize();
  sprite->setScale(content.width > 0 ? size.width / content.width : 1,
                   content.height > 0 ? size.height / content.height : 1);
}

engine::SpriteFrame* frameNamed(std::string_view name) {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  const std::string key(name);
  return cache->hasSpriteFrame(key) ? cache->spriteFrameByName(key) : nullptr;
}

}  // namespace

void loadObjectSheet() {
  engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("all-objects.plist",
                                                                              "all-objects.pvr.ccz");
}

engine::Sprite* makeItemSprite(Item* item) {
  const engine::Size size{item->width, item->height};
  if (engine::SpriteFrame* frame = frameNamed(item->imageName())) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    // PhysicManager::createBrokenWood() later cuts the pictures of wood pieces out of this
    // rectangle.
    item->rect = frame->getRect();
    fitTo(sprite, size);
    return sprite;
  }
  engine::log("no sprite frame %s, item %d shown blank", item->imageName().c_str(), item->id);
  return blank(size);
}

engine::Sprite* makePieceSprite(std::string_view frameName, const engine::Rect& rect, engine::Size size) {
  if (engine::SpriteFrame* frame = frameNamed(frameName)) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setTextureRect(rect);
    // fitTo() reads the content size, so it runs after the texture rectangle is set.
    fitTo(sprite, size);
    return sprite;
  }
  engine::log("no sprite frame %.*s, wood piece shown blank", static_cast<int>(frameName.size()),
              frameName.data());
  return blank(size);
}

bool showItemFrame(engine::Node* node, std::string_view frameName) {
  // A null node fails quietly; a node that is not a sprite fails with the log line below.
  if (!node) return false;
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  engine::SpriteFrame* frame = frameNamed(frameName);
  if (sprite && frame) {
    sprite->setDisplayFrame(frame);
    return true;
  }
  engine::log("no sprite frame %.*s", static_cast<int>(frameName.size()), frameName.data());
  return false;
}
