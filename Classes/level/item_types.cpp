/*
 * Translates between the level files' type names and the ItemType codes, and derives a material
 * from a picture name. One table serves both directions, with a name's index as its code, so table
 * and enum must change together. The material does not use the table but a text search.
 */
#include "level/item_types.h"

namespace {

// Indexed by code; the static_assert below keeps it in step with the enum.
constexpr const char* kTypeNames[] = {
    "BOX_HORIZONTAL",
    "BOX_VERTICAL",
    "BOX_GROUND",
    "BOX",
    "CIRCLE",
    "CONCAVE",
    "TRIANGLE",
    "CROSS",
    "BRICK_LEFT",
    "BRICK_RIGHT",
    "CORNER_LEFT",
    "CORNER_RIGHT",
    "SQUARE",
    "TETRA",
    "TPIECE",
    "TRAPEZE",
    "BOX_HORIZONTAL_WOOD",
    "BOX_HORIZONTAL_GLASS",
    "BOX_HORIZONTAL_STONE",
    "BOX_HORIZONTAL_GROUND",
    "BOX_VERTICAL_WOOD",
    "BOX_VERTICAL_GLASS",
    "BOX_VERTICAL_STONE",
    "CIRCLE_GLASS",
    "CIRCLE_WHEEL",
    "CIRCLE_STONE",
    "CHAIN",
    "CHAIN_LINKS",
    "TRIANGLE_GLASS",
    "TRIANGLE_STONE",
    "TRIANGLE_GROUND",
    "PENTA",
    "SEXTA",
    "SQUARE_WOOD",
    "SQUARE_GLASS",
    "SQUARE_STONE",
    "SQUARE_GROUND",
    "TRAPEZE_GLASS",
    "TRAPEZE_STONE",
    "TRAPEZE_GROUND",
    "BOX_TNT",
    "BOMB",
    "EGG",
    "CHICKEN_YELLOW",
    "CHICKEN_RED",
    "CHICKEN_BLUE",
    "CHICKEN_BORED",
    "STATIC_REVOLUTE_JOINT",
    "FIXED_JOINT",
    "DYNAMIC_REVOLUTE_JOINT",
    "MOTOR_JOINT",
    "STATIC_MOTOR_JOINT",
    "BOX_GIFT",
    "COIN_SILVER",
    "COIN_GOLD",
};
// Compares the number of entries; their order has to be kept by hand.
static_assert(sizeof(kTypeNames) / sizeof(kTypeNames[0]) == ITEM_TYPE_MAX_ENUM,
              "the type-name table must list every file type, in code order");

}  // namespace

ItemType itemTypeFromName(std::string_view name) {
  for (int i = 0; i < ITEM_TYPE_MAX_ENUM; ++i) {
    if (name == kTypeNames[i]) return static_cast<ItemType>(i);
  }
  return ITEM_UNKNOWN;
}

// Run-time codes such as ITEM_WEAPON (58) give nullptr, so check before printing. ITEM_COIN shares
// code 54 and gives "COIN_GOLD".
const char* itemTypeName(int type) {
  if (type < 0 || type >= ITEM_TYPE_MAX_ENUM) return nullptr;
  return kTypeNames[type];
}

// Searches for lower-case words, so the name must already be in lower case:
// "figures_box_ground.png" gives MATERIAL_GROUND.
Material materialFromImageName(std::string_view imageName) {
  if (imageName.find("wood") != std::string_view::npos) return MATERIAL_WOOD;
  if (imageName.find("stone") != std::string_view::npos) return MATERIAL_STONE;
  if (imageName.find("glass") != std::string_view::npos) return MATERIAL_GLASS;
  if (imageName.find("ground") != std::string_view::npos) return MATERIAL_GROUND;
  return MATERIAL_NONE;
}
