// Timing and composition of actions as the game relies on them: one-shot calls built as
// delay + call, spawns, repeats, stacking moves, eases, and cancellation by clean-up.
#include <cmath>

#include "core_test_support.h"
#include "engine/actions.h"

using namespace engine;
using coretest::CoreTest;
using coretest::kFrame;

namespace {

class ActionTest : public CoreTest {
 protected:
  Node* addNode() {
    Node* n = Node::create();
    scene->addChild(n);
    return n;
  }
};

// Step frames until calls changes, returning the 1-based frame number (or -1 after limit frames).
int frameOfFirstCall(const int& calls, int limit) {
  for (int f = 1; f <= limit; ++f) {
    Director::sharedDirector()->step(kFrame);
    if (calls > 0) return f;
  }
  return -1;
}

}  // namespace

TEST_F(ActionTest, DelayThenCallFiresOnceOnTheFrameTheDelayEnds) {
  struct Case {
    float delay;
    int frame;
  };
  // At 60 frames per second a delay of d seconds ends in frame round(60 d); a zero delay fires in
  // the first frame after the action was started.
  for (Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{0.1f, 6}, Case{0.0f, 1}, Case{2.0f, 120}}) {
    SCOPED_TRACE(c.delay);
    Node* n = addNode();
    int calls = 0;
    n->runAction(Sequence::create({DelayTime::create(c.delay), CallFunc::create([&] { ++calls; })}));
    EXPECT_EQ(frameOfFirstCall(calls, 200), c.frame);
    frames(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->removeFromParent();
  }
}

TEST_F(ActionTest, SeveralCallsInARowFireInTheSameFrameInOrder) {
  Node* n = addNode();
  std::vector<int> order;
  n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { order.push_back(1); }),
                                 CallFunc::create([&] { order.push_back(2); }), DelayTime::create(0.5f),
                                 CallFunc::create([&] { order.push_back(3); })}));
  frames(29);
  EXPECT_TRUE(order.empty());
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  frames(29);
  EXPECT_EQ(order.size(), 2u);
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestAction) {
  Node* n = addNode();
  int done = 0;
  auto* spawn = Spawn::create(
      {MoveBy::create(0.5f, Vec2(30, 0)), ScaleTo::create(1.5f, 2.0f), CallFunc::create([&] { ++done; })});
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1.5f);
  int ended = 0;
  n->runAction(Sequence::create({spawn, CallFunc::create([&] { ++ended; })}));
  frames(1);
  EXPECT_EQ(done, 1);  // the instant part fires at once
  frames(29);
  EXPECT_FLOAT_EQ(n->getPositionX(), 30);  // the short move is over at 0.5 s
  EXPECT_LT(n->getScale(), 2.0f);
  frames(59);
  EXPECT_EQ(ended, 0);
  frames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 30);
}

TEST_F(ActionTest, RepeatForeverRestartsWithoutDrift) {
  Node* n = addNode();
  int calls = 0;
  n->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })})));
  frames(29);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  frames(570);  // 10 s in all
  EXPECT_EQ(calls, 20);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  n->stopAllActions();
  frames(60);
  EXPECT_EQ(calls, 20);
}

TEST_F(ActionTest, RepeatRunsTheGivenNumberOfRoundsAndRestartsRelativeMoves) {
  Node* n = addNode();
  int calls = 0;
  n->runAction(Repeat::create(
      Sequence::create({MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })}), 3));
  frames(15);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(n->getPositionX(), 10);
  frames(30);
  EXPECT_EQ(calls, 3);
  EXPECT_FLOAT_EQ(n->getPositionX(), 30);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  frames(60);
  EXPECT_EQ(calls, 3);

  // Instant actions repeated: all rounds in the first frame.
  int instant = 0;
  n->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 4));
  frames(1);
  EXPECT_EQ(instant, 4);
}

TEST_F(ActionTest, RelativeMovesStackWithOtherMovement) {
  Node* n = addNode();
  n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  n->runAction(MoveBy::create(1.0f, Vec2(0, -30)));
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
  EXPECT_NEAR(n->getPositionY(), -15, 1e-3);
  n->setPosition(n->getPosition() + Vec2(100, 0));  // the game moves it meanwhile
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 160, 1e-3);
  EXPECT_NEAR(n->getPositionY(), -30, 1e-3);

  // MoveTo ends exactly at its goal from wherever the node started.
  n->runAction(MoveTo::create(0.5f, Vec2(7, 9)));
  frames(30);
  EXPECT_EQ(n->getPosition(), Vec2(7, 9));
}

