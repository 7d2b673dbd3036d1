/*
 * Tests how points are given out and shown. An item's material and type decide what it is worth,
 * and the shared score manager adds that once per destroyed object, using the object's
 * scorePending flag to remember what is still owed. The score text is built from a format string
 * that is treated as plain data, with one number put in.
 */
#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace {

using ScoreKeeping = RulesTest;

TEST_F(ScoreKeeping, PointsByMaterialThenKind) {
  struct Case {
    int type;
    int material;
    int points;
  };
  // Material is looked at before type: the collected gift earns 100 by its material, while the
  // egg, the blue chicken and SEXTA have none and earn 1000 by type.
  for (const Case& c : {Case{PENTA, MATERIAL_COLLECTED_GIFT, 100}, Case{SQUARE_GLASS, MATERIAL_GLASS, 500},
                        Case{EGG, MATERIAL_NONE, 1000}, Case{CHICKEN_BLUE, MATERIAL_NONE, 1000},
                        Case{SEXTA, MATERIAL_NONE, 1000}, Case{BOX_GIFT, MATERIAL_NONE, 0},
                        Case{SQUARE_STONE, MATERIAL_STONE, 0}, Case{BOX_HORIZONTAL_WOOD, MATERIAL_WOOD, 0},
                        Case{BOMB, MATERIAL_NONE, 0}, Case{ITEM_COIN, MATERIAL_COIN, 0},
                        Case{ITEM_EXPLODED_CHICKEN, CHICKEN_RED, 0}}) {
    engine::Ptr<Item> item = Item::create();
    item->release();
    item->type = c.type;
    item->material = c.material;
    EXPECT_EQ(ScoreManager::pointsFor(item), c.points) << c.type;
  }
}

TEST_F(ScoreKeeping, AnObjectScoresOnceAndOnlyWhenDestroyed) {
  ScoreManager* score = ScoreManager::sharedScoreManager();
  GameObject* glass = add(SQUARE_GLASS, 100, 300, 30, 30);
  // A call on a living object must leave the flag set, or its later destruction would earn
  // nothing.
  score->handleScore(glass);
  EXPECT_EQ(score->getScore(), 0) << "still alive";
  EXPECT_TRUE(glass->scorePending);
  glass->isAlive = false;
  score->handleScore(glass);
  // The first call after the death pays 500 and clears the flag, so this repeat must not bring the
  // total to 1000.
  score->handleScore(glass);
  EXPECT_EQ(score->getScore(), 500);
  EXPECT_FALSE(glass->scorePending);
  GameObject* stone = add(SQUARE_STONE, 200, 300, 30, 30);
  stone->isAlive = false;
  score->handleScore(stone);
  EXPECT_EQ(score->getScore(), 500);
  EXPECT_TRUE(stone->scorePending) << "worth nothing, so nothing is counted";
  score->setScore(0);
  EXPECT_EQ(score->getScore(), 0);
}

TEST_F(ScoreKeeping, TheScoreLineFillsOnlyItsOneNumber) {
  EXPECT_EQ(ScoreManager::scoreText("Score: %d", 1500), "Score: 1500");
  // Both %d and %i take the number, and a doubled percent sign becomes a single one.
  EXPECT_EQ(ScoreManager::scoreText("%i pts (100%%)", 7), "7 pts (100%)");
  // Only the first integer placeholder is filled. The others stay as text, because handing them to
  // printf would read arguments that were never passed.
  EXPECT_EQ(ScoreManager::scoreText("%s %d %d %n", 3), "%s 3 %d %n")
      << "a broken table text cannot crash the game";
  EXPECT_EQ(ScoreManager::scoreText("SCORE", 3), "SCORE");
  // The width is a minimum: 12 is padded with zeros to four digits, while 123456 keeps all six.
  EXPECT_EQ(ScoreManager::scoreText("%04d", 12), "0012");
  EXPECT_EQ(ScoreManager::scoreText("%04d", 123456), "123456");
  EXPECT_EQ(ScoreManager::scoreText("%999999d|%5.2f", 1), "%999999d|%5.2f") << "absurd widths stay text";
  // A null format gives an empty string.
  EXPECT_EQ(ScoreManager::scoreText(nullptr, 3), "");
}

}  // namespace
