/*
 * Checks how level items become Box2D bodies and sprites, and how the level manager later splits,
 * launches or clears them. The tests build a level from XML or add single objects, then compare
 * the body, the sprite and the item behind them. Lengths are level units at 32 to the metre, and a
 * y that grows downwards in the file is negative in the world. Building a split block's pieces and
 * removing dead objects wait for an update, so those checks depend on how many updates have run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/trace.h"
#include "engine/file_utils.h"
#include "engine/notification_center.h"
#include "objects/blocks.h"
#include "rules_fixture.h"

namespace {

using LevelConstruction = RulesTest;

// Looks at the first fixture only and casts it unchecked, so it may be used only on objects whose
// first fixture is a polygon, not on balls.
const b2PolygonShape* polygonOf(const GameObject* go) {
  return static_cast<const b2PolygonShape*>(go->body()->GetFixtureList()->GetShape());
}

TEST_F(LevelConstruction, BlocksGetTheirShapesFromTheItemSize) {
  build("<level/>");
  GameObject* box = add(SQUARE_STONE, 100, 100, 64, 32);
  // 64 units are 2 m, so half the width is 1 m; 32 units of height give 0.5 m.
  EXPECT_FLOAT_EQ(box->halfWidth, 1.0f);
  EXPECT_FLOAT_EQ(box->halfHeight, 0.5f);
  const b2PolygonShape* shape = polygonOf(box);
  ASSERT_EQ(shape->m_count, 4);
  // Corners 0 and 2 are opposite, so their difference is the full size of the shape. It is 1%
  // smaller than the item: 1.98 m for 2 m, and 0.99 m for 1 m.
  EXPECT_NEAR(shape->m_vertices[2].x - shape->m_vertices[0].x, 1.98f, 1e-5);
  EXPECT_NEAR(shape->m_vertices[2].y - shape->m_vertices[0].y, 0.99f, 1e-5);
  EXPECT_FALSE(box->body()->IsBullet());

  GameObject* ball = add(CIRCLE_STONE, 200, 100, 64, 32);
  // The item is 64 by 32, and the radius follows the height: 32 units are 1 m across, so 0.5 m.
  EXPECT_FLOAT_EQ(ball->body()->GetFixtureList()->GetShape()->m_radius, 0.5f);
  EXPECT_TRUE(ball->body()->IsBullet());
  EXPECT_FLOAT_EQ(ball->body()->GetLinearDamping(), 0.0f);
  EXPECT_FLOAT_EQ(box->body()->GetLinearDamping(), 0.05f);

  GameObject* trapeze = add(TRAPEZE_STONE, 300, 100, 64, 32);
  const b2PolygonShape* t = polygonOf(trapeze);
  ASSERT_EQ(t->m_count, 4);
  float bottom = 0, top = 0;
  // Corners below the middle add to bottom, the others to top. With corners at -a and a below and
  // -b and b above, the sums are 2a and 2b, so the check says that b is twice a.
  for (int i = 0; i < 4; ++i) (t->m_vertices[i].y < 0 ? bottom : top) += std::fabs(t->m_vertices[i].x);
  EXPECT_NEAR(bottom * 2, top, 1e-5) << "the narrow side is down";
  EXPECT_EQ(polygonOf(add(PENTA, 400, 100, 29, 29))->m_count, 5);
  EXPECT_EQ(polygonOf(add(SEXTA, 450, 100, 29, 29))->m_count, 6);
  EXPECT_EQ(polygonOf(add(TRIANGLE_STONE, 500, 100, 29, 29))->m_count, 3);
  int fixtures = 0;
  // An egg is put together from several fixtures on one body, so they are counted by walking the
  // body's list.
  for (b2Fixture* f = add(EGG, 550, 100, 26, 34)->body()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
  EXPECT_EQ(fixtures, 3);
}

TEST_F(LevelConstruction, AnglesTurnIntoClockwiseSpriteRotations) {
  build(
      R"(<level><item id="1" type="SQUARE_STONE" x="100" y="100" width="20" height="20" rotation="90" static="true"/>
                  <item id="2" type="EGG" x="200" y="100" width="26" height="34" rotation="90" static="true"/></level>)");
  GameObject* box = withId(1);
  // The file counts degrees clockwise and Box2D radians anticlockwise, so 90 becomes minus half
  // pi.
  EXPECT_NEAR(box->body()->GetAngle(), -M_PI / 2, 1e-4);
  EXPECT_EQ(box->body()->GetType(), b2_staticBody);
  // The sprite takes its rotation from the body here, which turns the angle back into clockwise
  // degrees.
  box->updatePosition();
  EXPECT_NEAR(box->clip()->getRotation(), 90, 1e-3);
  GameObject* egg = withId(2);
  EXPECT_FLOAT_EQ(egg->body()->GetAngle(), 0) << "an egg always stands upright";
  egg->updatePosition();
  EXPECT_NEAR(egg->clip()->getRotation(), 0, 1e-6);
}

TEST_F(LevelConstruction, AnInvisibleBallIsAHiddenSensor) {
  build(
      R"(<level><item id="1" type="CIRCLE" x="100" y="100" width="20" height="20" visible="false"/></level>)");
  EXPECT_TRUE(withId(1)->body()->GetFixtureList()->IsSensor());
  EXPECT_FALSE(withId(1)->clip()->isVisible());
}

// Items 1 to 3 take depths 0, 1 and 2 in file order although item 2 lies in another layer; the
// chicken and the wheel get raised depths of 100 and 200.
TEST_F(LevelConstruction, LayersDepthsAndCollisionGroups) {
  build(R"(<level>
      <item id="1" type="SQUARE_STONE" x="100" y="100" width="20" height="20"/>
      <item id="2" type="BOX_GROUND" x="320" y="400" width="700" height="40" static="true"/>
      <item id="3" type="SQUARE_WOOD" x="150" y="100" width="20" height="20"/>
      <item id="4" type="CHICKEN_RED" x="200" y="100" width="40" height="40"/>
      <item id="5" type="CIRCLE_WHEEL" x="250" y="100" width="40" height="40"/>
      <item id="6" type="CROSS" x="300" y="100" width="40" height="40"/>
    </level>)");
  EXPECT_EQ(withId(1)->clip()->getParent(), items);
  EXPECT_EQ(withId(1)->clip()->getZOrder(), 0);
  EXPECT_EQ(withId(2)->clip()->getParent(), ground);
  EXPECT_EQ(withId(2)->container(), ground);
  EXPECT_EQ(withId(2)->clip()->getZOrder(), 1) << "one depth counter for both layers";
  EXPECT_EQ(withId(3)->clip()->getZOrder(), 2);
  // A chicken's animated sprite stands in its own batch node, which takes the depth.
  EXPECT_EQ(withId(4)->clip()->getParent()->getZOrder(), 100);
  EXPECT_EQ(withId(5)->clip()->getZOrder(), 200);
  EXPECT_EQ(withId(6), nullptr) << "a cross has no class";
  // Items 1, 3, 4, 5 and 6 hang here, the chicken through its batch node. Item 2 is in the ground
  // layer.
  EXPECT_EQ(items->getChildren().size(), 5u) << "but keeps its picture";

  const b2Filter groundFilter = withId(2)->body()->GetFixtureList()->GetFilterData();
  // Box2D lets two fixtures collide when each one's category is in the other's mask. Ground and a
  // plain block do: 0x0001 is in 0x0007, and 0x0004 is in 0xFFFF.
  EXPECT_EQ(groundFilter.categoryBits, 0x0004);
  EXPECT_EQ(groundFilter.maskBits, 0x0007);
  const b2Filter plain = withId(1)->body()->GetFixtureList()->GetFilterData();
  EXPECT_EQ(plain.categoryBits, 0x0001);
  EXPECT_EQ(plain.maskBits, 0xFFFF);
}

TEST_F(LevelConstruction, ReliefIsInvisibleGroundBuiltFirstAndItemsAreTraced) {
  engine::Ptr<Levels> record = Levels::create();
  record->release();
  record->level = 3;
  const std::string relief =
      R"(<relief><item type="BOX_GROUND" x="320" y="450" width="700" height="100"/></relief>)";
  const std::string file =
      R"(<level bg="2"><item id="1" type="EGG" x="300" y="300" width="26" height="34"/></level>)";
  // The relief is parsed after the level on purpose: it must still be built first, as the order of
  // gameObjects shows below.
  LevelParser::parseBuffer(file.data(), file.size(), false, record, "level");
  LevelParser::parseBuffer(relief.data(), relief.size(), true, record, "relief");
  std::vector<trace::Event> built;
  trace::setSink([&](const trace::Event& e) {
    if (e.kind == "built") built.push_back(e);
  });
  pm()->initLevelWithRecord(record);
  pm()->createLevel();
  // The sink holds a reference to the local list, so it has to be taken off before the test
  // returns.
  trace::setSink({});
  ASSERT_EQ(pm()->gameObjects.size(), 2u);
  GameObject* reliefBox = pm()->gameObjects[0];
  EXPECT_EQ(reliefBox->item()->material, MATERIAL_GROUND);
  EXPECT_EQ(reliefBox->clip()->getOpacity(), 0);
  EXPECT_EQ(reliefBox->body()->GetType(), b2_staticBody);
  EXPECT_EQ(pm()->gameObjects[1]->clip()->getOpacity(), 255);
  ASSERT_EQ(built.size(), 2u);
  // Entry 0 is the relief's ground and entry 1 the egg. Field 0 is the item's type, and field 5 is
  // its y after the flip, 300 in the file and -300 here.
  EXPECT_EQ(std::get<std::int64_t>(built[1].fields[0].value), EGG);
  EXPECT_EQ(built[1].fields[2].name, "w");
  EXPECT_DOUBLE_EQ(std::get<double>(built[1].fields[5].value), -300);
  EXPECT_FALSE(pm()->stopped);
}

TEST_F(LevelConstruction, ObjectsOutliveTheRecordTheyCameFrom) {
  build(R"(<level><item id="1" type="EGG" x="300" y="300" width="26" height="34"/></level>)");
  engine::Ptr<GameObject> egg = withId(1);
  pm()->clearLevel();  // the record and the object list go; someone still holds the egg
  EXPECT_EQ(pm()->levels.get(), nullptr);
  EXPECT_EQ(egg->item()->type, EGG);
  EXPECT_TRUE(egg->item()->isEnemy());
  // Clearing the level leaves bodies in the world, so the egg's has to be removed while the egg
  // still exists.
  egg->destroyPhysBody();
}

TEST_F(LevelConstruction, TheWinIsPosted) {
  int wins = 0;
  engine::NotificationCenter::sharedNotificationCenter()->addObserver(
      &wins, [&wins](engine::Ref*) { ++wins; }, "WIN_LEVEL", nullptr);
  pm()->showEndLevelPopup();
  // The observer writes to a local variable, so it must not stay registered once the test ends.
  engine::NotificationCenter::sharedNotificationCenter()->removeObserver(&wins, "WIN_LEVEL");
  EXPECT_EQ(wins, 1);
}

// A hinge stand-in that records being moved onto a piece.
class MovableHinge : public GameObject {
 public:
  static MovableHinge* create() { return new MovableHinge(); }
  // Tells the manager where the hinge sits, which decides the piece it goes to.
  b2Body* pivotBody() const override { return pivot; }
  void updateJointWithGO(GameObject* piece, GameObject* oldGo) override {
    movedTo = piece;
    from = oldGo;
  }
  b2Body* pivot = nullptr;
  GameObject* movedTo = nullptr;
  GameObject* from = nullptr;
};

// The block spans x = 240 to 360 and breaks at 300. The left piece covers 240 to 300 and takes the
// hinge at 250; the right one covers 300 to 360 and takes the hinge at 350.
TEST_F(LevelConstruction, ABrokenBlockBecomesTwoPiecesAtTheNextUpdateAndItsHingesFollow) {
  build(
      R"(<level><item id="1" type="BOX_HORIZONTAL_WOOD" x="300" y="200" width="120" height="20" static="true"/></level>)");
  const engine::Ptr<GameObject> block = withId(1);
  // The picture has 2 pixels per level unit, 240 for a width of 120, so each piece should show 120
  // pixels of it: from 10 to 130 and from 130 to 250.
  block->item()->rect = engine::Rect(10, 20, 240, 40);
  // Hinges near each end of the block.
  engine::Ptr<MovableHinge> left = MovableHinge::create();
  left->release();
  engine::Ptr<MovableHinge> right = MovableHinge::create();
  right->release();
  b2CircleShape pin;
  pin.m_radius = 0.1f;
  for (auto [hinge, x] : {std::pair{left.get(), 250.0f}, std::pair{right.get(), 350.0f}}) {
    b2BodyDef def;
    def.position.Set(x / 32, -200 / 32.0f);
    hinge->pivot = world()->CreateBody(&def);
    hinge->pivot->CreateFixture(&pin, 1);
    block->joints().push_back(engine::Ptr<GameObject>(hinge));
  }
  // The broken block is named first, then its two halves; nothing is built until update() runs.
  // The pieces' positions are in world terms, with y already negative.
  pm()->setDestroyedGo(block);
  pm()->setItem1WithWidth(60, 20, 270, -200, 0, BOX_HORIZONTAL_WOOD);
  pm()->setItem2WithWidth(60, 20, 330, -200, 0, BOX_HORIZONTAL_WOOD);
  EXPECT_TRUE(block->isAlive) << "the block stays until its pieces are built";
  pm()->update(0);
  EXPECT_FALSE(block->isAlive);
  std::vector<GameObject*> pieces;
  // The dead block is still listed after the first update and has to be passed over; the second
  // update removes it.
  for (GameObject* go : pm()->gameObjects) {
    if (go != block) pieces.push_back(go);
  }
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0]->item()->material, MATERIAL_WOOD);
  // The pieces can move even though the block they came from was static.
  EXPECT_EQ(pieces[0]->body()->GetType(), b2_dynamicBody);
  EXPECT_EQ(pieces[0]->item()->rect, engine::Rect(10, 20, 120, 40));
  EXPECT_EQ(pieces[1]->item()->rect, engine::Rect(130, 20, 120, 40));
  EXPECT_EQ(left->movedTo, pieces[0]);
  EXPECT_EQ(right->movedTo, pieces[1]);
  EXPECT_EQ(left->from, block.get());
  pm()->update(0);
  EXPECT_FALSE(inLevel(block));
}

TEST_F(LevelConstruction, AWeaponIsLaunchedWithItsKindsPicture) {
  build("<level/>");
  // New weapons go to the end of the record's items, so the meteor lands at this index and the
  // nuke one after it.
  const size_t before = pm()->levels->items.size();
  pm()->createWeapon(WEAPON_METEOR, {100, -50});
  pm()->createWeapon(WEAPON_NUKEBOMB, {200, -50});
  ASSERT_EQ(pm()->levels->items.size(), before + 2);
  const Item* meteor = pm()->levels->items[before];
  EXPECT_EQ(meteor->type, ITEM_WEAPON);
  EXPECT_EQ(meteor->material, WEAPON_METEOR);
  EXPECT_EQ(meteor->imageName(), "weapon-meteor.png");
  EXPECT_FLOAT_EQ(meteor->rotation, 45);
  EXPECT_FLOAT_EQ(meteor->width, 82);
  const Item* nuke = pm()->levels->items[before + 1];
  EXPECT_EQ(nuke->imageName(), "weapon-nukebomb.png");
  EXPECT_FLOAT_EQ(nuke->rotation, -45);
  EXPECT_FLOAT_EQ(nuke->width, 116);
}

}  // namespace

namespace {

TEST_F(LevelConstruction, ClearingALevelLeavesNoBodyPointingAtAReleasedObject) {
  build(R"(<level><item id="1" type="EGG" x="300" y="300" width="26" height="34"/>
                  <item id="2" type="SQUARE_STONE" x="200" y="300" width="20" height="20"/></level>)");
  const int bodies = world()->GetBodyCount();
  pm()->clearLevel();
  EXPECT_EQ(world()->GetBodyCount(), bodies) << "bodies are left to the world";
  // With the link back to its object cleared, a body that outlives the level can still be met
  // safely by code that walks the world.
  for (b2Body* b = world()->GetBodyList(); b; b = b->GetNext()) EXPECT_EQ(GameObject::fromBody(b), nullptr);
  // With no objects left to find, no enemy stands in the way of a win.
  EXPECT_TRUE(system()->checkWin());
  system()->stabilizing();  // world queries after the clear reach no freed object
}

}  // namespace

namespace {

TEST_F(LevelConstruction, LevelOneIsBuiltFromItsFilesThroughTheLevelOrder) {
  // The folder has to be on the search path before initLevel(), which reads the level's files by
  // name.
  engine::FileUtils::sharedFileUtils()->addSearchPath(VANTORRA_FIXTURES "/levels");
  pm()->initLevel(1);
  ASSERT_TRUE(pm()->levels);
  EXPECT_EQ(pm()->levels->level, 1);
  pm()->createLevel();
  // relief3.xml's ground, then the three items of level1.xml, then its hinge.
  ASSERT_EQ(pm()->gameObjects.size(), 5u);
  // Index 0 is the relief's ground, so the file's own items start at 1 and index 2 is the second
  // of them.
  EXPECT_EQ(pm()->gameObjects[0]->item()->material, MATERIAL_GROUND);
  EXPECT_EQ(pm()->gameObjects[2]->item()->type, CHICKEN_YELLOW);
  EXPECT_FALSE(pm()->stopped);
  frames(30);
  EXPECT_FALSE(pm()->isCheckingWin()) << "the chicken is still there";
}

}  // namespace