TEST_F(ActionTest, PropertyActionsReachTheirEndValues) {
  Node* n = addNode();
  n->setRotation(350);
  n->setOpacity(0);
  n->setColor({255, 0, 0});
  n->runAction(Spawn::create({RotateTo::create(1, 10), FadeIn::create(1), TintTo::create(1, 0, 0, 255),
                              ScaleBy::create(1, 3), JumpBy::create(1, Vec2(40, 0), 25, 2)}));
  frames(15);
  // RotateTo turns the short way: from 350 through 360 to 10 (+20 in all).
  EXPECT_NEAR(n->getRotation(), 355, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 25, 1e-3);  // top of the first hop at a quarter
  frames(45);
  EXPECT_NEAR(std::fmod(n->getRotation(), 360.0f), 10, 1e-3);
  EXPECT_EQ(n->getOpacity(), 255);
  EXPECT_EQ(n->getColor(), (Color3B{0, 0, 255}));
  EXPECT_FLOAT_EQ(n->getScale(), 3);
  EXPECT_EQ(n->getPosition(), Vec2(40, 0));

  n->runAction(Sequence::create({FadeOut::create(0.5f), Hide::create()}));
  n->runAction(TintBy::create(0.5f, 100, -300, 0));
  frames(30);
  EXPECT_EQ(n->getOpacity(), 0);
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->getColor(), (Color3B{100, 0, 255}));

  n->runAction(BezierTo::create(1, {Vec2(100, 100), Vec2(40, 0), Vec2(100, 40)}));
  frames(60);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 100, 1e-3);
}

TEST_F(ActionTest, EasesReshapeProgressAndLandOnTheEnd) {
  Node* a = addNode();
  Node* b = addNode();
  Node* c = addNode();
  a->runAction(EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2));
  b->runAction(EaseOut::create(MoveBy::create(1, Vec2(100, 0)), 2));
  c->runAction(EaseElasticOut::create(MoveBy::create(1, Vec2(100, 0)), 0.3f));
  frames(30);
  EXPECT_NEAR(a->getPositionX(), 25, 0.01);  // 0.5^2
  EXPECT_NEAR(b->getPositionX(), 100 * std::sqrt(0.5f), 0.01);
  frames(30);
  EXPECT_FLOAT_EQ(a->getPositionX(), 100);
  EXPECT_FLOAT_EQ(b->getPositionX(), 100);
  EXPECT_FLOAT_EQ(c->getPositionX(), 100);

  // Early on the elastic ease overshoots the goal.
  Node* d = addNode();
  d->runAction(EaseElasticOut::create(MoveBy::create(1, Vec2(100, 0)), 0.3f));
  float maxX = 0;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    maxX = std::max(maxX, d->getPositionX());
  }
  EXPECT_GT(maxX, 110);
}

TEST_F(ActionTest, RemovalWithCleanupCancelsActionsAndWithoutCleanupPausesThem) {
  Node* parent = addNode();
  Node* n = Node::create();
  parent->addChild(n);
  int calls = 0;
  n->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { ++calls; })}));
  Ptr<Node> keep(n);
  frames(30);
  n->removeFromParentAndCleanup(true);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  frames(60);
  EXPECT_EQ(calls, 0);

  // Without clean-up the action only pauses and goes on once the node is back in the scene.
  n->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { ++calls; })}));
  parent->addChild(n);
  frames(30);
  n->removeFromParentAndCleanup(false);
  frames(120);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  parent->addChild(n);
  frames(29);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);

  // Removing an ancestor with clean-up cancels the descendants' actions too.
  n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
  parent->removeFromParentAndCleanup(true);
  frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, AnActionMayRemoveItsNodeOrStopItsOwnSequence) {
  std::vector<std::string> log;
  auto* n = coretest::ProbeNode::create(&log, "n");
  scene->addChild(n);
  int after = 0;
  n->runAction(
      Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
  frames(6);
  // The clean-up of the removal stopped the rest of the sequence; the node died at the frame end.
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "~n");

  Node* m = addNode();
  int calls = 0;
  m->runAction(
      Sequence::create({CallFunc::create([&] { m->stopAllActions(); }), CallFunc::create([&] { ++calls; })}));
  m->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
  frames(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(m->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StopByTagAndActionsStartedDuringAFrameWaitForTheNext) {
  Node* n = addNode();
  auto* move = MoveBy::create(1, Vec2(60, 0));
  move->setTag(7);
  n->runAction(move);
  n->runAction(RotateBy::create(1, 90));
  EXPECT_EQ(n->getActionByTag(7), move);
  frames(30);
  n->stopActionByTag(7);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
  EXPECT_NEAR(n->getRotation(), 90, 1e-3);

  // A call that starts a move: the move first advances in the following frame.
  n->setPosition(0, 0);
  n->runAction(CallFunc::create([n] { n->runAction(MoveBy::create(1, Vec2(60, 0))); }));
  frames(1);
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  frames(1);
  EXPECT_NEAR(n->getPositionX(), 1, 1e-3);
}

TEST_F(ActionTest, CloneGivesAnIndependentCopy) {
  Node* a = addNode();
  Node* b = addNode();
  int calls = 0;
  auto* seq = Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })});
  a->runAction(seq);
  b->runAction(seq->clone());
  frames(30);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(a->getPositionX(), 10);
  EXPECT_FLOAT_EQ(b->getPositionX(), 10);
}

