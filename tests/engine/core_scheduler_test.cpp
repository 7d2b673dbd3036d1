// The scheduler as the game uses it: repeating timers with interval, repeat and delay (the win
// judge's one-second tick), per-frame updates by priority, and edits made from inside callbacks.
#include "core_test_support.h"
#include "engine/action_instant.h"
#include "engine/scheduler.h"
#include "engine/timer.h"

using namespace engine;
using coretest::CoreTest;
using coretest::kFrame;
using coretest::ProbeNode;

namespace {

class SchedulerTest : public CoreTest {
 protected:
  ProbeNode* probe(const std::string& name) {
    auto* n = ProbeNode::create(&log, name);
    scene->addChild(n);
    return n;
  }
  // Frames (1-based, counted from now) in which the node's tick ran during the next n frames.
  std::vector<int> tickFrames(ProbeNode* n, int count) {
    std::vector<int> at;
    int frame = 0;
    n->onTick = [&] { at.push_back(frame); };
    for (frame = 1; frame <= count; ++frame) frames(1);
    n->onTick = nullptr;
    return at;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(SchedulerTest, TimersHonourIntervalRepeatAndDelay) {
  struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> frames;  // within the first 200 frames
  };
  const Case cases[] = {
      {"every second, forever", 1.0f, kRepeatForever, 0, {60, 120, 180}},
      {"every second, two repeats", 1.0f, 2, 0, {60, 120, 180}},
      {"every second, one repeat", 1.0f, 1, 0, {60, 120}},
      {"once after a delay", 0, 0, 0.5f, {30}},
      {"delay then interval", 1.0f, 2, 0.25f, {15, 75, 135}},
      {"every frame, three calls", 0, 2, 0, {1, 2, 3}},
      {"every half second", 0.5f, kRepeatForever, 0, {30, 60, 90, 120, 150, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeNode* n = probe(c.name);
    n->schedule(&ProbeNode::tick, c.interval, c.repeat, c.delay);
    EXPECT_EQ(tickFrames(n, 200), c.frames);
    EXPECT_EQ(n->isScheduled(schedule_selector(&ProbeNode::tick)), c.repeat == kRepeatForever);
    n->removeFromParent();
  }
}

TEST_F(SchedulerTest, TimerReportsTheElapsedTimeSinceItsLastCall) {
  ProbeNode* n = probe("n");
  n->schedule(&ProbeNode::tick, 1.0f);
  frames(60);
  EXPECT_NEAR(n->lastElapsed, 1.0f, 1e-4);
  n->unschedule(&ProbeNode::tick);
  n->schedule(&ProbeNode::tick, 0);
  frames(1, 0.25f);
  EXPECT_FLOAT_EQ(n->lastElapsed, 0.25f);
}

TEST_F(SchedulerTest, StandaloneTimerAsUpdateTarget) {
  // The game's repeating timers: a Timer object registered as an update target with priority 0.
  ProbeNode* target = probe("judge");
  Ptr<Timer> timer(Timer::create(target, schedule_selector(&ProbeNode::tick), 1.0f, kRepeatForever, 0));
  Scheduler* s = director()->getScheduler();
  s->scheduleUpdateForTarget(timer, 0, false);
  EXPECT_EQ(tickFrames(target, 180), (std::vector<int>{60, 120, 180}));
  s->unscheduleUpdateForTarget(timer);
  EXPECT_EQ(tickFrames(target, 120), std::vector<int>{});
  // Stopped without being released: the caller's reference keeps it and it can be reused.
  EXPECT_EQ(timer->getReferenceCount(), 1u);

  Ptr<Timer> once(Timer::create([&](float) { log.push_back("once"); }, 0, 0, 0.5f));
  s->scheduleUpdateForTarget(once, 0, false);
  frames(120);
  EXPECT_EQ(std::count(log.begin(), log.end(), "once"), 1);
  EXPECT_TRUE(once->isDone());
  s->unscheduleUpdateForTarget(once);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInSchedulingOrder) {
  ProbeNode* a = probe("a");
  ProbeNode* b = probe("b");
  ProbeNode* c = probe("c");
  ProbeNode* d = probe("d");
  c->scheduleUpdateWithPriority(5);
  a->scheduleUpdate();
  d->scheduleUpdateWithPriority(-3);
  b->scheduleUpdate();
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update d", "update a", "update b", "update c"}));
  // Rescheduling with another priority moves the target.
  c->scheduleUpdateWithPriority(-10);
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update c", "update d", "update a", "update b"}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
  ProbeNode* a = probe("a");
  ProbeNode* b = probe("b");
  ProbeNode* c = probe("c");
  a->scheduleUpdate();
  b->scheduleUpdate();
  c->scheduleUpdate();
  a->onUpdate = [&] {
    a->unscheduleUpdate();
    c->unscheduleUpdate();
  };
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update a", "update b"}));
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update b"}));

  // A timer that unschedules itself and schedules a new one: the new one starts next frame.
  b->unscheduleUpdate();
  a->schedule(&ProbeNode::tick, 0);
  a->onTick = [&] {
    a->unschedule(&ProbeNode::tick);
    b->schedule(&ProbeNode::tick, 0);
  };
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"tick a"}));
  a->onTick = nullptr;
  log.clear();
  frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"tick b", "tick b"}));
}

