/*
 * Creates items and classifies them by type code. Several predicates test a range of ItemType, so
 * they depend on the order of the enum, and the broader ones are built from the narrower. They
 * need only the codes, not an item.
 */
#include "level/item.h"

Item* Item::create() { return new Item(); }

bool Item::setImageName(std::string_view name) {
  if (name.size() > kMaxImageName) return false;
  imageName_.assign(name);
  return true;
}

bool Item::isEnemy(int type) { return type >= EGG && type <= CHICKEN_BORED; }

bool Item::isChicken(int type) { return type >= CHICKEN_YELLOW && type <= CHICKEN_BORED; }

bool Item::isAnimated(int type) { return type == BOMB || isChicken(type); }

bool Item::isBonus(int type) { return type == PENTA || type == SEXTA || type == BOX_GIFT; }

bool Item::isGround(int type) {
  return type == BOX_GROUND || type == BOX_HORIZONTAL_GROUND || type == TRIANGLE_GROUND ||
         type == SQUARE_GROUND || type == TRAPEZE_GROUND;
}

bool Item::isJoint(int type) { return type >= STATIC_REVOLUTE_JOINT && type <= STATIC_MOTOR_JOINT; }

bool Item::isExplodable(int type) { return type == BOX_TNT || type == BOMB || type == ITEM_WEAPON; }

// Not the opposite of isExplodable(): ITEM_WEAPON satisfies both.
bool Item::notExplodable(int type) {
  return type == ITEM_COIN || type == ITEM_WEAPON || type == ITEM_EXPLODED_CHICKEN;
}

bool Item::isDestroyable(int type, int material) {
  return isEnemy(type) || isBonus(type) || material == MATERIAL_GLASS || isExplodable(type);
}
