#include "physics/item_sprites.h"

#include <string>

#include "engine/log.h"
#include "engine/node.h"
#include "level/item.h"

namespace {

engine::Node* blank(engine::Size size) {
  engine::Node* node = engine::Node::create();
  node->setContentSize(size);
  node->setAnchorPoint({0.5f, 0.5f});
  return node;
}

}  // namespace

void loadObjectSheet() {}

engine::Node* makeItemSprite(Item* item) {
  engine::log("no sprite frame %s, item %d shown blank", item->imageName().c_str(), item->id);
  return blank({item->width, item->height});
}

engine::Node* makePieceSprite(std::string_view frameName, const engine::Rect&, engine::Size size) {
  engine::log("no sprite frame %.*s, wood piece shown blank", static_cast<int>(frameName.size()), frameName.data());
  return blank(size);
}

bool showItemFrame(engine::Node* sprite, std::string_view frameName) {
  if (sprite) engine::log("no sprite frame %.*s", static_cast<int>(frameName.size()), frameName.data());
  return false;
}
