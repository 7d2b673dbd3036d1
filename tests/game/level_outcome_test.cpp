/*
 * Plays small levels frame by frame and checks when they count as won. A test builds a level from
 * XML, attaches a Trace, runs frames and then looks at the recorded events, the hooks and the
 * physics manager. Judging starts in the frame that finds neither enemies nor coins left, and from
 * then on a timer ticks once a second until a tick declares the win or sends the level back into
 * play. Other tests cover what leaves the level, how coins fall and bounce, and what a rebuild or
 * a stop does to judging.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/trace.h"
#include "objects/chicken_exploded.h"
#include "rules_fixture.h"

namespace {

// The ground's centre is 400 down and it is 40 high, so its top lies at 380. Objects in these
// levels are placed to rest on it: 360 for a height of 40 (360 + 20), 363 for an egg of height 34
// (363 + 17).
constexpr const char* kGround =
    R"(<item id="100" type="BOX_GROUND" x="320" y="400" width="760" height="40" static="true"/>)";

// The ground is part of each level made here, so level("") is a valid level that simply has no
// enemies.
std::string level(const std::string& items) { return std::string("<level>") + kGround + items + "</level>"; }

// Records the traced events of a test.
class Trace {
 public:
  // The sink keeps a pointer to this object, so a Trace must stay where it was made. Events from
  // before its construction are not recorded, which is why tests create it after build().
  Trace() {
    trace::setSink([this](const trace::Event& e) { events.push_back(e); });
  }
  // Without this the sink would go on writing into a destroyed vector.
  ~Trace() { trace::setSink({}); }
  int count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind;
    return n;
  }
  // Reads a field as a whole number; doubles lose their fraction. A field that is missing or holds
  // another kind of value gives -9999, which no expectation here accepts.
  std::int64_t field(const trace::Event& e, const std::string& name) const {
    for (const auto& f : e.fields) {
      if (f.name == name) {
        if (const auto* i = std::get_if<std::int64_t>(&f.value)) return *i;
        if (const auto* d = std::get_if<double>(&f.value)) return static_cast<std::int64_t>(*d);
      }
    }
    return -9999;
  }
  std::vector<trace::Event> events;
};

class LevelOutcome : public RulesTest {
 protected:
  static constexpr int kSecond = 60;

  // Frames until the level is won (at most `limit`), or -1.
  int framesToWin(Trace& t, int limit) {
    // The count begins at this call. Tests that have already spent one frame on starting the
    // judging add 1 before they turn it into a tick.
    return runUntil([&] { return t.count("won") > 0; }, limit);
  }
  // Judging tick at which the level was won, counting from the frame judging started.
  static int tickOf(int frame) { return (frame + kSecond - 1) / kSecond; }
};

TEST_F(LevelOutcome, ALevelWithoutEnemiesIsWonAtTheSecondTick) {
  build(level(R"(<item id="1" type="SQUARE_STONE" x="300" y="360" width="40" height="40"/>)"));
  Trace t;
  // With no enemy in the level the very first frame starts the judging.
  frame();
  EXPECT_TRUE(pm()->isCheckingWin());
  EXPECT_EQ(hooks.waitingShown, 1);
  const int won = framesToWin(t, 10 * kSecond);
  EXPECT_EQ(tickOf(won + 1), 2);
  EXPECT_EQ(hooks.waitingHidden, 1);
  EXPECT_TRUE(pm()->isCheckingWin()) << "taps stay refused under the popup";
  EXPECT_EQ(PhysicManager::stabilityTimer, nullptr);
}

TEST_F(LevelOutcome, CoinsFoundWhileJudgingResumePlayUntilTheyAreCollected) {
  build(level(R"(<item id="1" type="CHICKEN_YELLOW" x="200" y="360" width="40" height="40"/>
                 <item id="2" type="BOX_GIFT" x="400" y="360" width="40" height="40"/>)"));
  Trace t;
  frame();
  EXPECT_FALSE(pm()->isCheckingWin());
  ContactManager::sharedContactManager()->handleObject(withId(1), 0, 5, 0, false);  // the last chicken
  // The death is only noticed by the next update, so judging cannot be expected before this frame.
  frame();
  ASSERT_TRUE(pm()->isCheckingWin());
  ContactManager::sharedContactManager()->handleObject(withId(2), 3, 5, 0, false);  // the gift opens
  frame();
  ASSERT_FALSE(objectsOfType(ITEM_COIN).empty());
  // Ticks are 60 frames apart, so one must fall within this limit, with a frame to spare.
  runUntil([&] { return !pm()->isCheckingWin(); }, kSecond + 1);
  EXPECT_FALSE(pm()->isCheckingWin()) << "the next tick finds the coins";
  EXPECT_EQ(hooks.waitingHidden, 1);
  frames(3 * kSecond);
  EXPECT_EQ(t.count("won"), 0);
  // With the last coin gone the same update starts a second judging, hence the second waiting
  // notice.
  for (GameObject* coin : objectsOfType(ITEM_COIN)) coin->isAlive = false;  // picked up
  frame();
  EXPECT_TRUE(pm()->isCheckingWin());
  EXPECT_EQ(hooks.waitingShown, 2);
  EXPECT_GT(framesToWin(t, 3 * kSecond), 0);
}

// Hangs `go` on a motor hinge so that it circles a pivot, and marks it as jointed.
class Hinge : public GameObject {
 public:
  // A plain GameObject that serves as an entry in the wheel's joints(); the motion itself comes
  // from the Box2D joint made in the test.
  static Hinge* create() { return new Hinge(); }
};

TEST_F(LevelOutcome, AMotorWheelDoesNotKeepTheLevelFromBeingWon) {
  build(level(R"(<item id="1" type="CIRCLE_WHEEL" x="300" y="200" width="40" height="40"/>
                 <item id="2" type="SQUARE_GLASS" x="500" y="365" width="30" height="30"/>)"));
  GameObject* wheel = withId(1);
  wheel->body()->SetTransform(b2Vec2(300 / 32.0f, -150 / 32.0f), 0);  // up in the air, clear of the ground
  // A body definition is static by default, so the pivot stays put while the wheel moves around
  // it.
  b2BodyDef pivotDef;
  // One metre from the pivot at 3 radians per second gives about 3 m/s, well above the 1 m/s
  // checked at the end.
  pivotDef.position = wheel->body()->GetPosition() + b2Vec2(1, 0);
  b2Body* pivot = world()->CreateBody(&pivotDef);
  b2RevoluteJointDef motor;
  motor.Initialize(pivot, wheel->body(), pivot->GetPosition());
  motor.enableMotor = true;
  motor.motorSpeed = 3;
  motor.maxMotorTorque = 1000;
  world()->CreateJoint(&motor);
  // Creating a joint does not wake its bodies, and a sleeping wheel would not circle.
  wheel->body()->SetAwake(true);
  engine::Ptr<Hinge> hinge = Hinge::create();
  hinge->release();
  wheel->joints().push_back(engine::Ptr<GameObject>(hinge.get()));
  Trace t;
  frame();
  ASSERT_TRUE(pm()->isCheckingWin());
  const int won = framesToWin(t, 10 * kSecond);
  EXPECT_GT(wheel->body()->GetLinearVelocity().Length(), 1.0f) << "the wheel still circles";
  EXPECT_EQ(tickOf(won + 1), 2);
}

TEST_F(LevelOutcome, SomethingMovingNearGlassDelaysTheWinUntilTheFifthTick) {
  // A glass ball rolls on: balls have no damping and Box2D has no rolling resistance.
  build(level(R"(<item id="1" type="CIRCLE_GLASS" x="0" y="360" width="40" height="40"/>)"));
  GameObject* ball = withId(1);
  ball->body()->SetAwake(true);
  // At 0.3 m/s the ball covers at most 48 pixels in five seconds (0.3 * 32 * 5), so it is still on
  // the ground when the win comes.
  ball->body()->SetLinearVelocity(b2Vec2(0.3f, 0));
  Trace t;
  frame();
  ASSERT_TRUE(pm()->isCheckingWin());
  const int won = framesToWin(t, 10 * kSecond);
  // The ball is still rolling at the win, so it was the fifth tick that ended the wait and not the
  // ball coming to rest.
  EXPECT_GT(std::fabs(ball->body()->GetLinearVelocity().x), 0.05f);
  EXPECT_EQ(tickOf(won + 1), 5);
}

TEST_F(LevelOutcome, ExplodedRemainsDelayTheWinForAsLongAsTheyLast) {
  build(level(R"(<item id="1" type="CHICKEN_YELLOW" x="200" y="360" width="40" height="40"/>)"));
  Trace t;
  frame();
  ContactManager::sharedContactManager()->handleObject(withId(1), 0, 10, 0, true);
  frame();
  ASSERT_EQ(objectsOfType(ITEM_EXPLODED_CHICKEN).size(), 1u);
  GameObject* remains = objectsOfType(ITEM_EXPLODED_CHICKEN)[0];
  // Coins carry the same mask; the shower test below shows them dropping through a block and
  // landing on the ground.
  EXPECT_EQ(remains->body()->GetFixtureList()->GetFilterData().maskBits, 0x0004);
  ASSERT_TRUE(pm()->isCheckingWin());
  static_cast<ChickenExploded*>(remains)->remainsSprite->stopAllActions();  // keep them burning
  // Six ticks pass, one more than a rolling ball can hold up the win, so remains are not subject
  // to that limit.
  frames(6 * kSecond);
  EXPECT_EQ(t.count("won"), 0);
  remains->isAlive = false;  // burnt out
  EXPECT_GT(framesToWin(t, kSecond + 1), 0);
}

TEST_F(LevelOutcome, RemainsBurnOutByThemselves) {
  build(level(R"(<item id="1" type="CHICKEN_BLUE" x="200" y="360" width="40" height="40"/>)"));
  frame();
  ContactManager::sharedContactManager()->handleObject(withId(1), 0, 10, 0, true);
  frame();
  ASSERT_EQ(objectsOfType(ITEM_EXPLODED_CHICKEN).size(), 1u);
  const int gone = runUntil([&] { return objectsOfType(ITEM_EXPLODED_CHICKEN).empty(); }, 3 * kSecond);
  EXPECT_NEAR(gone / 60.0f, ChickenExploded::kBurstTime + ChickenExploded::kDissolveTime, 0.1f);
}

TEST_F(LevelOutcome, LostObjectsAreCountedAndRemovedButJointsAndWeaponsAreNot) {
  build(level(R"(<item id="1" type="CHICKEN_YELLOW" x="200" y="360" width="40" height="40"/>
                 <item id="2" type="CHICKEN_RED" x="300" y="360" width="40" height="40"/>
                 <item id="3" type="EGG" x="400" y="363" width="26" height="34"/>)"));
  Trace t;
  // These references keep the chickens alive after the level drops them, so that inLevel() can
  // still be asked about them.
  const engine::Ptr<GameObject> yellow = withId(1);
  const engine::Ptr<GameObject> red = withId(2);
  // Yellow goes below the ground, between the sides. Red goes past the right bound, which is 690
  // on a 1.5 screen, but stays above the ground.
  yellow->body()->SetTransform(b2Vec2(200 / 32.0f, -600 / 32.0f), 0);
  red->body()->SetTransform(b2Vec2(800 / 32.0f, -300 / 32.0f), 0);
  // A weapon and a joint beyond the right edge stay.
  engine::Ptr<Item> weaponItem = Item::create();
  weaponItem->release();
  weaponItem->type = ITEM_WEAPON;
  weaponItem->material = WEAPON_METEOR;
  weaponItem->width = weaponItem->height = 82;
  engine::Ptr<GameObject> weapon = Box::create();
  weapon->release();
  weapon->createGameObjectWithWorld(world(), 32, 900, -100, weaponItem, nullptr, items);
  pm()->gameObjects.push_back(weapon);
  frame();
  frame();
  EXPECT_FALSE(inLevel(yellow));
  EXPECT_FALSE(inLevel(red));
  EXPECT_TRUE(inLevel(withId(3)));
  EXPECT_TRUE(inLevel(weapon)) << "weapons fly in from outside the level";
  EXPECT_TRUE(hooks.played("gelb puff of feathers"));
  EXPECT_EQ(ScoreManager::sharedScoreManager()->getScore(), 1000)
      << "the yellow one dies, the red one only goes";
  int destroyed = 0;
  for (const auto& e : t.events) {
    if (e.kind != "destroyed") continue;
    ++destroyed;
    // Only the yellow chicken scores. A missing points field reads as -9999 and fails as well.
    EXPECT_EQ(t.field(e, "points"), t.field(e, "type") == CHICKEN_YELLOW ? 1000 : 0);
  }
  EXPECT_EQ(destroyed, 2);
  weapon->destroyPhysBody();
}

TEST_F(LevelOutcome, TheCoinShowerFansOutFromTheRightAndFallsThroughBlocks) {
  build(level(R"(<item id="1" type="SQUARE_STONE" x="300" y="300" width="300" height="20" static="true"/>)"));
  for (long seed = 1; seed <= 6; ++seed) {
    // Fixed seeds make each shower repeatable, and six of them try different numbers of coins and
    // directions.
    srand48(seed);
    const size_t before = objectsOfType(ITEM_COIN).size();
    pm()->coinDropPoint = {300, -250};
    frame();
    const std::vector<GameObject*> all = objectsOfType(ITEM_COIN);
    // Coins of earlier seeds are still in the level, so the first `before` entries are skipped.
    // This relies on new objects being listed last.
    const std::vector<GameObject*> coins(all.begin() + static_cast<long>(before), all.end());
    ASSERT_GE(coins.size(), 3u);
    ASSERT_LE(coins.size(), 5u);
    // The drop point is used up by one shower; otherwise the next frame would start another.
    EXPECT_FLOAT_EQ(pm()->coinDropPoint.x, PhysicManager::kNoDrop);
    // Velocities after one step: the first goes right, none goes straight left.
    EXPECT_GT(coins[0]->body()->GetLinearVelocity().x, 0.1f);
    for (GameObject* coin : coins) {
      // Speed is impulse over mass, so -3 / mass is what an impulse of 3 aimed straight left would
      // give. The small margin rules out exactly that.
      EXPECT_GT(coin->body()->GetLinearVelocity().x, -3.0f / coin->body()->GetMass() + 1e-3f);
      EXPECT_EQ(coin->body()->GetFixtureList()->GetFilterData().maskBits, 0x0004);
      EXPECT_EQ(coin->item()->material, MATERIAL_COIN);
    }
  }
  frames(90);
  for (GameObject* coin : objectsOfType(ITEM_COIN)) {
    // The stone's underside is at -310 and the ground's top at -380, so a coin between -340 and
    // -400 has passed the one and been held by the other.
    EXPECT_LT(coin->body()->GetPosition().y * 32, -340.0f) << "passed the stone, stopped on the ground";
    EXPECT_GT(coin->body()->GetPosition().y * 32, -400.0f);
  }
}

TEST_F(LevelOutcome, CoinsTurnBackAtTheSides) {
  build(level(""));
  GameObject* coin = add(ITEM_COIN, 300, 200, 40, 40);
  const b2Vec2 v(2, 1);
  coin->body()->SetTransform(b2Vec2((pm()->coinRightBound + 5) / 32, -200 / 32.0f), 0);
  coin->body()->SetLinearVelocity(v);
  pm()->update(0);  // no step: only the bounce
  const float m = coin->body()->GetMass();
  // The bounce is an impulse of -2v on both axes, not a mirrored velocity, so its effect depends
  // on the mass: (2, 1) becomes (-2, -1) at mass 1 but (1, 0.5) at mass 4.
  EXPECT_NEAR(coin->body()->GetLinearVelocity().x, v.x - 2 * v.x / m, 1e-4);
  EXPECT_NEAR(coin->body()->GetLinearVelocity().y, v.y - 2 * v.y / m, 1e-4);
}

TEST_F(LevelOutcome, TheBoundsFollowTheScreenShape) {
  pm()->computeBounds(1.5f);
  EXPECT_FLOAT_EQ(pm()->leftBound, -50);
  EXPECT_FLOAT_EQ(pm()->rightBound, 690);
  EXPECT_FLOAT_EQ(pm()->coinLeftBound, 0);
  EXPECT_FLOAT_EQ(pm()->coinRightBound, 640);
  pm()->computeBounds(16.0f / 9.0f);
  EXPECT_NEAR(pm()->coinRightBound - 640, 44.44f, 0.01f);
  // The bounds for lost objects lie 50 outside those for coins, and the wider screen moves both by
  // 44.44: 50 + 44.44 = 94.44.
  EXPECT_NEAR(pm()->leftBound, -94.44f, 0.01f);
}

TEST_F(LevelOutcome, RebuildingALevelEndsTheJudgingOfTheOldOne) {
  build(level(""));
  Trace t;
  frame();
  ASSERT_TRUE(pm()->isCheckingWin());
  // The egg is an enemy, so the new level has no reason to start judging by itself.
  build(level(R"(<item id="1" type="EGG" x="300" y="363" width="26" height="34"/>)"));
  EXPECT_FALSE(pm()->isCheckingWin());
  EXPECT_EQ(PhysicManager::stabilityTimer, nullptr);
  pm()->stopped = true;  // the new level waits, as under the pause menu
  // Three seconds cover the second tick, at which the old, enemy-free level would have been won.
  frames(3 * kSecond);
  EXPECT_EQ(t.count("won"), 0) << "no tick of the old judging timer wins the new level";
}

TEST_F(LevelOutcome, NothingHappensWhileStopped) {
  build(level(R"(<item id="1" type="SQUARE_STONE" x="300" y="100" width="40" height="40"/>)"));
  pm()->stopped = true;
  // Awake and hanging in the air, the stone would fall in any step, so its unchanged position
  // shows that no step was made.
  withId(1)->body()->SetAwake(true);
  const b2Vec2 p = withId(1)->body()->GetPosition();
  frames(30);
  EXPECT_EQ(withId(1)->body()->GetPosition(), p);
  EXPECT_FALSE(pm()->isCheckingWin());
}

}  // namespace
