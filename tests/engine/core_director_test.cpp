// The director's frame: scene switching with and without a fade through black, pause and resume,
// the animation loop switch, and the once-per-frame drain of the autorelease pool.
#include "core_test_support.h"
#include "engine/actions.h"
#include "engine/scheduler.h"
#include "engine/touch_dispatcher.h"
#include "engine/transition_fade.h"

using namespace engine;
using coretest::CoreTest;
using coretest::kFrame;
using coretest::ProbeNode;
using coretest::RecordingRenderer;

namespace {

class DirectorTest : public CoreTest {
 protected:
  // A scene holding a probe that logs its life cycle and draws.
  Scene* probeScene(const std::string& name) {
    Scene* s = Scene::create();
    s->addChild(ProbeNode::create(&log, name));
    return s;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheNextStep) {
  std::vector<Scene*> observed;
  director()->setSceneObserver([&](Scene* s) { observed.push_back(s); });
  Scene* first = probeScene("first");
  director()->replaceScene(first);
  EXPECT_EQ(director()->getRunningScene(), scene);
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), first);
  Scene* second = probeScene("second");
  director()->replaceScene(second);
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), second);
  EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second", "~first"}));
  EXPECT_EQ(observed, (std::vector<Scene*>{first, second}));
}

TEST_F(DirectorTest, FadeThroughBlackShowsOldThenNewAndEndsAfterTheDuration) {
  RecordingRenderer r;
  director()->setRenderer(&r);
  Scene* first = probeScene("first");
  director()->replaceScene(first);
  frames(1);
  Scene* second = probeScene("second");
  director()->replaceScene(second, 1.0f);
  log.clear();
  r.rects.clear();
  r.colors.clear();
  frames(1);
  // The new scene is entered as the fade starts; the old one is still drawn, under a veil.
  EXPECT_EQ(log, (std::vector<std::string>{"enter second", "draw first"}));
  EXPECT_TRUE(director()->getRunningScene()->isTransition());
  EXPECT_FALSE(director()->getTouchDispatcher()->isDispatchEvents());
  // The veil has not begun to darken: at opacity 0 it would change no pixel, so it is not drawn.
  EXPECT_TRUE(r.colors.empty());

  // The veil darkens to black at half-time, when the new scene starts to show, and lightens again.
  // The fade's clock starts with the frame after the one that entered it.
  int frame = 1;
  int blackAt = -1, secondShownAt = -1;
  std::uint8_t previous = 0;
  bool darkening = true, monotonic = true;
  while (director()->getRunningScene() != second && frame < 200) {
    log.clear();
    r.colors.clear();
    frames(1);
    ++frame;
    if (director()->getRunningScene() == second) break;
    ASSERT_LE(r.colors.size(), 1u);
    std::uint8_t veil = r.colors.empty() ? 0 : r.colors.back().a;
    if (!r.colors.empty()) {
      EXPECT_EQ(r.rects.back(), Rect(0, 0, 960, 640));
    }
    if (veil == 255 && blackAt < 0) blackAt = frame;
    if (secondShownAt < 0 && std::find(log.begin(), log.end(), "draw second") != log.end())
      secondShownAt = frame;
    if (darkening && veil < previous) darkening = false;
    if (darkening ? veil < previous : veil > previous) monotonic = false;
    previous = veil;
  }
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(blackAt, 31);
  EXPECT_EQ(secondShownAt, 31);
  EXPECT_EQ(frame, 61);  // one frame to enter the fade, 60 of fading
  EXPECT_EQ(director()->getRunningScene(), second);
  EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
  EXPECT_EQ(log, (std::vector<std::string>{"exit first", "~first", "draw second"}));
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"draw second"}));
}

