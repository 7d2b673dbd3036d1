/*
 * Tests the screen helpers, which fit a 960 by 640 design to the real window, and the timers and
 * movements that run on the shared scheduler. Window tests set a size on the director and then
 * compare scales, positions and alignments. Timer tests advance the scheduler by hand in small
 * ticks, so no real time passes. Both the window size and the scheduler are shared state, so the
 * window fixture puts the design size back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ptr.h"
#include "engine/scheduler.h"
#include "ui/display_util.h"
#include "ui/math_utilites.h"
#include "ui/scale_manager.h"
#include "ui/timer_manager.h"
#include "ui/transition_manager.h"

namespace {

class Screen : public ::testing::Test {
 protected:
  // The size belongs to the shared director, so a window left behind would change the results of
  // later tests.
  void TearDown() override { window(960, 640); }
  static void window(float w, float h) { engine::Director::sharedDirector()->setWinSizeInPixels({w, h}); }
};

TEST_F(Screen, TheDesignSizeScalesByOne) {
  window(960, 640);
  EXPECT_FLOAT_EQ(ScaleManager::realScale(), 1);
  EXPECT_FLOAT_EQ(ScaleManager::resolutionScale(), 1);
  EXPECT_FLOAT_EQ(ScaleManager::getS1Scale(), 1);
  for (RelativeToType t : {RELATIVE_TO_WIDTH, RELATIVE_TO_HEIGHT, RELATIVE_TO_SMALLER}) {
    EXPECT_FLOAT_EQ(ScaleManager::relativeScale(t), 1);
    EXPECT_FLOAT_EQ(ScaleManager::relativeX(t, 123), 123);
    EXPECT_FLOAT_EQ(ScaleManager::relativeY(t, 45), 45);
  }
}

TEST_F(Screen, KnownWindows) {
  window(800, 480);
  // The real scale follows the width: 800 / 960 = 0.8333, although 480 / 640 is only 0.75.
  EXPECT_NEAR(ScaleManager::realScale(), 0.83333f, 1e-4);
  EXPECT_NEAR(ScaleManager::resolutionScale(), 0.83333f, 1e-4);
  // These windows give width over 1280: 800 / 1280 = 0.625, and 960 by 540 gives 0.75. The design
  // size itself is an exception and gives 1.
  EXPECT_NEAR(ScaleManager::getS1Scale(), 0.625f, 1e-4);
  EXPECT_FLOAT_EQ(ScaleManager::relativeX(RELATIVE_TO_WIDTH, 480), 400);
  EXPECT_FLOAT_EQ(ScaleManager::relativeY(RELATIVE_TO_HEIGHT, 320), 240);
  // Plain scaling would give 400 by width or 360 by height, so this mode also adds an offset to
  // the scaled value.
  EXPECT_FLOAT_EQ(ScaleManager::relativeX(RELATIVE_TO_SMALLER, 480), 440);
  EXPECT_EQ(ScaleManager::relativeCCP(RELATIVE_TO_SMALLER, {480, 0}), engine::Vec2(440, 0));

  window(854, 480);
  EXPECT_NEAR(ScaleManager::realScale(), 0.8896f, 1e-4);
  EXPECT_NEAR(ScaleManager::getS1Scale(), 0.6672f, 1e-4);

  window(1280, 800);
  EXPECT_NEAR(ScaleManager::realScale(), 1.3333f, 1e-4);
  // Between the small and the very large windows the resolution scale stays at 1, so pictures keep
  // their size while positions still spread out.
  EXPECT_FLOAT_EQ(ScaleManager::resolutionScale(), 1);
  EXPECT_FLOAT_EQ(ScaleManager::getS1Scale(), 1);
  EXPECT_FLOAT_EQ(ScaleManager::relativeX(RELATIVE_TO_WIDTH, 480), 640);

  window(960, 540);
  EXPECT_FLOAT_EQ(ScaleManager::getS1Scale(), 0.75f);

  window(2048, 1536);
  // The width decides here too: 2048 / 960 = 2.1333, although the height ratio is 2.4.
  EXPECT_NEAR(ScaleManager::realScale(), 2.1333f, 1e-4);
  EXPECT_FLOAT_EQ(ScaleManager::resolutionScale(), ScaleManager::realScale());

  window(1440, 960);
  // 100 x 1.5 is 150; the other 240 is half of the 480 pixels by which this window is wider than
  // 960. The window 1280 wide gets no such offset.
  EXPECT_FLOAT_EQ(ScaleManager::relativeX(RELATIVE_TO_WIDTH, 100), 390);
}

TEST_F(Screen, NodesKeepTheirSizeInTheMiddleBand) {
  engine::Ptr<engine::Node> node = engine::Node::create();
  window(1280, 800);
  node->setPosition({480, 320});
  ScaleManager::scaleNode(node, true);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1);
  // The position is scaled on each axis by itself, 480 x 1.3333 = 640 and 320 x 1.25 = 400, while
  // the node's own scale stays 1.
  EXPECT_EQ(node->getPosition(), engine::Vec2(640, 400));
  window(800, 480);
  node->setScale(1);
  ScaleManager::scaleNode(node, false);
  EXPECT_NEAR(node->getScaleX(), 0.83333f, 1e-4);
  EXPECT_NEAR(node->getScaleY(), 0.83333f, 1e-4);
}

TEST_F(Screen, WholeTreeScales) {
  window(800, 480);
  engine::Ptr<engine::Node> root = engine::Node::create();
  engine::Node* branch = engine::Node::create();
  engine::Node* leaf = engine::Node::create();
  root->addChild(branch);
  branch->addChild(leaf);
  // The walk goes down to nodes without children and sets scale and anchor there. Scaling the
  // parents as well would multiply into the leaf a second time.
  changeScale(root, {0, 1});
  EXPECT_FLOAT_EQ(root->getScaleX(), 1) << "only leaves are rescaled";
  EXPECT_FLOAT_EQ(branch->getScaleX(), 1);
  EXPECT_NEAR(leaf->getScaleX(), 0.83333f, 1e-4);
  EXPECT_EQ(leaf->getAnchorPoint(), engine::Vec2(0, 1));
  // A null root must be accepted and do nothing.
  changeScale(nullptr, {0, 0});

  branch->setPosition({480, 320});
  ScaleManager::scaleChilds(root);
  EXPECT_EQ(branch->getPosition(), engine::Vec2(400, 240));
  EXPECT_NEAR(branch->getScaleX(), 0.83333f, 1e-4);

  engine::Ptr<engine::Node> bar = engine::Node::create();
  bar->setContentSize({100, 10});
  ScaleManager::fitToWidth(bar);
  // The width is stretched to the window, 800 / 100 = 8, while the height only takes the
  // resolution scale.
  EXPECT_FLOAT_EQ(bar->getScaleX(), 8);
  EXPECT_NEAR(bar->getScaleY(), 0.83333f, 1e-4);

  ScaleManager::enlarge(bar);
  EXPECT_FLOAT_EQ(bar->getScaleX(), 8) << "no enlarging below the design size";
  window(1280, 800);
  ScaleManager::enlarge(bar);
  // Enlarging replaces the scale: multiplying the earlier 8 would have given 10.67.
  EXPECT_NEAR(bar->getScaleX(), 1.3333f, 1e-4);
}

TEST_F(Screen, OffsetsShrinkOnTheSmallestWindow) {
  window(480, 320);
  // At 480 by 320 offsets shrink to a quarter, and at 800 by 480 they are already used in full.
  EXPECT_EQ(adjustPoint({40, 20}), engine::Vec2(10, 5));
  window(800, 480);
  EXPECT_EQ(adjustPoint({40, 20}), engine::Vec2(40, 20));
}

TEST_F(Screen, Alignment) {
  window(800, 480);
  engine::Ptr<engine::Node> node = engine::Node::create();
  DisplayUtil::centerOfScreen(node);
  EXPECT_EQ(node->getPosition(), engine::Vec2(400, 240));
  DisplayUtil::alignBottom(node, {10, 20});
  // Offsets are subtracted: 400 - 10 = 390 across and 0 - 20 = -20 up, which lies below the
  // window's edge.
  EXPECT_EQ(node->getPosition(), engine::Vec2(390, -20));
  DisplayUtil::alignRightTop(node, {10, 20});
  EXPECT_EQ(node->getPosition(), engine::Vec2(790, 460));
  engine::Ptr<engine::Node> parent = engine::Node::create();
  parent->setContentSize({101, 51});
  parent->addChild(node);
  DisplayUtil::centerTextInParent(node);
  // Half of 101 by 51 is 50.5 by 25.5; the fractions are dropped so that text sits on whole
  // pixels.
  EXPECT_EQ(node->getPosition(), engine::Vec2(50, 25));
}

TEST_F(Screen, FittingABackground) {
  window(800, 480);
  engine::Ptr<engine::Node> picture = engine::Node::create();
  picture->setContentSize({1024, 768});
  DisplayUtil::fitToScreen(picture, true);
  // With equal scaling the larger ratio wins: 800 / 1024 = 0.78125 against 480 / 768 = 0.625. The
  // picture covers the window and stands 600 high, more than the 480 visible.
  EXPECT_FLOAT_EQ(picture->getScaleX(), 0.78125f);
  EXPECT_FLOAT_EQ(picture->getScaleY(), 0.78125f);
  DisplayUtil::fitToScreen(picture, false);
  EXPECT_FLOAT_EQ(picture->getScaleX(), 800.0f / 1024);
  EXPECT_FLOAT_EQ(picture->getScaleY(), 480.0f / 768);
}

TEST(MathUtilites, Formulas) {
  EXPECT_NEAR(MathUtilites::degreesToRadians(180), static_cast<float>(M_PI), 1e-5);
  EXPECT_FLOAT_EQ(MathUtilites::sumArithmeticProgression(4), 10);
  EXPECT_FLOAT_EQ(MathUtilites::sumArithmeticProgression(0), 0);
  EXPECT_FLOAT_EQ(MathUtilites::sumArithmeticProgression(-3), 0);
  // 100000 x 100001 / 2 does not fit in 32 bits, so the product must not be formed in a plain int.
  EXPECT_FLOAT_EQ(MathUtilites::sumArithmeticProgression(100000), 5000050000.0f);
  EXPECT_FLOAT_EQ(MathUtilites::distanceBetweenStartX(0, 0, 3, 4), 5);
}

TEST(TransitionManager, HopHeights) {
  // Only the vertical distance counts, without its sign, cut to a whole number and capped at 100.
  // NaN also takes the cap, since converting it to an integer is undefined.
  EXPECT_EQ(TransitionManager::jumpHeight({0, -200}), 100);
  EXPECT_EQ(TransitionManager::jumpHeight({0, 60.7f}), 60);
  EXPECT_EQ(TransitionManager::jumpHeight({300, 0}), 0);
  EXPECT_EQ(TransitionManager::jumpHeight({0, NAN}), 100);
}

class Timers : public ::testing::Test {
 protected:
  static void tick(float dt) { engine::Director::sharedDirector()->getScheduler()->update(dt); }
};

class Counter : public engine::Node {
 public:
  static Counter* create() { return new Counter(); }
  void count(float) { ++calls; }
  void poke() { ++pokes; }
  int calls = 0;
  int pokes = 0;
};

TEST_F(Timers, ARepeatingTimerRunsUntilDestroyed) {
  engine::Ptr<Counter> target = Counter::create();
  target->release();
  engine::Timer* timer = TimerManager::createTimer(target, engine::schedule_selector(&Counter::count), 1.0f,
                                                   engine::kRepeatForever, 0);
  // 59 ticks add up to about 0.983 seconds, just short of the interval; the next one completes it.
  for (int i = 0; i < 59; ++i) tick(1.0f / 60);
  EXPECT_EQ(target->calls, 0) << "the first call comes after one interval";
  tick(1.0f / 60);
  EXPECT_EQ(target->calls, 1);
  for (int i = 0; i < 120; ++i) tick(1.0f / 60);
  EXPECT_EQ(target->calls, 3);
  TimerManager::destroyTimer(timer);
  for (int i = 0; i < 120; ++i) tick(1.0f / 60);
  EXPECT_EQ(target->calls, 3);
}

TEST_F(Timers, AOneShotCallDiesWithItsNode) {
  engine::Ptr<Counter> kept = Counter::create();
  kept->release();
  engine::Ptr<Counter> removed = Counter::create();
  removed->release();
  // Actions run only on nodes that have entered a running scene, so without this neither call
  // would come.
  kept->onEnter();
  removed->onEnter();
  TimerManager::createIntervalonObject(kept.get(), &Counter::poke, 0.5f, kept.get());
  TimerManager::createIntervalonObject(removed.get(), &Counter::poke, 0.5f, removed.get());
  tick(0.25f);
  // Half the wait has passed, so the call is still pending when cleanup cancels it.
  removed->cleanup();
  // The total reaches 1.25 seconds, long enough for a second call if the timer repeated.
  for (int i = 0; i < 4; ++i) tick(0.25f);
  EXPECT_EQ(kept->pokes, 1);
  EXPECT_EQ(removed->pokes, 0);
  kept->onExit();
}

TEST_F(Timers, EntranceMovementsSetTheirStartAtOnce) {
  engine::Ptr<engine::Node> node = engine::Node::create();
  node->onEnter();
  node->setPosition({100, 100});
  TransitionManager::moveFromByX({50, 0}, node, 0.2f);
  // The node jumps to 100 + 50 before any tick; otherwise the first frame would show it already at
  // its destination. The movement then brings it back to 100.
  EXPECT_EQ(node->getPosition(), engine::Vec2(150, 100));
  for (int i = 0; i < 60; ++i) tick(1.0f / 60);
  EXPECT_NEAR(node->getPosition().x, 100, 1e-3);
  TransitionManager::fadeIn(node, 0);
  EXPECT_EQ(node->getOpacity(), 0);
  for (int i = 0; i < 30; ++i) tick(1.0f / 60);
  EXPECT_EQ(node->getOpacity(), 255);
  node->onExit();
}

}  // namespace