TEST_F(ActionTest, InvalidDurationsBecomeZero) {
  auto* d = DelayTime::create(-1);
  EXPECT_FLOAT_EQ(d->getDuration(), 0);
  auto* m = MoveBy::create(std::nanf(""), Vec2(5, 0));
  EXPECT_FLOAT_EQ(m->getDuration(), 0);
  Node* n = addNode();
  n->runAction(m);
  frames(1);
  EXPECT_FLOAT_EQ(n->getPositionX(), 5);
}

namespace {
// A custom timed effect built on the interval base, as the game's shake is: it records the calls
// the engine makes and nudges its node sideways by t, undoing the nudge when it stops.
class Nudge : public ActionInterval {
 public:
  static Nudge* create(float duration, std::vector<std::string>* log) {
    auto* n = new Nudge;
    if (!n->initWithDuration(duration)) {
      delete n;
      return nullptr;
    }
    n->log_ = log;
    n->autorelease();
    return n;
  }
  Nudge* clone() const override { return create(duration_, log_); }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    log_->push_back("start");
  }
  void update(float t) override {
    progress.push_back(t);
    Vec2 p = target_->getPosition();
    target_->setPosition(p.x - offset_ + t, p.y);
    offset_ = t;
  }
  void stop() override {
    log_->push_back("stop");
    target_->setPosition(target_->getPosition() - Vec2(offset_, 0));
    ActionInterval::stop();
  }
  std::vector<float> progress;

 private:
  Nudge() = default;
  std::vector<std::string>* log_ = nullptr;
  float offset_ = 0;
};
}  // namespace

TEST_F(ActionTest, CustomIntervalActionsGetStartProgressAndStop) {
  std::vector<std::string> log;
  EXPECT_EQ(Nudge::create(-1, &log), nullptr);  // the base refuses a bad duration
  Node* n = addNode();
  n->setPosition(100, 0);
  Ptr<Nudge> nudge(Nudge::create(0.5f, &log));
  n->runAction(nudge);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  frames(15);
  EXPECT_NEAR(n->getPositionX(), 100.5f, 1e-4);
  frames(15);
  ASSERT_EQ(nudge->progress.size(), 30u);
  EXPECT_TRUE(std::is_sorted(nudge->progress.begin(), nudge->progress.end()));
  EXPECT_FLOAT_EQ(nudge->progress.back(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "stop"}));
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
  EXPECT_EQ(nudge->getTarget(), nullptr);

  // Stopped early (by its node's stopAllActions, or inside a sequence that is stopped), it still
  // gets its stop and puts the node back.
  log.clear();
  n->runAction(Sequence::create({DelayTime::create(0.1f), Nudge::create(1, &log)}));
  frames(20);
  EXPECT_GT(n->getPositionX(), 100);
  n->stopAllActions();
  EXPECT_EQ(log, (std::vector<std::string>{"start", "stop"}));
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

TEST_F(ActionTest, ANodeHeldOnlyByItsActionsSurvivesItsOwnCleanup) {
  // Removed without clean-up, the node lives on through its running action alone. Its cleanup then
  // stops that action, dropping the last reference while cleanup still has timers to remove: the
  // node must last until the end of the frame.
  std::vector<std::string> log;
  auto* n = coretest::ProbeNode::create(&log, "n");
  scene->addChild(n);
  n->runAction(DelayTime::create(5));
  n->schedule(&coretest::ProbeNode::tick, 1.0f);
  frames(1);
  n->removeFromParentAndCleanup(false);
  log.clear();
  n->cleanup();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(n->isScheduled(schedule_selector(&coretest::ProbeNode::tick)));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"~n"}));
}
