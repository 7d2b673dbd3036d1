/*
 * Tests how the physics system advances and questions the level's world: fixed steps fed from an
 * accumulator, the checks for winning and for movement, settling, and deletion of the world.
 * Objects are placed through the RulesTest fixture, and tests then set velocities or flags
 * directly to reach a state without playing up to it. The system is one shared instance whose
 * accumulator carries over between tests, so exact step counts need it emptied first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rules_fixture.h"

namespace {

using PhysicsSystemTest = RulesTest;

// A ball has no damping, so each step adds exactly g / 60 to its falling speed: its speed counts
// the steps an update ran.
TEST_F(PhysicsSystemTest, FixedStepRunsWholeStepsDropsTheExcessAndKeepsTheRest) {
  GameObject* ball = add(CIRCLE_STONE, 100, 100, 32, 32);
  ASSERT_NE(ball, nullptr);
  PhysicsSystem* ps = system();
  b2Body* body = ball->body();
  // Box2D does not apply gravity to a sleeping body, so the ball would count no steps at all.
  body->SetAwake(true);
  // The y axis points up, so falling makes the velocity more negative and v0 minus the new value
  // is positive. Five steps take off 5 x 17 / 60 = 1.4167, which divides back to 5; rounding
  // absorbs float error.
  auto steps = [&](float dt) {
    const float v0 = body->GetLinearVelocity().y;
    ps->update(dt);
    return static_cast<int>(std::lround((v0 - body->GetLinearVelocity().y) / (17.0f / 60.0f)));
  };
  // Use up whatever remainder an earlier world left: the accumulator lives for the process.
  steps(PhysicsSystem::kStep - ps->accumulator());
  // Two halves make one whole step, so the accumulator has to come back close to zero.
  steps(PhysicsSystem::kStep * 0.5f);
  steps(PhysicsSystem::kStep * 0.5f);
  ASSERT_LT(ps->accumulator(), 1e-5f);
  ps->update(0);

  const float rest = ps->accumulator();
  // This brings the accumulator to 0.01, short of a step of 1/60 = 0.01667. The next 0.01 makes
  // 0.02, which runs one step and leaves about 0.0033.
  EXPECT_EQ(steps(0.01f - rest), 0);
  EXPECT_EQ(steps(0.01f), 1);
  EXPECT_NEAR(ps->accumulator(), 0.02f - PhysicsSystem::kStep, 1e-5);

  // Half a second is worth 30 steps. Running them all would make a slow frame slower still, so the
  // surplus is thrown away and not carried over.
  EXPECT_EQ(steps(0.5f), 5) << "at most five steps a frame";
  EXPECT_GE(ps->accumulator(), 0.0f);
  EXPECT_LT(ps->accumulator(), PhysicsSystem::kStep) << "the time beyond five steps is dropped";

  // Negative and non-finite times must not reach the accumulator, where a NaN would spoil every
  // later sum.
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(steps(bad), 0) << bad;
  }
  // This value is finite, so it counts as a very long frame. Subtracting steps from 1e30 changes
  // nothing in a float, so the leftover has to be cut down in another way.
  EXPECT_EQ(steps(1e30f), 5);
  EXPECT_GE(ps->accumulator(), 0.0f);
  EXPECT_LT(ps->accumulator(), PhysicsSystem::kStep);
}

TEST_F(PhysicsSystemTest, UpdateClearsForcesOnceAFrameEvenWithoutAStep) {
  GameObject* ball = add(CIRCLE_STONE, 100, 100, 32, 32);
  b2Body* body = ball->body();
  body->SetAwake(true);
  body->ApplyForceToCenter(b2Vec2(50, 0), true);
  system()->update(0);  // no step: the force is dropped all the same
  // The extra 1e-4 makes sure rounding cannot hold the step back. A force that had survived
  // update(0) would now show up as sideways speed.
  system()->update(PhysicsSystem::kStep + 1e-4f);
  EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 0.0f);
  EXPECT_LT(body->GetLinearVelocity().y, 0.0f) << "but a step did run";
}

TEST_F(PhysicsSystemTest, CheckWinLooksForEnemiesAndCoins) {
  build("<level/>");
  EXPECT_TRUE(system()->checkWin()) << "an empty world";
  add(BOX_HORIZONTAL_STONE, 100, 300, 100, 20);
  add(SQUARE_GLASS, 200, 300, 30, 30);
  EXPECT_TRUE(system()->checkWin()) << "blocks only";
  GameObject* egg = add(EGG, 300, 300, 26, 34);
  EXPECT_FALSE(system()->checkWin());
  egg->isAlive = false;
  EXPECT_FALSE(system()->checkWin()) << "a dead egg counts until its body is removed";
  egg->destroyPhysBody();
  EXPECT_TRUE(system()->checkWin());
  add(ITEM_COIN, 300, 300, 40, 40);
  EXPECT_FALSE(system()->checkWin());
  EXPECT_TRUE(system()->hasCoins());
  // The blocks and the coin are still in the world, so the query must look at the exact type.
  EXPECT_FALSE(system()->hasKindOfItems(ITEM_EXPLODED_CHICKEN));
}

// Stands in for a hinge pinned to an object: only the object's list of joints matters here.
class Pin : public GameObject {
 public:
  // The new object carries a reference owned by the caller, which is why tests call release once a
  // Ptr holds it.
  static Pin* create() { return new Pin(); }
};

// A bomb whose fuse burns.
class LitBomb : public Box {
 public:
  static LitBomb* create() { return new LitBomb(); }
  bool isBombActive() const override { return true; }
};

TEST_F(PhysicsSystemTest, JointedBodiesNeverCountAsMovingButABurningFuseDoes) {
  build("<level/>");
  GameObject* wheel = add(CIRCLE_WHEEL, 300, 200, 40, 40);
  engine::Ptr<Pin> pin = Pin::create();
  pin->release();
  // One entry in the list is enough to exempt the wheel, although its speeds of 3, 2 and 10 are
  // far over the limit of 0.05. No Box2D joint is needed.
  wheel->joints().push_back(engine::Ptr<GameObject>(pin.get()));
  wheel->body()->SetLinearVelocity(b2Vec2(3, 2));
  wheel->body()->SetAngularVelocity(10);
  EXPECT_FALSE(system()->isAnybodyMoveExceptMotor(0.05f));

  GameObject* stone = add(SQUARE_STONE, 100, 200, 30, 30);
  stone->body()->SetLinearVelocity(b2Vec2(0, -0.06f));
  EXPECT_TRUE(system()->isAnybodyMoveExceptMotor(0.05f));
  // Each axis is compared by itself and by size: the length of this velocity is about 0.071, over
  // the limit, yet it does not count as movement.
  stone->body()->SetLinearVelocity(b2Vec2(0.05f, -0.05f));
  EXPECT_FALSE(system()->isAnybodyMoveExceptMotor(0.05f)) << "the limit itself is not moving";

  // The bomb is put together by hand because add() picks the class from the type and would not
  // make a LitBomb.
  engine::Ptr<Item> bombItem = Item::create();
  bombItem->release();
  bombItem->type = BOMB;
  bombItem->width = 30;
  bombItem->height = 36;
  bombItem->y = -200;
  engine::Ptr<LitBomb> bomb = LitBomb::create();
  bomb->release();
  bomb->createGameObjectWithWorld(world(), 32, 500, -200, bombItem, nullptr, items);
  // The stone is already within the limit and the bomb is asleep, so only the fuse can make the
  // answer true.
  bomb->body()->SetAwake(false);
  EXPECT_TRUE(system()->isAnybodyMoveExceptMotor(0.05f)) << "a resting bomb whose fuse burns";
  // The bomb was made without PhysicManager, so its body is removed here before the local Ptr lets
  // go of the object.
  bomb->destroyPhysBody();
}

TEST_F(PhysicsSystemTest, HasDestroyableItemsCountsOnlyLiveEnemiesGemsAndGlass) {
  build("<level/>");
  add(BOX_HORIZONTAL_WOOD, 100, 300, 100, 20);
  add(BOX_TNT, 100, 200, 36, 36);
  EXPECT_FALSE(system()->hasDestroyableItems()) << "wood and TNT";
  GameObject* glass = add(SQUARE_GLASS, 200, 300, 30, 30);
  EXPECT_TRUE(system()->hasDestroyableItems());
  // Unlike checkWin, this query stops counting an object as soon as isAlive is cleared, even
  // though its body is still there.
  glass->isAlive = false;
  EXPECT_FALSE(system()->hasDestroyableItems());
  add(PENTA, 400, 300, 29, 29);
  EXPECT_TRUE(system()->hasDestroyableItems());
}

TEST_F(PhysicsSystemTest, SettlingFreezesFreeBodiesAndLeavesJointedOnesSwinging) {
  // No frame is run after the build, so any falling happens while the level is created. The second
  // stone starts above the first, slightly to one side, so the pair has to come to rest as a
  // stack.
  build(R"(<level>
      <item id="1" type="BOX_GROUND" x="320" y="420" width="700" height="40" static="true"/>
      <item id="2" type="SQUARE_STONE" x="300" y="100" width="40" height="40"/>
      <item id="3" type="SQUARE_STONE" x="302" y="40" width="40" height="40"/>
    </level>)");
  for (int id : {2, 3}) {
    b2Body* body = withId(id)->body();
    EXPECT_FALSE(body->IsAwake()) << id;
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0, 0));
    // The ground's top edge is at 420 - 20 = 400, so the stones, 40 high, rest with centres near
    // -380 and -340. Multiplying by 32 turns metres back into pixels.
    EXPECT_LT(body->GetPosition().y * 32, -320.0f) << "fell onto the ground while settling";
  }

  // A body pinned by a hinge is left as it is: put a swinging one in and settle again.
  GameObject* bob = add(SQUARE_STONE, 100, 100, 20, 20);
  engine::Ptr<Pin> pin = Pin::create();
  pin->release();
  // The list entry marks the body as jointed for the game, while the revolute joint below is what
  // makes it swing in Box2D.
  bob->joints().push_back(engine::Ptr<GameObject>(pin.get()));
  b2BodyDef anchorDef;
  // The anchor hangs 100 pixels straight above the stone, so the sideways push starts a pendulum.
  anchorDef.position.Set(100 / 32.0f, 0);
  b2Body* anchor = world()->CreateBody(&anchorDef);
  b2RevoluteJointDef hinge;
  hinge.Initialize(anchor, bob->body(), anchor->GetPosition());
  world()->CreateJoint(&hinge);
  bob->body()->SetLinearVelocity(b2Vec2(3, 0));
  system()->stabilizing();
  EXPECT_TRUE(bob->body()->IsAwake());
  EXPECT_GT(bob->body()->GetLinearVelocity().Length(), 0.1f);
}

TEST_F(PhysicsSystemTest, DeletingTheWorldLeavesObjectsWithoutBodies) {
  GameObject* stone = add(SQUARE_STONE, 100, 100, 20, 20);
  LogCapture log;
  // Box2D frees its bodies together with the world, but the objects live on, so each must lose its
  // body pointer here.
  system()->deleteWorld();
  EXPECT_TRUE(log.contains("DESTRUCTING PHYSICS..."));
  EXPECT_EQ(stone->body(), nullptr);
  stone->destroyPhysBody();  // must not reach the destroyed world
  stone->updatePosition();
  EXPECT_FALSE(stone->isAlive);
  EXPECT_EQ(pm()->world, nullptr) << "the level construction forgets the world too";
  pm()->update(1.0f);  // and its update does nothing until a level is built again
}

}  // namespace
