#pragma once
/// @file
/// The item-type and material codes that every part of the game uses to classify level objects,
/// and the one table that maps the level files' type names to their codes.

#include <string_view>

/// Item type codes. 0 to 54 are the names a level file may use (their order is the table's order
/// and must never change: the codes are the file format); the rest exist only at run time.
enum ItemType : int {
  ITEM_UNKNOWN = -1,  ///< a "type" text that is not in the table; no object class exists for it
  BOX_HORIZONTAL = 0,
  BOX_VERTICAL,
  BOX_GROUND,
  BOX,
  CIRCLE,
  CONCAVE,
  TRIANGLE,
  CROSS,
  BRICK_LEFT,
  BRICK_RIGHT,
  CORNER_LEFT,
  CORNER_RIGHT,
  SQUARE,
  TETRA,
  TPIECE,
  TRAPEZE,
  BOX_HORIZONTAL_WOOD,
  BOX_HORIZONTAL_GLASS,
  BOX_HORIZONTAL_STONE,
  BOX_HORIZONTAL_GROUND,
  BOX_VERTICAL_WOOD,
  BOX_VERTICAL_GLASS,
  BOX_VERTICAL_STONE,
  CIRCLE_GLASS,
  CIRCLE_WHEEL,
  CIRCLE_STONE,
  CHAIN,
  CHAIN_LINKS,
  TRIANGLE_GLASS,
  TRIANGLE_STONE,
  TRIANGLE_GROUND,
  PENTA,
  SEXTA,
  SQUARE_WOOD,
  SQUARE_GLASS,
  SQUARE_STONE,
  SQUARE_GROUND,
  TRAPEZE_GLASS,
  TRAPEZE_STONE,
  TRAPEZE_GROUND,
  BOX_TNT,
  BOMB,
  EGG,
  CHICKEN_YELLOW,
  CHICKEN_RED,
  CHICKEN_BLUE,
  CHICKEN_BORED,
  STATIC_REVOLUTE_JOINT,
  FIXED_JOINT,
  DYNAMIC_REVOLUTE_JOINT,
  MOTOR_JOINT,
  STATIC_MOTOR_JOINT,
  BOX_GIFT,
  COIN_SILVER,
  COIN_GOLD,
  ITEM_TYPE_MAX_ENUM,  ///< sentinel: number of names in the file table (55)

  ITEM_COIN = COIN_GOLD,      ///< a coin of a gift's shower (run time)
  ITEM_WEAPON = 58,           ///< a weapon in flight; its kind is in Item::material
  ITEM_EXPLODED_CHICKEN = 65  ///< an exploded chicken's remains; the chicken's type is in Item::material
};

/// Weapon kinds, carried in Item::material of an ITEM_WEAPON item.
enum WeaponKind : int {
  WEAPON_AIRSTRIKE = 55,  ///< air strike missile
  WEAPON_METEOR = 56,     ///< meteor
  WEAPON_NUKEBOMB = 57    ///< nuke bomb
};

/// Material codes (Item::material). A few run-time items carry other codes there: 52 for a gift
/// already collected, 54 for coins, 55-57 for weapons, 43-45 for exploded chickens.
enum Material : int {
  MATERIAL_COLLECTED_GIFT = 52,  ///< a pentagon or hexagon standing in for a gift already collected
  MATERIAL_COIN = 54,            ///< coins of a gift's shower
  MATERIAL_GROUND = 59,
  MATERIAL_STONE = 60,
  MATERIAL_WOOD = 61,
  MATERIAL_GLASS = 62,
  MATERIAL_NONE = 63
};

/// The code of a level file's type name: exact, case-sensitive match; ITEM_UNKNOWN if absent.
ItemType itemTypeFromName(std::string_view name);

/// The file name of a type code (0 to 54), or nullptr for any other code. Tools quote it.
const char* itemTypeName(int type);

/// The material of a file item, derived from its picture name: "wood", else "stone", else
/// "glass", else "ground", else none (first match wins).
Material materialFromImageName(std::string_view imageName);
