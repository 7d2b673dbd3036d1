/*
 * Pins down how an item type's code, its name and its picture name relate, and what Item derives
 * from them. The first tests run the type table in both directions and check that the lookup
 * forgives no difference in spelling. The material test feeds picture names to the word search.
 * The predicate table sets type and material on a bare Item and asks it nine yes/no questions, so
 * a failing row points at the classification and not at a level or the physics.
 */
#include <gtest/gtest.h>

#include "../param_name.h"
#include "engine/ptr.h"
#include "level/item.h"

namespace {

TEST(ItemTypes, FileNamesMapToTheirCodesAndBack) {
  // Codes run from 0 to 54, so 55 is both the count and the first code past the table, which the
  // end of this test relies on. Adding a type changes both.
  EXPECT_EQ(ITEM_TYPE_MAX_ENUM, 55);
  for (int code = 0; code < ITEM_TYPE_MAX_ENUM; ++code) {
    // A missing name ends the test here, before a null pointer reaches the lookup and the message
    // on the next line.
    ASSERT_NE(itemTypeName(code), nullptr);
    EXPECT_EQ(itemTypeFromName(itemTypeName(code)), code) << itemTypeName(code);
  }
  // The loop would still pass if two entries swapped places, so a few codes are also fixed by
  // number.
  EXPECT_EQ(itemTypeFromName("BOX_HORIZONTAL"), 0);
  EXPECT_EQ(itemTypeFromName("BOX_TNT"), 40);
  EXPECT_EQ(itemTypeFromName("CHICKEN_BLUE"), 45);
  EXPECT_EQ(itemTypeFromName("COIN_GOLD"), 54);
  EXPECT_EQ(itemTypeName(-1), nullptr);
  EXPECT_EQ(itemTypeName(55), nullptr);
}

TEST(ItemTypes, LookupIsExactAndCaseSensitive) {
  EXPECT_EQ(itemTypeFromName("box_tnt"), ITEM_UNKNOWN);
  EXPECT_EQ(itemTypeFromName("BOX_TNT "), ITEM_UNKNOWN);
  EXPECT_EQ(itemTypeFromName("BOX_"), ITEM_UNKNOWN);
  EXPECT_EQ(itemTypeFromName(""), ITEM_UNKNOWN);
}

TEST(ItemMaterial, FirstMatchingWordWins) {
  EXPECT_EQ(materialFromImageName("figures_box_horizontal_wood.png"), MATERIAL_WOOD);
  EXPECT_EQ(materialFromImageName("figures_wood_glass.png"), MATERIAL_WOOD);
  // Glass stands first in this name and stone is still the answer: the order in which the words
  // are tried decides, not their position in the name.
  EXPECT_EQ(materialFromImageName("figures_glass_stone.png"), MATERIAL_STONE);
  EXPECT_EQ(materialFromImageName("figures_square_glass.png"), MATERIAL_GLASS);
  EXPECT_EQ(materialFromImageName("figures_box_ground.png"), MATERIAL_GROUND);
  EXPECT_EQ(materialFromImageName("figures_chicken_red.png"), MATERIAL_NONE);
  EXPECT_EQ(materialFromImageName("figures_.png"), MATERIAL_NONE);
}

// One table row: the two inputs, then the expected answers. Rows are filled by position, so moving
// a bool here silently shifts the meaning of the whole table.
struct PredicateCase {
  int type;
  // Not only a material: the weapon row puts WEAPON_METEOR here and the exploded chicken row
  // CHICKEN_RED.
  int material;
  bool enemy, chicken, animated, bonus, ground, joint, explodable, notExplodable, destroyable;
};

class ItemPredicates : public ::testing::TestWithParam<PredicateCase> {};

TEST_P(ItemPredicates, ClassifyByType) {
  const PredicateCase& c = GetParam();
  // The Ptr holds its own reference, so release() only gives up the one that came with create(),
  // and the item lives until the end of the test.
  engine::Ptr<Item> item = Item::create();
  item->release();
  item->type = c.type;
  item->material = c.material;
  EXPECT_EQ(item->isEnemy(), c.enemy);
  EXPECT_EQ(item->isChicken(), c.chicken);
  EXPECT_EQ(item->isAnimated(), c.animated);
  EXPECT_EQ(item->isBonus(), c.bonus);
  EXPECT_EQ(item->isGround(), c.ground);
  EXPECT_EQ(item->isJoint(), c.joint);
  EXPECT_EQ(item->isExplodable(), c.explodable);
  EXPECT_EQ(item->notExplodable(), c.notExplodable);
  EXPECT_EQ(item->isDestroyable(), c.destroyable);
}

// Explodable and notExplodable are separate questions, not opposites: EGG answers no to both and
// ITEM_WEAPON yes to both.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemPredicates,
    ::testing::Values(
        //            type                   material            enemy  chick  anim   bonus  ground joint expl
        //            notEx  destr
        PredicateCase{ITEM_UNKNOWN, MATERIAL_NONE, false, false, false, false, false, false, false, false,
                      false},
        PredicateCase{EGG, MATERIAL_NONE, true, false, false, false, false, false, false, false, true},
        PredicateCase{CHICKEN_BORED, MATERIAL_NONE, true, true, true, false, false, false, false, false,
                      true},
        PredicateCase{CHICKEN_RED, MATERIAL_NONE, true, true, true, false, false, false, false, false, true},
        PredicateCase{BOMB, MATERIAL_NONE, false, false, true, false, false, false, true, false, true},
        PredicateCase{BOX_TNT, MATERIAL_NONE, false, false, false, false, false, false, true, false, true},
        PredicateCase{ITEM_WEAPON, WEAPON_METEOR, false, false, false, false, false, false, true, true, true},
        PredicateCase{ITEM_COIN, MATERIAL_COIN, false, false, false, false, false, false, false, true, false},
        PredicateCase{ITEM_EXPLODED_CHICKEN, CHICKEN_RED, false, false, false, false, false, false, false,
                      true, false},
        // A gem standing in for a collected gift stays a bonus and is not glass.
        PredicateCase{PENTA, MATERIAL_COLLECTED_GIFT, false, false, false, true, false, false, false, false,
                      true},
        PredicateCase{BOX_GIFT, MATERIAL_NONE, false, false, false, true, false, false, false, false, true},
        PredicateCase{SQUARE_GLASS, MATERIAL_GLASS, false, false, false, false, false, false, false, false,
                      true},
        PredicateCase{BOX_HORIZONTAL_WOOD, MATERIAL_WOOD, false, false, false, false, false, false, false,
                      false, false},
        PredicateCase{TRAPEZE_GROUND, MATERIAL_GROUND, false, false, false, false, true, false, false, false,
                      false},
        PredicateCase{STATIC_MOTOR_JOINT, MATERIAL_NONE, false, false, false, false, false, true, false,
                      false, false}),
    [](const ::testing::TestParamInfo<PredicateCase>& info) {
      // A type without a name in the table gives null, hence the fallback. The index goes along
      // because gtest needs distinct names and several rows may fall back to the same word.
      return test_names::readable(itemTypeName(info.param.type) ? itemTypeName(info.param.type) : "unknown",
                                  info.index);
    });

TEST(Item, PictureNamesLongerThanTheRecordHoldsAreRefused) {
  engine::Ptr<Item> item = Item::create();
  item->release();
  // 51 characters are the longest name accepted. The refused call with 52 leaves the earlier name
  // in place, which the last line checks.
  EXPECT_TRUE(item->setImageName(std::string(51, 'a')));
  EXPECT_FALSE(item->setImageName(std::string(52, 'b')));
  EXPECT_EQ(item->imageName(), std::string(51, 'a'));
}

}  // namespace
