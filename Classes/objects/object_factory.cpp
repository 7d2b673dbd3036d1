/*
 * Maps an item type code to the function that makes its game object and to the layer its effects
 * belong to. A caller looks the type up first, has to check that the returned function pointer is
 * set, and then calls it for a new object of which it holds one reference. The lookup keeps no
 * state, so a type gives the same answer on every call.
 */
#include "objects/object_factory.h"

#include "level/item_types.h"
#include "objects/blocks.h"
#include "objects/bomb.h"
#include "objects/chain.h"
#include "objects/chicken_blue.h"
#include "objects/chicken_exploded.h"
#include "objects/chicken_red.h"
#include "objects/chicken_yellow.h"
#include "objects/revolute_joint.h"
#include "objects/weapon.h"

namespace {

// Wraps T::create so that all classes share one signature: a pointer to T::create itself returns
// T* and would not convert to the type of ObjectClass::create.
template <class T>
GameObject* make() {
  return T::create();
}

}  // namespace

ObjectClass objectClassForType(int type) {
  switch (type) {
    case BOX_HORIZONTAL:
    case BOX_VERTICAL:
    case SQUARE:
    case BOX_HORIZONTAL_WOOD:
    case BOX_HORIZONTAL_GLASS:
    case BOX_HORIZONTAL_STONE:
    case BOX_VERTICAL_WOOD:
    case BOX_VERTICAL_GLASS:
    case BOX_VERTICAL_STONE:
    case SQUARE_WOOD:
    case SQUARE_GLASS:
    case SQUARE_STONE:
    case BOX_TNT:
    case BOX_GIFT:
      return {make<Box>, ObjectLayer::Items};
    // Ground pieces use the same class as the boxes above; only the layer differs.
    case BOX_GROUND:
    case BOX_HORIZONTAL_GROUND:
    case SQUARE_GROUND:
      return {make<Box>, ObjectLayer::Ground};
    case CIRCLE:
    case CIRCLE_GLASS:
    case CIRCLE_WHEEL:
    case CIRCLE_STONE:
    case COIN_SILVER:
    case COIN_GOLD:
      return {make<Ball>, ObjectLayer::Items};
    case TRIANGLE:
    case TRIANGLE_GLASS:
    case TRIANGLE_STONE:
      return {make<Triangle>, ObjectLayer::Items};
    case TRIANGLE_GROUND:
      return {make<Triangle>, ObjectLayer::Ground};
    case TRAPEZE:
    case TRAPEZE_GLASS:
    case TRAPEZE_STONE:
      return {make<Trapeze>, ObjectLayer::Items};
    case TRAPEZE_GROUND:
      return {make<Trapeze>, ObjectLayer::Ground};
    case PENTA:
      return {make<Penta>, ObjectLayer::Items};
    case SEXTA:
      return {make<Sexta>, ObjectLayer::Items};
    case EGG:
      return {make<Egg>, ObjectLayer::Items};
    case CHICKEN_YELLOW:
      return {make<ChickenYellow>, ObjectLayer::Items};
    case CHICKEN_RED:
      return {make<ChickenRed>, ObjectLayer::Items};
    case CHICKEN_BLUE:
      return {make<ChickenBlue>, ObjectLayer::Items};
    case ITEM_EXPLODED_CHICKEN:
      return {make<ChickenExploded>, ObjectLayer::Items};
    case BOMB:
      return {make<Bomb>, ObjectLayer::Items};
    case ITEM_WEAPON:
      return {make<Weapon>, ObjectLayer::Items};
    case CHAIN:
      return {make<Chain>, ObjectLayer::Items};
    // One class serves these five types; RevoluteJoint::createPhysBody reads item->type to choose
    // limits, a lock, a motor or a free hinge.
    case STATIC_REVOLUTE_JOINT:
    case FIXED_JOINT:
    case DYNAMIC_REVOLUTE_JOINT:
    case MOTOR_JOINT:
    case STATIC_MOTOR_JOINT:
      return {make<RevoluteJoint>, ObjectLayer::Items};
    default:
      return {};
  }
}
