#pragma once
/// @file
/// Item: the description of one level object, read from a level file or made at run time (coins,
/// weapons, wood pieces, chain links, joint pivots, exploded chickens), and the predicates that
/// classify its type.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "level/item_types.h"

/// One level object's description. Reference-counted: the level record's lists hold the items;
/// a game object points at its item without retaining it.
class Item : public engine::Ref {
 public:
  /// Longest picture name kept, in characters (no terminator counted).
  static constexpr std::size_t kMaxImageName = 51;

  /// A new item with the defaults of the record (visible, not static, all numbers 0), one
  /// reference held by the caller.
  static Item* create();

  float y = 0;                ///< vertical position, level units (y up)
  float x = 0;                ///< horizontal position, level units
  int type = 0;               ///< ItemType code; ITEM_UNKNOWN for a name not in the table
  int material = 0;           ///< Material code (or a run-time code, see Material)
  float motor = 0;            ///< motor speed of a motor joint, rad/s
  int id = 0;                 ///< identifier from the level file; joints name items by it
  int links = 0;              ///< number of links of a chain
  bool visible = true;        ///< whether the item's sprite is shown
  std::vector<int> jointIds;  ///< for a joint: the ids of the items it connects, in file order
  float height = 0;           ///< level units
  float width = 0;            ///< level units
  bool isStatic = false;      ///< the body does not move
  float rotation = 0;         ///< degrees; the body angle is minus this in radians
  engine::Rect rect;  ///< the sprite frame's rectangle in its texture (copied when the sprite is made)

  /// The sprite frame name, at most kMaxImageName characters.
  const std::string& imageName() const { return imageName_; }
  /// Sets the sprite frame name; returns false (and keeps the old name) if it is too long.
  bool setImageName(std::string_view name);

  /// Egg or chicken (42 to 46).
  static bool isEnemy(int type);
  /// Chickens, the bored one included (43 to 46).
  static bool isChicken(int type);
  /// Objects that remove their own sprites: bombs and chickens (41, 43 to 46).
  static bool isAnimated(int type);
  /// Pentagon, hexagon and gift box (31, 32, 52).
  static bool isBonus(int type);
  /// The five ground types (2, 19, 30, 36, 39).
  static bool isGround(int type);
  /// The five joint types (47 to 51).
  static bool isJoint(int type);
  /// TNT, bomb and weapon: things that explode (40, 41, 58).
  static bool isExplodable(int type);
  /// Coins, weapons and exploded chickens, which explosions leave alone (54, 58, 65).
  static bool notExplodable(int type);
  /// Enemies, bonus pieces, glass and explodables: what the contact rules care about.
  static bool isDestroyable(int type, int material);

  bool isEnemy() const { return isEnemy(type); }                        ///< isEnemy(type)
  bool isChicken() const { return isChicken(type); }                    ///< isChicken(type)
  bool isAnimated() const { return isAnimated(type); }                  ///< isAnimated(type)
  bool isBonus() const { return isBonus(type); }                        ///< isBonus(type)
  bool isGround() const { return isGround(type); }                      ///< isGround(type)
  bool isJoint() const { return isJoint(type); }                        ///< isJoint(type)
  bool isExplodable() const { return isExplodable(type); }              ///< isExplodable(type)
  bool notExplodable() const { return notExplodable(type); }            ///< notExplodable(type)
  bool isDestroyable() const { return isDestroyable(type, material); }  ///< isDestroyable(type, material)

 private:
  Item() = default;
  std::string imageName_;
};