TEST_F(DirectorTest, ASwitchDuringAFadeEndsTheFadeCleanly) {
  Scene* a = probeScene("a");
  director()->replaceScene(a);
  frames(1);
  director()->replaceScene(probeScene("b"), 2.0f);
  frames(10);
  director()->replaceScene(probeScene("c"));
  frames(1);
  EXPECT_FALSE(director()->getRunningScene()->isTransition());
  EXPECT_EQ(director()->getRunningScene()->getChildren()[0]->getName(), "c");
  // Every scene that entered also left, and the two left behind died.
  for (const char* n : {"a", "b"}) {
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("exit ") + n), log.end()) << n;
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("~") + n), log.end()) << n;
  }
  EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(DirectorTest, PauseFreezesTheGameAndResumeSkipsThePausedTime) {
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(MoveBy::create(1, Vec2(60, 0)));
  frames(10);
  director()->pause();
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 0.25);
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
  director()->resume();
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  frames(1, 5.0f);  // the host's first dt after resuming covers the pause: ignored
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
  frames(10);
  EXPECT_NEAR(n->getPositionX(), 20, 1e-3);

  director()->stopAnimation();
  unsigned long before = director()->getTotalFrames();
  frames(10);
  EXPECT_EQ(director()->getTotalFrames(), before);
  EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
  director()->startAnimation();
  frames(1);
  EXPECT_EQ(director()->getTotalFrames(), before + 1);
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
  std::vector<std::string>& events = log;
  auto* loose = ProbeNode::create(&events, "loose");
  auto* kept = ProbeNode::create(&events, "kept");
  scene->addChild(kept);
  EXPECT_EQ(loose->getReferenceCount(), 1u);
  EXPECT_EQ(kept->getReferenceCount(), 2u);
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"enter kept", "~loose"}));
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  // Objects autoreleased by destructors during the drain are drained in the same frame.
  struct Chain : Ref {
    std::vector<std::string>* ev;
    explicit Chain(std::vector<std::string>* e) : ev(e) {}
    ~Chain() override {
      ev->push_back("~chain");
      ProbeNode::create(ev, "orphan");
    }
  };
  (new Chain(&events))->autorelease();
  events.clear();
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"~chain", "~orphan"}));
  EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

TEST_F(DirectorTest, WindowSizeInPointsAndPixels) {
  director()->setWinSizeInPixels({2048, 1536});
  director()->setContentScaleFactor(2);
  EXPECT_EQ(director()->getWinSizeInPixels(), Size(2048, 1536));
  EXPECT_EQ(director()->getWinSize(), Size(1024, 768));
  EXPECT_EQ(director()->convertToGL({10, 8}), Vec2(10, 760));
  EXPECT_EQ(director()->convertToUI({10, 760}), Vec2(10, 8));
  director()->setContentScaleFactor(0);  // refused
  EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 2);
}

TEST_F(DirectorTest, ObserverHearsTheIncomingSceneOnceWhenAFadeStarts) {
  std::vector<Scene*> observed;
  director()->setSceneObserver([&](Scene* s) { observed.push_back(s); });
  Scene* next = probeScene("next");
  director()->replaceScene(next, 0.5f);
  frames(40);
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_EQ(observed, (std::vector<Scene*>{next}));
  // Without a running scene there is nothing to fade from: the switch is immediate.
  director()->end();
  Scene* fresh = probeScene("fresh");
  director()->replaceScene(fresh, 1.0f);
  frames(1);
  EXPECT_EQ(director()->getRunningScene(), fresh);
}

TEST_F(DirectorTest, OnDemandDrawsOnlyTheFramesAskedFor) {
  RecordingRenderer r;
  director()->setRenderer(&r);
  director()->replaceScene(probeScene("shown"));
  frames(2);
  EXPECT_EQ(r.frames, 2);  // by default every step draws
  director()->setDrawOnDemand(true);
  log.clear();
  const unsigned long stepsBefore = director()->getTotalFrames();
  frames(3);
  EXPECT_EQ(r.frames, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(director()->getTotalFrames(), stepsBefore + 3);  // the game went on all the same
  director()->drawNextFrame();
  frames(2);  // the request holds for one step only
  EXPECT_EQ(r.frames, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"draw shown"}));
  director()->end();
  EXPECT_FALSE(director()->isDrawOnDemand());
}
