/*
 * Checks what happens to objects that are struck, blown up or nuked, at two levels. Some tests
 * call handleObject directly with chosen speeds, impulse and height, which isolates one rule;
 * others build a level from XML, move bodies with launch() and step frames until Box2D itself
 * produces the hit. Collision tests that expect a death first let the quiet frames pass, because
 * earlier contacts don't count. Results are read from isAlive, the score, the pending items and
 * the sounds and effects recorded by the fixture's hooks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../param_name.h"
#include "objects/chicken_red.h"
#include "rules_fixture.h"

namespace {

// Ground across the level, its top at level y = -380.
constexpr const char* kGround =
    R"(<item id="100" type="BOX_GROUND" x="320" y="400" width="760" height="40" static="true"/>)";

// The ground has id 100 so that it stays clear of the small ids the tests give their own items.
std::string level(const std::string& items) { return std::string("<level>") + kGround + items + "</level>"; }

class ContactRules : public RulesTest {
 protected:
  // Lets the quiet frames of a new level pass, so that contacts count.
  void pastQuietFrames() { frames(ContactManager::kQuietFrames); }

  // Puts `go` at (x, y) in level units, moving at v m/s, awake.
  static void launch(GameObject* go, float x, float y, b2Vec2 v) {
    // Level units become metres at 32 to one. y is the world's, so heights above the ground's top
    // are greater than -380: -250 is 130 units above it. The angle goes back to 0, whatever tilt
    // the body had picked up.
    go->body()->SetTransform(b2Vec2(x / 32, y / 32), 0);
    // SetLinearVelocity wakes a body only for a non-zero velocity, so an object dropped from rest
    // with v = (0, 0) could otherwise stay asleep in mid-air.
    go->body()->SetAwake(true);
    go->body()->SetLinearVelocity(v);
  }
};

// --- the rule book, case by case -------------------------------------------------------------

struct HitCase {
  // Serves twice: as the text of a failed check and, made readable, as the name of the generated
  // test, so it has to be unique among the cases.
  const char* name;
  int type;
  float ownSpeed;    // the object's contactSpeed
  float otherSpeed;  // the other object's
  float impulse;
  // Positive means the other sprite is higher, since sprite y grows upwards.
  float otherY;  // the other sprite's y against the object's (0 = same height)
  float ownVy;   // the object's vertical speed
  bool dies;
};

class RuleBook : public ContactRules, public ::testing::WithParamInterface<HitCase> {};

// Feeds one row to handleObject with no physics step in between, so the result depends on the
// row's numbers alone.
TEST_P(RuleBook, DecidesWhoDies) {
  const HitCase& c = GetParam();
  GameObject* go = add(c.type, 300, 360, 40, 40);
  go->contactSpeed = c.ownSpeed;
  go->body()->SetLinearVelocity(b2Vec2(0, c.ownVy));
  // The rule takes the other sprite's absolute y, so the row's offset is added to where this
  // object really stands.
  const float y = go->clip()->getPosition().y;
  ContactManager::sharedContactManager()->handleObject(go, c.otherSpeed, c.impulse, y + c.otherY, false);
  EXPECT_EQ(go->isAlive, !c.dies) << c.name;
}

// Several rows sit just either side of a limit. A red chicken moving at 1.2 needs a blow faster
// than 3 x 1.2 = 3.6, so 3.7 kills and 3.5 doesn't. An impulse of exactly 1 breaks glass and kills
// a yellow chicken, while an egg survives exactly 2 and dies at 2.01. The two falling blue
// chickens differ only in contact speed, 0.2 against 0.1. The lambda is needed because GoogleTest
// accepts only letters, digits and underscores in a parameter's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleBook,
    ::testing::Values(
        HitCase{"yellow, impulse 0.9", CHICKEN_YELLOW, 0, 5, 0.9f, 10, 0, false},
        HitCase{"yellow, impulse 1.0", CHICKEN_YELLOW, 0, 0, 1.0f, 0, 0, true},
        HitCase{"red, resting, struck from above", CHICKEN_RED, 0, 3, 5, 20, 0, true},
        HitCase{"red, resting, struck from the side below its centre", CHICKEN_RED, 0, 3, 5, -5, 0, false},
        HitCase{"red, struck from above by something slow", CHICKEN_RED, 0, 1, 5, 20, 0, false},
        HitCase{"red, moving, struck from above 3x as fast", CHICKEN_RED, 1.2f, 3.7f, 5, 20, 0, true},
        HitCase{"red, moving, struck from above not 3x as fast", CHICKEN_RED, 1.2f, 3.5f, 5, 20, 0, false},
        HitCase{"blue, standing, hit hard", CHICKEN_BLUE, 0, 10, 20, 20, 0, false},
        HitCase{"blue, moving fast itself", CHICKEN_BLUE, 1.5f, 0, 1, 0, 0, true},
        HitCase{"blue, falling", CHICKEN_BLUE, 0.2f, 0, 1, 0, -1.5f, true},
        HitCase{"blue, falling but barely moving at contact", CHICKEN_BLUE, 0.1f, 0, 1, 0, -1.5f, false},
        HitCase{"egg, impulse 2", EGG, 0, 0, 2.0f, 0, 0, false},
        HitCase{"egg, impulse above 2", EGG, 0, 0, 2.01f, 0, 0, true},
        HitCase{"stone, any impulse", SQUARE_STONE, 5, 5, 50, 0, 0, false},
        HitCase{"glass, impulse 1", SQUARE_GLASS, 0, 0, 1, 0, 0, true},
        HitCase{"glass, impulse 0.99", SQUARE_GLASS, 0, 0, 0.99f, 0, 0, false},
        HitCase{"pentagon, impulse 1", PENTA, 0, 0, 1, 0, 0, true}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return test_names::readable(info.param.name); });

// The last argument of handleObject picks the kind of death: false gives a puff of feathers, true
// an explosion that leaves remains.
TEST_F(ContactRules, ChickensDieWithFeathersFromHitsAndExplodeWhenForced) {
  GameObject* red = add(CHICKEN_RED, 300, 360, 40, 40);
  GameObject* yellow = add(CHICKEN_YELLOW, 400, 360, 40, 40);
  ContactManager* rules = ContactManager::sharedContactManager();
  rules->handleObject(yellow, 0, 1, 0, false);
  EXPECT_TRUE(hooks.played("gelb puff of feathers"));
  EXPECT_TRUE(hooks.played("chicken_die"));
  // Has to be checked before the forced hit below, which does queue an item.
  EXPECT_TRUE(pm()->pendingItems.empty()) << "feathers leave no remains";

  // The other speed is 0, too slow for the from-above rule, so it is the forced flag that kills
  // here.
  rules->handleObject(red, 0, 10, 0, true);
  EXPECT_FALSE(red->isAlive);
  EXPECT_TRUE(hooks.played("rot explode 3.mp3"));
  // The remains wait as an item whose material holds the type of the chicken that died and whose
  // width is the chicken's own.
  ASSERT_EQ(pm()->pendingItems.size(), 1u);
  EXPECT_EQ(pm()->pendingItems[0]->type, ITEM_EXPLODED_CHICKEN);
  EXPECT_EQ(pm()->pendingItems[0]->material, CHICKEN_RED);
  EXPECT_FLOAT_EQ(pm()->pendingItems[0]->width, 40);
}

TEST_F(ContactRules, WeakContactsOnlySetOffWeapons) {
  GameObject* egg = add(EGG, 300, 360, 26, 34);
  // The speed of 50, the height of 1000 and the forced flag would all favour a kill; the impulse
  // of 0.5 alone stops it.
  ContactManager::sharedContactManager()->handleObject(egg, 50, 0.5f, 1000, true);
  EXPECT_TRUE(egg->isAlive) << "below an impulse of 1 even a forced hit does nothing";
  EXPECT_TRUE(hooks.sounds.empty());
}

// --- real collisions ----------------------------------------------------------------------------

TEST_F(ContactRules, AStoneLandingOnAYellowChickenKillsIt) {
  // The stone waits 200 units to the side, so the two don't touch while the quiet frames run out.
  build(level(R"(<item id="1" type="CHICKEN_YELLOW" x="300" y="360" width="40" height="40"/>
                 <item id="2" type="SQUARE_STONE" x="100" y="360" width="40" height="40"/>)"));
  pastQuietFrames();
  // Holds a reference, because the chicken leaves the level when it dies and the condition below
  // still has to ask about it.
  const engine::Ptr<GameObject> chicken = withId(1);
  // The stone's underside starts at -270 and the chicken's top is at -340, so it falls 70 units,
  // about 2.2 m, before it strikes.
  launch(withId(2), 300, -250, b2Vec2(0, -6));
  EXPECT_GT(runUntil([&] { return !inLevel(chicken); }, 60), 0);
  EXPECT_EQ(ScoreManager::sharedScoreManager()->getScore(), 1000);
}

TEST_F(ContactRules, WoodLandingOnWoodRunsNoRule) {
  build(level(R"(<item id="1" type="BOX_HORIZONTAL_WOOD" x="300" y="370" width="100" height="20"/>
                 <item id="2" type="SQUARE_WOOD" x="100" y="360" width="40" height="40"/>)"));
  pastQuietFrames();
  launch(withId(2), 300, -250, b2Vec2(0, -6));
  frames(40);
  // Survival alone would not show that the rule was skipped. A contact speed still at 0 after a
  // landing at 6 m/s or more does.
  EXPECT_FLOAT_EQ(withId(1)->contactSpeed, 0) << "neither can be destroyed: not even measured";
  EXPECT_FLOAT_EQ(withId(2)->contactSpeed, 0);
  EXPECT_TRUE(hooks.sounds.empty());
}

TEST_F(ContactRules, ContactsOfTheFirstTenFramesAreIgnored) {
  build(level(R"(<item id="1" type="CHICKEN_YELLOW" x="300" y="360" width="40" height="40"/>
                 <item id="2" type="SQUARE_STONE" x="100" y="360" width="40" height="40"/>)"));
  // The quiet frames are deliberately not waited for. The stone's underside at -320 - 20 = -340 is
  // level with the chicken's top, so they meet at once, and 8 frames end before the tenth.
  launch(withId(2), 300, -320, b2Vec2(0, -8));
  frames(8);
  EXPECT_TRUE(withId(1)->isAlive);
}

TEST_F(ContactRules, ARedChickenSurvivesASideHitAndDiesFromAbove) {
  // Stone 2 is only 20 high, so on the same ground its centre lies at -370, 10 units below the
  // chicken's at -360. That makes its blow a side hit.
  build(level(R"(<item id="1" type="CHICKEN_RED" x="300" y="360" width="40" height="40"/>
                 <item id="2" type="SQUARE_STONE" x="100" y="370" width="20" height="20"/>
                 <item id="3" type="SQUARE_STONE" x="500" y="360" width="40" height="40"/>)"));
  pastQuietFrames();
  const engine::Ptr<GameObject> chicken = withId(1);
  // Its right edge starts at 260 and the chicken's left edge is at 280, so at 4 m/s it has 20
  // units to cross.
  launch(withId(2), 250, -370, b2Vec2(4, 0));
  frames(30);
  EXPECT_TRUE(chicken->isAlive) << "struck from the side by a block whose centre is lower";
  // Aims at where the chicken is now, since the side hit may have shoved it away from x = 300.
  launch(withId(3), chicken->clip()->getPosition().x, -250, b2Vec2(0, -6));
  EXPECT_GT(runUntil([&] { return !chicken->isAlive; }, 60), 0);
}

TEST_F(ContactRules, ABlueChickenSurvivesBeingHitStandingAndDiesWhenItLandsFromAFall) {
  build(level(R"(<item id="1" type="CHICKEN_BLUE" x="300" y="360" width="40" height="40"/>
                 <item id="2" type="SQUARE_STONE" x="100" y="360" width="40" height="40"/>)"));
  pastQuietFrames();
  const engine::Ptr<GameObject> chicken = withId(1);
  // The same kind of drop that kills the yellow chicken above; the blue one has to be falling
  // itself to die.
  launch(withId(2), chicken->clip()->getPosition().x, -250, b2Vec2(0, -6));
  frames(40);
  EXPECT_TRUE(chicken->isAlive) << "a standing blue chicken only gets a knock";
  launch(chicken, 500, -200, b2Vec2(0, 0));  // off a ledge: about 4.5 m down
  EXPECT_GT(runUntil([&] { return !chicken->isAlive; }, 90), 0);
  EXPECT_TRUE(hooks.played("blau puff of feathers"));
}

// Strikes the box three times, twice before a frame has passed and once after the coins are out,
// so that the box must remember it was opened across frames.
TEST_F(ContactRules, AGiftOpensOnceAndShowersCoinsOnce) {
  build(level(R"(<item id="1" type="BOX_GIFT" x="300" y="360" width="40" height="40"/>)"));
  GameObject* gift = withId(1);
  ContactManager* rules = ContactManager::sharedContactManager();
  rules->handleObject(gift, 5, 5, 0, false);
  // The hit only notes where the coins will fall, 10 units below the box's centre. The coins
  // themselves exist after the next frame.
  const engine::Vec2 drop = pm()->coinDropPoint;
  EXPECT_FLOAT_EQ(drop.x, gift->clip()->getPosition().x);
  EXPECT_FLOAT_EQ(drop.y, gift->clip()->getPosition().y - 10);
  rules->handleObject(gift, 5, 5, 0, false);
  EXPECT_EQ(hooks.count(hooks.sounds, "OpenTreasure.mp3"), 1);
  EXPECT_TRUE(gift->isAlive) << "the opened box stays in the level";
  frame();
  const size_t coins = objectsOfType(ITEM_COIN).size();
  EXPECT_GE(coins, 3u);
  EXPECT_LE(coins, 5u);
  // The coin total was taken after the first shower, so an equal count now means that no second
  // shower came.
  rules->handleObject(gift, 5, 5, 0, false);
  frame();
  EXPECT_EQ(objectsOfType(ITEM_COIN).size(), coins);
  EXPECT_EQ(ScoreManager::sharedScoreManager()->getScore(), 0) << "a gift scores nothing itself";
}

TEST_F(ContactRules, ACollectedGiftBecomesAGemWorthAHundred) {
  // The marks must be in the store before the levels are built, because building is when a
  // collected gift is swapped for a gem.
  store.setInt("level10gift", 1);
  store.setInt("level11gift", 1);
  for (int n : {10, 11}) {
    // The file asks for a gift 40 units wide, yet the item ends up as a gem of 29: a penta in
    // level 10 and a sexta in level 11.
    build(level(R"(<item id="1" type="BOX_GIFT" x="300" y="360" width="40" height="40"/>)"), n);
    GameObject* gem = withId(1);
    EXPECT_EQ(gem->item()->type, n == 10 ? PENTA : SEXTA);
    EXPECT_EQ(gem->item()->material, MATERIAL_COLLECTED_GIFT);
    EXPECT_FLOAT_EQ(gem->item()->width, 29);
    EXPECT_EQ(gem->item()->imageName(), n == 10 ? "figures_penta.png" : "figures_sexta.png");
    // Score carries over from one pass of the loop to the next, so it is cleared to measure this
    // gem's 100 alone.
    ScoreManager::sharedScoreManager()->setScore(0);
    ContactManager::sharedContactManager()->handleObject(gem, 0, 1, 0, false);
    EXPECT_FALSE(gem->isAlive);
    EXPECT_EQ(ScoreManager::sharedScoreManager()->getScore(), 100);
  }
  EXPECT_EQ(hooks.effects, (std::vector<std::string>{"sexta", "penta"}))
      << "each gem shows the other's shards";
}

// --- explosions -----------------------------------------------------------------------------------

TEST_F(ContactRules, TntChainsWithinTwoMetresPushesStoneAndLeavesStaticPiecesAlone) {
  // Gaps count from edge to edge, and 2 m is 64 units. Box 2 is 340 - 300 - 36 = 4 units from box
  // 1, the movable stone 52, the static stone 12 and the chicken 9. Box 4 is 264 units from box 1
  // and 224 from box 2, so the chain can't reach it either.
  build(level(R"(<item id="1" type="BOX_TNT" x="300" y="362" width="36" height="36"/>
                 <item id="2" type="BOX_TNT" x="340" y="362" width="36" height="36"/>
                 <item id="3" type="SQUARE_STONE" x="390" y="360" width="40" height="40"/>
                 <item id="4" type="BOX_TNT" x="600" y="362" width="36" height="36"/>
                 <item id="5" type="SQUARE_STONE" x="250" y="350" width="40" height="40" static="true"/>
                 <item id="6" type="CHICKEN_RED" x="300" y="315" width="40" height="40"/>)"));
  GameObject* ground = withId(100);
  GameObject* stone = withId(3);
  GameObject* fixed = withId(5);
  // Only box 1 is set off by hand; the second bang, effect and explosion counted below come from
  // box 2.
  ContactManager::sharedContactManager()->createExplosion(withId(1));
  EXPECT_FALSE(withId(1)->isAlive);
  EXPECT_FALSE(withId(2)->isAlive) << "a TNT box within 2 m goes off too";
  EXPECT_TRUE(withId(4)->isAlive) << "9 m away";
  EXPECT_TRUE(stone->isAlive);
  EXPECT_GT(stone->body()->GetLinearVelocity().x, 0.5f) << "pushed away from the blasts";
  EXPECT_TRUE(fixed->isAlive);
  EXPECT_EQ(fixed->body()->GetLinearVelocity(), b2Vec2(0, 0));
  EXPECT_TRUE(ground->isAlive);
  EXPECT_FALSE(withId(6)->isAlive) << "every chicken in reach dies, red ones too";
  EXPECT_EQ(hooks.count(hooks.sounds, "tnt_explosion.mp3"), 2);
  EXPECT_EQ(hooks.count(hooks.effects, "bomb"), 2);
  EXPECT_EQ(hooks.explosions, 2);
  // The red chicken accounts for the whole score; the two boxes add nothing.
  EXPECT_EQ(ScoreManager::sharedScoreManager()->getScore(), 1000);
}

// No frame is run after the level is built, so neither gravity nor contacts blur the speeds, and
// stones that overlap the box are not pushed apart.
TEST_F(ContactRules, TheExplosionPushGrowsWithDistanceAndSparesTheCentre) {
  build(level(R"(<item id="1" type="BOX_TNT" x="300" y="362" width="36" height="36"/>
                 <item id="2" type="SQUARE_STONE" x="300" y="362" width="20" height="20"/>
                 <item id="3" type="SQUARE_STONE" x="340" y="362" width="20" height="20"/>
                 <item id="4" type="SQUARE_STONE" x="360" y="362" width="20" height="20"/>)"));
  b2Body* tnt = withId(1)->body();
  b2Body* centre = withId(2)->body();
  b2Body* near = withId(3)->body();
  b2Body* far = withId(4)->body();
  // Puts the stone exactly on the box's position, so that its offset, and with it the push, is
  // zero.
  centre->SetTransform(tnt->GetPosition(), 0);
  for (b2Body* b : {centre, near, far}) b->SetLinearVelocity(b2Vec2(0, 0));
  // The far stone is 60 units, 1.875 m, from the box, which gives an impulse of 6 x 1.875 = 11.25.
  // The near one at 1.25 m gets 7.5, and both have the same size and so the same mass.
  const b2Vec2 offset = far->GetWorldCenter() - tnt->GetWorldCenter();
  ContactManager::sharedContactManager()->createExplosion(withId(1));
  EXPECT_NEAR(centre->GetLinearVelocity().Length(), 0.0f, 1e-5) << "no push at the centre";
  EXPECT_GT(far->GetLinearVelocity().x, near->GetLinearVelocity().x);
  // impulse = 6 x offset, so the speed gained is 6 x offset / mass.
  EXPECT_NEAR(far->GetLinearVelocity().x, 6 * offset.x / far->GetMass(), 1e-4);
}

TEST_F(ContactRules, TheNukeDestroysEveryEnemyGemAndGlassButNotExplosives) {
  build(level(R"(<item id="1" type="CHICKEN_BLUE" x="100" y="360" width="40" height="40"/>
                 <item id="2" type="EGG" x="200" y="363" width="26" height="34"/>
                 <item id="3" type="SQUARE_GLASS" x="300" y="365" width="30" height="30"/>
                 <item id="4" type="SEXTA" x="400" y="365" width="29" height="29"/>
                 <item id="5" type="BOX_TNT" x="500" y="362" width="36" height="36"/>
                 <item id="6" type="SQUARE_STONE" x="600" y="360" width="40" height="40"/>)"));
  pm()->explodeAll();
  // Destroyed objects can still be found by id here because no update has removed them yet.
  for (int id : {1, 2, 3, 4}) EXPECT_FALSE(withId(id)->isAlive) << id;
  EXPECT_TRUE(withId(5)->isAlive);
  EXPECT_TRUE(withId(6)->isAlive);
  EXPECT_EQ(ScoreManager::sharedScoreManager()->getScore(), 1000 + 1000 + 500 + 1000);
  const int breaks = hooks.count(hooks.sounds, "glass_breaking.mp3");
  // The dead pieces are still in the level for this second blast, so it would break them again if
  // it ignored isAlive.
  pm()->explodeAll();
  EXPECT_EQ(hooks.count(hooks.sounds, "glass_breaking.mp3"), breaks) << "broken pieces do not break again";
}

// A red chicken that counts its mourning.
class CountingChicken : public ChickenRed {
 public:
  // The new object comes with a reference of its own, which the caller gives up with release()
  // once a Ptr holds it.
  static CountingChicken* create() { return new CountingChicken(); }
  void showComradeAnimation() override { ++mourned; }
  int mourned = 0;
};

TEST_F(ContactRules, OnlyTheFirstRestingLiveChickenMourns) {
  build("<level/>");
  std::vector<engine::Ptr<CountingChicken>> chickens;
  for (int i = 0; i < 4; ++i) {
    engine::Ptr<Item> item = Item::create();
    item->release();
    item->type = CHICKEN_RED;
    item->width = item->height = 40;
    engine::Ptr<CountingChicken> chicken = CountingChicken::create();
    chicken->release();
    // Built by hand rather than with add(), because the class has to be CountingChicken and not
    // the one the item type stands for. The chickens stand 100 units apart, so they don't touch.
    chicken->createGameObjectWithWorld(world(), 32, 100.0f * (i + 1), -300, item, nullptr, items);
    chickens.push_back(chicken);
  }
  // Box2D lists bodies newest first: chickens[3] comes first in the world's order.
  chickens[3]->isAlive = false;
  // Even 0.25 m/s counts as moving, so the search has to pass over this chicken and go on to
  // chickens[1].
  chickens[2]->body()->SetLinearVelocity(b2Vec2(0, 0.25f));
  pm()->checkComradesDie();
  EXPECT_EQ(chickens[3]->mourned, 0) << "dead";
  EXPECT_EQ(chickens[2]->mourned, 0) << "moving";
  EXPECT_EQ(chickens[1]->mourned, 1);
  EXPECT_EQ(chickens[0]->mourned, 0) << "only one mourns";
  // The bodies go while the Ptrs still hold the chickens, so none is left in the world pointing at
  // a freed object.
  for (auto& c : chickens) c->destroyPhysBody();
}

}  // namespace
