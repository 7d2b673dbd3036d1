/*
 * Builds small levels from hand-written XML, runs them in the real game layer and checks the Box2D
 * bodies, joints, sprites and sounds that come out. A test hands its items to play(), steps time
 * with frame(), frames() or runUntil(), and looks objects up by file id or type. Sixty frames make
 * a second, and 32 level units make a metre in the physics world. The y axis flips on the way in:
 * y 200 in the file is -200 in the level and -6.25 in the world. Objects can be destroyed while
 * frames run, so tests look them up again afterwards to see whether they are still there.
 */
#include <cmath>

#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/touch.h"
#include "gameplay_fixture.h"
#include "objects/bird.h"
#include "objects/bomb.h"
#include "objects/chain.h"
#include "objects/chicken_exploded.h"
#include "objects/revolute_joint.h"
#include "objects/weapon.h"

namespace {

// Wraps the items in a level with background 1 and the fixture's ground, so a test lists just what
// it is about. The string goes in as raw XML, so it has to be well-formed already.
std::string level(const std::string& items) {
  return std::string(R"(<level bg="1">)") + kGround + items + "</level>";
}

// A chicken far off on the ground keeps the level from being judged.
constexpr const char* kKeeper =
    R"(<item id="80" type="CHICKEN_RED" x="620" y="380" width="40" height="40"/>)";

// Walks the joint edges that Box2D keeps on body a and counts those whose far end is b. A joint is
// entered in the lists of both its bodies, so looking from one side finds it once; two joints
// between the same pair give 2.
int jointsBetween(const b2Body* a, const b2Body* b) {
  int n = 0;
  for (const b2JointEdge* e = a->GetJointList(); e; e = e->next) n += e->other == b;
  return n;
}

using ObjectsTest = GameplayTest;

TEST_F(ObjectsTest, ChainOfFiveLinksAndChainOfOne) {
  play(level(std::string(kKeeper) +
             R"(<item id="10" type="CHAIN" x="200" y="100" width="15" height="18" links="5"/>
                <item id="11" type="CHAIN" x="400" y="100" width="15" height="18" links="1"/>)"));
  std::vector<GameObject*> five, one;
  // All links of a chain carry the id of the chain's item in the file, which is how the two chains
  // are told apart here.
  for (GameObject* go : objectsOfType(CHAIN_LINKS)) (go->item()->id == 10 ? five : one).push_back(go);
  ASSERT_EQ(five.size(), 5u);
  ASSERT_EQ(one.size(), 1u);
  // The total covers the whole world: five links need 4 joints between neighbours, and the chain
  // of one needs none.
  EXPECT_EQ(world()->GetJointCount(), 4);
  for (std::size_t i = 0; i < five.size(); ++i) {
    EXPECT_EQ(five[i]->item()->width, i % 2 == 0 ? 15 : 6) << i;  // rings and sticks
    // Links are spaced 15 units downwards whatever their own width, so the fifth one is at -100 -
    // 4 x 15 = -160.
    EXPECT_NEAR(five[i]->item()->y, -100 - 15.0f * static_cast<float>(i), 1e-3f);
    // 0.28125 m is 9 level units (9 / 32). Rings and sticks share it although their widths differ.
    EXPECT_NEAR(five[i]->body()->GetFixtureList()->GetShape()->m_radius, 0.28125f, 1e-6f);
    // With one bit left in the mask, Box2D's default filter lets a link touch just the fixtures
    // whose category carries that bit, unless a shared group index decides first.
    EXPECT_EQ(five[i]->body()->GetFixtureList()->GetFilterData().maskBits, 0x0004);
    if (i > 0) {
      EXPECT_EQ(jointsBetween(five[i - 1]->body(), five[i]->body()), 1);
    }
  }
  // A link refers back to its chain through a more general type, hence the cast. The chain in turn
  // has to list all of its links.
  auto* chain = dynamic_cast<Chain*>(five[0]->chain);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->links().size(), 5u);
}

TEST_F(ObjectsTest, RotatedChainLiesAlongX) {
  play(level(
      std::string(kKeeper) +
      R"(<item id="10" type="CHAIN" x="200" y="100" width="15" height="18" links="3" rotation="90"/>)"));
  const auto links = objectsOfType(CHAIN_LINKS);
  ASSERT_EQ(links.size(), 3u);
  // At 90 degrees the spacing runs towards negative x, so the third link is at 200 - 2 x 15 = 170
  // while y stays at -100.
  EXPECT_NEAR(links[2]->item()->x, 170, 1e-3f);
  EXPECT_NEAR(links[2]->item()->y, -100, 1e-3f);
}

TEST_F(ObjectsTest, AJointCatchesTheNearestRingOnly) {
  play(level(std::string(kKeeper) +
             R"(<item id="10" type="CHAIN" x="200" y="100" width="15" height="18" links="7"/>
                <joint id="20" type="STATIC_REVOLUTE_JOINT" x="200" y="130"><id>10</id></joint>)"));
  const auto links = objectsOfType(CHAIN_LINKS);
  ASSERT_EQ(links.size(), 7u);
  // Six joints hold the seven links together, and the seventh is the pin between the pivot and one
  // ring.
  EXPECT_EQ(world()->GetJointCount(), 6 + 1);
  auto* hinge = dynamic_cast<RevoluteJoint*>(objectsOfType(STATIC_REVOLUTE_JOINT).at(0));
  ASSERT_NE(hinge, nullptr);
  // y 130 in the file: the third link (index 2) hangs there.
  EXPECT_EQ(jointsBetween(hinge->pivotBody(), links[2]->body()), 1);
  EXPECT_EQ(hinge->connected().size(), 1u);  // the pivot only: a ring pinned, the chain not added
}

// The blocks are 40 wide and centred at 280 and 320, so they meet edge to edge at x 300, where the
// joint has its pivot.
TEST_F(ObjectsTest, FixedJointLocksTwoBlocks) {
  play(level(std::string(kKeeper) +
             R"(<item id="1" type="SQUARE_STONE" x="280" y="200" width="40" height="40"/>
                <item id="2" type="SQUARE_STONE" x="320" y="200" width="40" height="40"/>
                <joint id="20" type="FIXED_JOINT" x="300" y="200"><id>1</id><id>2</id></joint>)"));
  GameObject* a = withId(1);
  GameObject* b = withId(2);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(world()->GetJointCount(), 3);  // pivot-a, pivot-b, a-b
  // Measured before any frame runs: 40 units between the centres, or 1.25 m. Two seconds of
  // falling must leave it within 0.02 m.
  const float gap = (a->body()->GetPosition() - b->body()->GetPosition()).Length();
  frames(120);
  EXPECT_LT(a->body()->GetPosition().y, -200 / 32.0f);  // they fell together, pivot included
  EXPECT_NEAR((a->body()->GetPosition() - b->body()->GetPosition()).Length(), gap, 0.02f);
  // An unchanged distance would still allow one block to turn against the other, so the angles
  // have to agree too.
  EXPECT_NEAR(a->body()->GetAngle(), b->body()->GetAngle(), 0.01f);
}

TEST_F(ObjectsTest, MotorTurnsAtItsSpeed) {
  play(level(std::string(kKeeper) +
             R"(<item id="1" type="BOX_HORIZONTAL_STONE" x="300" y="200" width="120" height="20"/>
                <joint id="20" type="STATIC_MOTOR_JOINT" x="300" y="200" motor="2"><id>1</id></joint>)"));
  GameObject* bar = withId(1);
  ASSERT_TRUE(bar);
  // The first second lets the motor bring the bar up to speed. The turn is then measured over a
  // separate half second, so the start does not count in it.
  frames(60);
  EXPECT_NEAR(bar->body()->GetAngularVelocity(), 2.0f, 0.05f);
  const float before = bar->body()->GetAngle();
  frames(30);
  EXPECT_NEAR(bar->body()->GetAngle() - before, 1.0f, 0.05f);  // half a second at 2 rad/s
}

// A driving motor is drawn as its wheel, turning with the pivot it drives; the other pins stand
// still whatever their pivot does.
TEST_F(ObjectsTest, AMotorShowsItsWheelTurningAndPinsStayUpright) {
  // The motor at x 250 and the axle at x 350 hold the same bar, so both pins are checked under the
  // same motion and differ just in their joint type.
  play(level(std::string(kKeeper) +
             R"(<item id="1" type="BOX_HORIZONTAL_WOOD" x="300" y="300" width="120" height="12"/>
                <item id="2" type="CIRCLE_WHEEL" x="350" y="300" width="22" height="22"/>
                <joint id="20" type="MOTOR_JOINT" x="250" y="300" width="20" height="20" motor="6"><id>1</id></joint>
                <joint id="21" type="DYNAMIC_REVOLUTE_JOINT" x="350" y="300" width="20" height="20"><id>1</id><id>2</id></joint>)"));
  auto* motor = dynamic_cast<RevoluteJoint*>(objectsOfType(MOTOR_JOINT).at(0));
  auto* axle = dynamic_cast<RevoluteJoint*>(objectsOfType(DYNAMIC_REVOLUTE_JOINT).at(0));
  ASSERT_NE(motor, nullptr);
  ASSERT_NE(axle, nullptr);
  engine::SpriteFrame* wheel =
      engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("figures_motor_joint.png");
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(motor->clip()->isFrameDisplayed(wheel));
  EXPECT_FALSE(axle->clip()->isFrameDisplayed(wheel));
  frames(60);
  // The absolute value leaves the direction open; the next check compares the sign and the exact
  // angle with the pivot.
  EXPECT_GT(std::fabs(motor->clip()->getRotation()), 30.0f) << "the wheel turned";
  // The body's angle is in radians and has the opposite sense to the clip's rotation in degrees,
  // hence the minus: a pivot at 1 rad shows as about -57.3 degrees.
  EXPECT_NEAR(motor->clip()->getRotation(), -engine::radiansToDegrees(motor->pivotBody()->GetAngle()), 1e-3f);
  EXPECT_FLOAT_EQ(axle->clip()->getRotation(), 0.0f) << "the axle bolt stays upright";
}

TEST_F(ObjectsTest, StaticHingeSwingsWithinOneTurn) {
  play(level(std::string(kKeeper) +
             R"(<item id="1" type="BOX_HORIZONTAL_STONE" x="350" y="200" width="100" height="20"/>
                <joint id="20" type="STATIC_REVOLUTE_JOINT" x="300" y="200"><id>1</id></joint>)"));
  auto* hinge = dynamic_cast<RevoluteJoint*>(objectsOfType(STATIC_REVOLUTE_JOINT).at(0));
  ASSERT_NE(hinge, nullptr);
  EXPECT_TRUE(hinge->jointDef().enableLimit);
  // 6.2831855 is two pi, so the upper limit lies one full turn from zero.
  EXPECT_FLOAT_EQ(hinge->jointDef().upperAngle, 6.2831855f);
  EXPECT_EQ(hinge->pivotBody()->GetType(), b2_staticBody);
  frames(60);
  // The bar hangs from the pivot: its centre swung below it, the pivot stayed.
  EXPECT_NEAR(hinge->pivotBody()->GetPosition().x, 300 / 32.0f, 1e-4f);
  // The bar's centre starts 50 units to the right of the hinge and level with it. It has to end
  // more than 0.3 m, or 9.6 units, lower.
  EXPECT_LT(withId(1)->body()->GetPosition().y, -200 / 32.0f - 0.3f);
}

TEST_F(ObjectsTest, HingesMoveToThePiecesOfACutBlock) {
  GameLayer* layer =
      play(level(std::string(kKeeper) +
                 R"(<item id="1" type="BOX_HORIZONTAL_WOOD" x="300" y="200" width="200" height="20"/>
                <joint id="20" type="STATIC_REVOLUTE_JOINT" x="210" y="200"><id>1</id></joint>
                <joint id="21" type="STATIC_REVOLUTE_JOINT" x="390" y="200"><id>1</id></joint>)"));
  // Taps in the first frames of a level are ignored, so the cut has to wait until that time is
  // over.
  frames(GameLayer::kQuietFrames);
  // The bar reaches from x 200 to 400 with hinges at 210 and 390. A cut at 300 leaves one hinge on
  // each half. The tap is given in level coordinates, so y is negative.
  layer->touchHandle({300, -200});
  frames(2);
  const auto pieces = objectsOfType(BOX_HORIZONTAL_WOOD);
  ASSERT_EQ(pieces.size(), 2u);
  const auto hinges = objectsOfType(STATIC_REVOLUTE_JOINT);
  ASSERT_EQ(hinges.size(), 2u);
  // The choice of piece below counts on the left half coming first in pieces: a pivot at 210 / 32
  // = 6.56 is under 9.375 and takes pieces[0].
  for (GameObject* h : hinges) {
    auto* hinge = dynamic_cast<RevoluteJoint*>(h);
    // Each hinge now holds the piece under its pivot, and only that piece.
    GameObject* piece = hinge->pivotBody()->GetPosition().x < 300 / 32.0f ? pieces[0] : pieces[1];
    GameObject* other = piece == pieces[0] ? pieces[1] : pieces[0];
    EXPECT_EQ(jointsBetween(hinge->pivotBody(), piece->body()), 1);
    EXPECT_EQ(jointsBetween(hinge->pivotBody(), other->body()), 0);
    // The tie is kept on both sides. The piece has to be the last entry in the hinge's list, and
    // the hinge the single entry in the piece's list.
    EXPECT_EQ(hinge->connected().back().get(), piece);
    ASSERT_EQ(piece->joints().size(), 1u);
    EXPECT_EQ(piece->joints()[0].get(), hinge);
  }
  frames(60);
  // Both pieces hang from their hinges instead of falling.
  for (GameObject* piece : pieces) EXPECT_GT(piece->body()->GetPosition().y, -300 / 32.0f);
}

TEST_F(ObjectsTest, BombHitTwiceStillExplodesThreeSecondsAfterTheFirstHit) {
  play(level(std::string(kKeeper) + R"(<item id="1" type="BOMB" x="300" y="382" width="30" height="36"/>)"));
  auto* bomb = dynamic_cast<Bomb*>(withId(1));
  ASSERT_NE(bomb, nullptr);
  ASSERT_EQ(bomb->body()->GetFixtureList()->GetNext() != nullptr, true);  // ball and foot
  frames(12);
  bomb->startTimer();
  EXPECT_TRUE(bomb->isBombActive());
  ASSERT_NE(bomb->fuseSprite, nullptr);
  // Taken right after the fuse is lit, so that the later position shows which way the spark has
  // moved.
  const engine::Vec2 sparkStart = bomb->fuseSprite->getPosition();
  frames(60);
  // The spark runs along the top and turns a third of its 1000 degrees a second.
  EXPECT_NEAR(bomb->fuseSprite->getRotation(), 1000.0f / 3, 10);
  EXPECT_LT(bomb->fuseSprite->getPosition().x, sparkStart.x);
  bomb->startTimer();  // a second hit changes nothing
  // Gives the number of frames until the bomb is gone, with 300 as the limit. The assertion after
  // it stops the test if the bomb was not seen to go.
  const int more = runUntil([&] { return withId(1) == nullptr; }, 300);
  ASSERT_GT(more, 0);
  // Sixty frames had passed before the second hit, so about 120 more are expected. Had that hit
  // restarted the fuse, the sum would be near (60 + 180) / 60 = 4 s.
  EXPECT_NEAR((60 + more) / 60.0f, 3.0f, 0.05f);
  EXPECT_EQ(effectsPlayed("bomb.mp3"), 1);
}

TEST_F(ObjectsTest, MeteorBodyAndPushedFlight) {
  play(level(kKeeper));
  frames(12);
  pm()->createWeapon(WEAPON_METEOR, {500, -100});
  auto* meteor = dynamic_cast<Weapon*>(objectsOfType(ITEM_WEAPON).at(0));
  ASSERT_NE(meteor, nullptr);
  // Vertex 2 has to be the corner where both coordinates are positive; doubling it then gives the
  // full width and height. The cast is valid just as long as the meteor's first fixture is a
  // polygon.
  const auto* box = static_cast<const b2PolygonShape*>(meteor->body()->GetFixtureList()->GetShape());
  // 0.99 x 0.7 x 82 = 56.8 units = 1.776 m square.
  EXPECT_NEAR(2 * box->m_vertices[2].x * 32, 56.83f, 0.05f);
  EXPECT_NEAR(2 * box->m_vertices[2].y * 32, 56.83f, 0.05f);
  EXPECT_FLOAT_EQ(meteor->body()->GetFixtureList()->GetDensity(), 2.0f);
  EXPECT_EQ(effectsPlayed("SFX-MeteorIgnition_01.m4a"), 1);
  // The flame trail trails above the falling meteor, turned down its path.
  ASSERT_EQ(meteor->clip()->getChildrenCount(), 2u);
  const engine::Node* trail = meteor->clip()->getChildren().front();
  EXPECT_FLOAT_EQ(trail->getRotation(), -90);
  EXPECT_EQ(trail->getPosition(), (engine::Vec2{41, 164}));
  EXPECT_FLOAT_EQ(meteor->clip()->getScaleX(), 1.0f);
  // Box2D does not move a sleeping body, so a meteor put to sleep has to be awake again after one
  // frame for the push to go on.
  meteor->body()->SetAwake(false);
  frame();
  EXPECT_TRUE(meteor->body()->IsAwake());
  frames(5);
  EXPECT_LT(meteor->body()->GetLinearVelocity().x, 0);  // pushed towards negative x
}

TEST_F(ObjectsTest, NukeDestroysEveryDestroyableObject) {
  play(level(std::string(kKeeper) +
             R"(<item id="1" type="CHICKEN_YELLOW" x="100" y="380" width="40" height="40"/>
                <item id="2" type="EGG" x="200" y="383" width="26" height="34"/>
                <item id="3" type="SQUARE_GLASS" x="300" y="385" width="30" height="30"/>
                <item id="4" type="BOX_HORIZONTAL_WOOD" x="450" y="390" width="100" height="20"/>)"));
  frames(12);
  pm()->createWeapon(WEAPON_NUKEBOMB, {320, 0});
  GameObject* nuke = objectsOfType(ITEM_WEAPON).at(0);
  // The explosion is started directly, so the result does not depend on where or when the bomb
  // would land.
  ContactManager::sharedContactManager()->createExplosion(nuke);
  frames(2);
  // The keeper, 80, is a chicken and goes with the rest, although it stands farthest from the
  // bomb: 300 units to the side and 380 below.
  for (int id : {80, 1, 2, 3}) EXPECT_EQ(withId(id), nullptr) << id;
  EXPECT_NE(withId(4), nullptr);  // wood is not destroyable
  EXPECT_EQ(effectsPlayed("SFX-NukeBombExplosion_01.m4a"), 1);
}

TEST_F(ObjectsTest, ExplodedChickenLeavesRemainsThatBurnAway) {
  play(level(std::string(kKeeper) +
             R"(<item id="1" type="CHICKEN_YELLOW" x="300" y="380" width="40" height="40"/>)"));
  frames(12);
  GameObject* chicken = withId(1);
  ASSERT_NE(chicken, nullptr);
  ContactManager::sharedContactManager()->handleObject(chicken, 0, 10, 0, true);
  // The remains may take a few frames to appear. built holds the index of the frame that first
  // shows them, or stays -1 if five frames bring none.
  int built = -1;
  for (int i = 0; i < 5 && built < 0; ++i) {
    frame();
    if (!objectsOfType(ITEM_EXPLODED_CHICKEN).empty()) built = i;
  }
  ASSERT_GE(built, 0);
  auto* remains = dynamic_cast<ChickenExploded*>(objectsOfType(ITEM_EXPLODED_CHICKEN).at(0));
  ASSERT_NE(remains, nullptr);
  EXPECT_STREQ(remains->colourName(), "yellow");
  EXPECT_EQ(remains->flameOffset(), (engine::Vec2{4, 66}));
  EXPECT_EQ(remains->item()->width, 40);
  EXPECT_EQ(remains->dissolveFrames().size(), 29u);
  EXPECT_EQ(remains->explodeFrames().size(), 8u);
  EXPECT_NE(remains->flameNode, nullptr);
  // Counting starts at the frame where the remains were first seen. 1.77 s is about 106 frames,
  // and the tolerance allows 3 either way.
  const int gone = runUntil([this] { return objectsOfType(ITEM_EXPLODED_CHICKEN).empty(); }, 300);
  EXPECT_NEAR(gone / 60.0f, 1.77f, 0.05f);
  EXPECT_EQ(effectsPlayed("gelb explode 1.mp3"), 1);
}

TEST_F(ObjectsTest, ChickensKeepTheirShapesAndOffsets) {
  play(level(R"(<item id="1" type="CHICKEN_RED" x="100" y="380" width="40" height="40"/>
                <item id="2" type="CHICKEN_BLUE" x="300" y="380" width="40" height="40"/>
                <item id="3" type="CHICKEN_YELLOW" x="500" y="380" width="40" height="40"/>)"));
  frames(2);
  // The columns are the file id, the corners of the body's polygon, and how many units the picture
  // sits above its body. Blue has six corners and is drawn 1 unit below.
  const struct { int id, vertices, offset; } expected[] = {{1, 5, 1}, {2, 6, -1}, {3, 3, 4}};
  for (const auto& e : expected) {
    auto* bird = dynamic_cast<Bird*>(withId(e.id));
    ASSERT_NE(bird, nullptr);
    const auto* shape = static_cast<const b2PolygonShape*>(bird->body()->GetFixtureList()->GetShape());
    EXPECT_EQ(shape->m_count, e.vertices);
    // Box2D sweeps a bullet body against other moving bodies too, so a fast chicken does not pass
    // through a thin one between two steps.
    EXPECT_TRUE(bird->body()->IsBullet());
    EXPECT_NEAR(bird->clip()->getPosition().y,
                bird->body()->GetPosition().y * 32 + static_cast<float>(e.offset), 1e-3f);
    EXPECT_FLOAT_EQ(bird->clip()->getScaleX(), 0.5f);
    // The first idle delay is 2 to 4 seconds. Later ones are drawn from 4 to 13, which the next
    // tests use to tell a first timer from a later one.
    EXPECT_GE(bird->lastTimerDelay(), 2);
    EXPECT_LE(bird->lastTimerDelay(), 4);
  }
}

TEST_F(ObjectsTest, IdleTimersAnimateAndCallWithTwoVariants) {
  play(level(R"(<item id="1" type="CHICKEN_YELLOW" x="300" y="380" width="40" height="40"/>)"));
  auto* bird = dynamic_cast<Bird*>(withId(1));
  ASSERT_NE(bird, nullptr);
  int idleSounds = 0;
  float lastDelay = bird->lastTimerDelay();
  for (int i = 0; i < 60 * 60; ++i) {
    frame();
    if (bird->lastTimerDelay() != lastDelay || i == 0) lastDelay = bird->lastTimerDelay();
  }
  for (const engine::SoundCall& call : sound->calls()) {
    // rfind with position 0 looks at the start of the name alone, so this keeps just the effects
    // whose file begins with "yellow ".
    if (call.op != "playEffect" || call.file.rfind("yellow ", 0) != 0) continue;
    ++idleSounds;
    // Five characters from the end is the one before a four-character extension: in a name ending
    // in "1.mp3" it is the 1. The prefix has seven characters, so the index cannot run below zero.
    const char variant = call.file[call.file.size() - 5];
    EXPECT_TRUE(variant == '1' || variant == '2') << call.file;
  }
  // A minute of idling: one idle animation every 4 to 13 s after the first.
  EXPECT_GE(idleSounds, 4);
  // At the quickest, the first call comes at 2 s and the others 4 s apart: 1 + 58 / 4, so 15. At
  // the slowest it is 1 + 56 / 13, so 5. Both bounds leave a little room.
  EXPECT_LE(idleSounds, 16);
  EXPECT_GE(bird->lastTimerDelay(), 4);
  EXPECT_LE(bird->lastTimerDelay(), 13);
}

TEST_F(ObjectsTest, IdleTimerFiringWhilePausedStaysSilent) {
  play(level(R"(<item id="1" type="CHICKEN_YELLOW" x="300" y="380" width="40" height="40"/>)"));
  auto* bird = dynamic_cast<Bird*>(withId(1));
  ASSERT_NE(bird, nullptr);
  const float first = bird->lastTimerDelay();
  pm()->stopped = true;  // paused
  // Turns the delay into frames and adds five so that the timer has surely run out: 2.5 s gives
  // 155 frames. Frames go on stepping the timers while the level is stopped.
  frames(static_cast<int>(first * 60) + 5);
  pm()->stopped = false;
  for (const engine::SoundCall& call : sound->calls())
    EXPECT_NE(call.file.rfind("yellow ", 0), 0u) << call.file;
  // It still fired: the next timer is armed with a later delay.
  EXPECT_GE(bird->lastTimerDelay(), 4);
}

TEST_F(ObjectsTest, ComradeMourningRunsOnceAtATime) {
  play(level(R"(<item id="1" type="CHICKEN_RED" x="300" y="380" width="40" height="40"/>)"));
  auto* bird = dynamic_cast<Bird*>(withId(1));
  ASSERT_NE(bird, nullptr);
  bird->showComradeAnimation();
  EXPECT_TRUE(bird->isAnimating);
  bird->showComradeAnimation();  // nothing while it runs
  // 2.8 s is about 168 frames, plus three to spare. If the second call had been queued behind the
  // first, the bird would still be animating here.
  frames(static_cast<int>(2.8f * 60) + 3);
  EXPECT_FALSE(bird->isAnimating);
}

TEST_F(ObjectsTest, FallStopsIdleAnimationsForGood) {
  play(level(R"(<item id="1" type="CHICKEN_BLUE" x="300" y="380" width="40" height="40"/>)"));
  auto* bird = dynamic_cast<Bird*>(withId(1));
  ASSERT_NE(bird, nullptr);
  bird->showFallAnimation();
  EXPECT_TRUE(bird->isFalling);
  bird->stopFallAnimation();
  EXPECT_FALSE(bird->isFalling);
  // Sounds up to this point, those of the fall included, do not count; just what is added later is
  // checked.
  const std::size_t before = sound->calls().size();
  // Fifteen seconds is longer than the longest idle delay of 13, so a timer that was still
  // animating the bird would show up in this time.
  frames(60 * 15);
  for (std::size_t i = before; i < sound->calls().size(); ++i)
    EXPECT_NE(sound->calls()[i].file.rfind("blue ", 0), 0u);
}

TEST_F(ObjectsTest, FeathersBurstAndClearAway) {
  GameLayer* layer = play(level(
      std::string(kKeeper) + R"(<item id="1" type="CHICKEN_BLUE" x="300" y="380" width="40" height="40"/>)"));
  GameObject* chicken = withId(1);
  // Counted beforehand to prove that the burst adds a single node, which is then taken as the last
  // child.
  const std::size_t children = layer->itemsLayer->getChildrenCount();
  chicken->showFeathers();
  EXPECT_EQ(layer->itemsLayer->getChildrenCount(), children + 1);
  EXPECT_EQ(effectsPlayed("blau puff of feathers 1.mp3"), 1);
  engine::Node* batch = layer->itemsLayer->getChildren().back();
  EXPECT_EQ(batch->getZOrder(), 999);
  EXPECT_FLOAT_EQ(batch->getScaleX(), 0.75f);
  ASSERT_EQ(batch->getChildrenCount(), 1u);
  // The batch is read again after its feathers are gone, so the batch node itself has to outlast
  // them.
  frames(60);  // 0.95 s
  EXPECT_EQ(batch->getChildrenCount(), 0u);
}

}  // namespace