TEST_F(SchedulerTest, NodeRemovedDuringAnUpdateIsNotCalledAgainAndDiesAfterTheFrame) {
  ProbeNode* killer = probe("killer");
  ProbeNode* victim = probe("victim");
  killer->scheduleUpdate();
  victim->scheduleUpdate();
  victim->schedule(&ProbeNode::tick, 0);
  killer->onUpdate = [&] {
    victim->removeFromParentAndCleanup(true);
    killer->onUpdate = nullptr;
  };
  log.clear();
  frames(1);
  // The victim's update and timer were skipped; it died once the frame released it.
  EXPECT_EQ(log, (std::vector<std::string>{"update killer", "exit victim", "~victim"}));
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update killer"}));

  // A node removing itself from its own update.
  ProbeNode* self = probe("self");
  self->scheduleUpdate();
  self->onUpdate = [&] { self->removeFromParent(); };
  log.clear();
  frames(2);
  EXPECT_EQ(
      log, (std::vector<std::string>{"update killer", "update self", "exit self", "~self", "update killer"}));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirState) {
  ProbeNode* n = probe("n");
  n->schedule(&ProbeNode::tick, 1.0f);
  frames(30);
  n->pauseSchedulerAndActions();
  EXPECT_TRUE(director()->getScheduler()->isTargetPaused(n));
  EXPECT_EQ(tickFrames(n, 120), std::vector<int>{});
  n->resumeSchedulerAndActions();
  EXPECT_EQ(tickFrames(n, 60), (std::vector<int>{30}));

  // A node outside the running scene schedules paused and starts once it enters.
  auto* outside = ProbeNode::create(&log, "outside");
  outside->schedule(&ProbeNode::tick, 0.5f);
  EXPECT_EQ(tickFrames(outside, 60), std::vector<int>{});
  scene->addChild(outside);
  EXPECT_EQ(tickFrames(outside, 30), (std::vector<int>{30}));
}

TEST_F(SchedulerTest, FunctionTimersByKey) {
  Node* n = Node::create();
  scene->addChild(n);
  int a = 0, b = 0;
  n->schedule([&](float) { ++a; }, "a", 0.5f);
  n->schedule([&](float) { ++b; }, "b", 0, 1);
  frames(60);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  n->unschedule("a");
  frames(60);
  EXPECT_EQ(a, 2);
  // Rescheduling a key restarts it with the new timing and the new function.
  n->schedule([&](float) { ++a; }, "a", 0.25f);
  frames(10);
  n->schedule([&](float) { a += 100; }, "a", 1.0f);
  frames(59);
  EXPECT_EQ(a, 2);
  frames(1);
  EXPECT_EQ(a, 102);
}

TEST_F(SchedulerTest, TimeScaleSlowsEverything) {
  ProbeNode* n = probe("n");
  n->schedule(&ProbeNode::tick, 1.0f);
  director()->getScheduler()->setTimeScale(0.5f);
  EXPECT_EQ(tickFrames(n, 120), (std::vector<int>{120}));
}

namespace {
// A node class whose Node part is not its first base, so `this` and the Node pointer differ.
struct Mixin {
  virtual ~Mixin() = default;
  int padding = 0;
};
struct LateNode : Mixin, Node {
  static LateNode* create() {
    auto* n = new LateNode;
    n->autorelease();
    return n;
  }
  void tick(float) { ++ticks; }
  void done() { ++dones; }
  int ticks = 0, dones = 0;
};
}  // namespace

TEST_F(SchedulerTest, MethodsOfClassesWithTheNodeBaseSecondAreCalledOnTheRightObject) {
  LateNode* n = LateNode::create();
  scene->addChild(n);
  n->schedule(&LateNode::tick, 0);
  n->runAction(CallFunc::create(n, &LateNode::done));
  frames(3);
  EXPECT_EQ(n->ticks, 3);
  EXPECT_EQ(n->dones, 1);
  n->unschedule(&LateNode::tick);
  EXPECT_FALSE(n->isScheduled(schedule_selector(&LateNode::tick)));
  frames(2);
  EXPECT_EQ(n->ticks, 3);
}
