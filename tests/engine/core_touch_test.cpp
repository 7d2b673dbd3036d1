// Touch routing: targeted handlers by priority with swallowing, multi-touch layers getting what is
// left, window pixels turned into points, edits during dispatch, and the back key.
#include "core_test_support.h"
#include "engine/layer.h"
#include "engine/touch_dispatcher.h"

using namespace engine;
using coretest::CoreTest;

namespace {

// Logs each call and claims a touch or not as told. The tests change claims between taps and use
// onBegan to edit the dispatcher in the middle of a dispatch.
struct Handler : TargetedTouchDelegate {
  Handler(std::string n, std::vector<std::string>* l, bool claim = true)
      : name(std::move(n)), log(l), claims(claim) {}
  bool onTouchBegan(Touch* t) override {
    log->push_back(name + " began");
    // Stored in points, after the dispatcher's conversion from window pixels.
    last = t->getLocation();
    if (onBegan) onBegan();
    return claims;
  }
  void onTouchMoved(Touch* t) override {
    log->push_back(name + " moved");
    last = t->getLocation();
  }
  void onTouchEnded(Touch*) override { log->push_back(name + " ended"); }
  void onTouchCancelled(Touch*) override { log->push_back(name + " cancelled"); }
  std::string name;
  std::vector<std::string>* log;
  bool claims;
  Vec2 last;
  std::function<void()> onBegan;
};

// Logs how many touches arrive in each batch. Moves and cancels are not recorded, so they would
// not show in the log.
struct Multi : StandardTouchDelegate {
  explicit Multi(std::vector<std::string>* l) : log(l) {}
  void onTouchesBegan(const std::vector<Touch*>& t) override {
    log->push_back("multi began " + std::to_string(t.size()));
  }
  void onTouchesEnded(const std::vector<Touch*>& t) override {
    log->push_back("multi ended " + std::to_string(t.size()));
  }
  std::vector<std::string>* log;
};

class TouchTest : public CoreTest {
 protected:
  TouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }
  // Press and release on the same pixel, given in window pixels. No frame is stepped: handleTouch
  // delivers before it returns, so the log can be checked right after.
  void tap(int id, float x, float y) {
    dispatcher()->handleTouch(TouchPhase::Began, id, x, y);
    dispatcher()->handleTouch(TouchPhase::Ended, id, x, y);
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(TouchTest, LowerPriorityFirstSwallowingHidesTheTouch) {
  Handler menu("menu", &log), popup("popup", &log), watcher("watcher", &log, false);
  Multi game(&log);
  dispatcher()->addTargetedDelegate(&menu, 0, true);
  dispatcher()->addTargetedDelegate(&popup, -10, true);
  // Added last but asked first, because the lowest number goes first: -20, then -10, then 0.
  dispatcher()->addTargetedDelegate(&watcher, -20, false);
  dispatcher()->addStandardDelegate(&game, 0);
  tap(1, 10, 10);
  // The watcher declines, the popup claims and swallows: neither the menu nor the game sees it.
  EXPECT_EQ(log, (std::vector<std::string>{"watcher began", "popup began", "popup ended"}));

  log.clear();
  // The popup is still registered as swallowing, but that takes effect only for a touch it claims.
  // The touch therefore goes on to the menu, which claims and swallows it before the multi-touch
  // delegate.
  popup.claims = false;
  tap(1, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"watcher began", "popup began", "menu began", "menu ended"}));

  log.clear();
  dispatcher()->removeDelegate(&menu);
  tap(1, 10, 10);
  // Nobody swallowed: the multi-touch delegate receives it; unclaimed handlers get no end.
  EXPECT_EQ(log,
            (std::vector<std::string>{"watcher began", "popup began", "multi began 1", "multi ended 1"}));
}

TEST_F(TouchTest, EqualPrioritiesAskTheNewestFirstAndNonSwallowersShare) {
  Handler older("older", &log), newer("newer", &log);
  dispatcher()->addTargetedDelegate(&older, 0, false);
  dispatcher()->addTargetedDelegate(&newer, 0, false);
  dispatcher()->handleTouch(TouchPhase::Began, 3, 0, 0);
  dispatcher()->handleTouch(TouchPhase::Moved, 3, 5, 0);
  // A cancel finishes the touch just as an end does, so no active touch remains afterwards.
  dispatcher()->handleTouch(TouchPhase::Cancelled, 3, 5, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"newer began", "older began", "newer moved", "older moved",
                                           "newer cancelled", "older cancelled"}));
  EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

TEST_F(TouchTest, PixelsBecomePointsWithTheOriginBottomLeft) {
  director()->setWinSizeInPixels({1920, 1280});
  director()->setContentScaleFactor(2);
  // 1920 x 1280 pixels at scale 2 make 960 x 640 points.
  EXPECT_EQ(director()->getWinSize(), Size(960, 640));
  Handler h("h", &log);
  dispatcher()->addTargetedDelegate(&h, 0, true);
  dispatcher()->handleTouch(TouchPhase::Began, 1, 100, 200);
  // x is 100 / 2 = 50. y is flipped, since pixels count from the top: 640 - 200 / 2 = 540.
  EXPECT_EQ(h.last, Vec2(50, 540));
  dispatcher()->handleTouch(TouchPhase::Moved, 1, 300, 1280);
  // The bottom pixel edge becomes zero: 640 - 1280 / 2 = 0.
  EXPECT_EQ(h.last, Vec2(150, 0));
  dispatcher()->handleTouch(TouchPhase::Ended, 1, 300, 1280);
}

TEST_F(TouchTest, HandlersRemovedDuringDispatchAreNotCalledAndAddedOnesWait) {
  Handler first("first", &log, false), second("second", &log), late("late", &log);
  dispatcher()->addTargetedDelegate(&first, 0, true);
  dispatcher()->addTargetedDelegate(&second, 1, true);
  // Both edits happen while the first handler is being asked. The second one was next in line for
  // this same touch, so its removal must count at once, while the late one has to wait for the
  // next touch in spite of its lower priority number.
  first.onBegan = [&] {
    dispatcher()->removeDelegate(&second);
    dispatcher()->addTargetedDelegate(&late, -5, true);
  };
  tap(1, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
  first.onBegan = nullptr;
  log.clear();
  tap(1, 0, 0);
  // Now at -5 the late handler is asked before the first, and it claims and swallows the touch, so
  // the first is missing from the log.
  EXPECT_EQ(log, (std::vector<std::string>{"late began", "late ended"}));
}

TEST_F(TouchTest, TouchesAreIgnoredWhileDispatchIsOff) {
  Handler h("h", &log);
  dispatcher()->addTargetedDelegate(&h, 0, true);
  dispatcher()->setDispatchEvents(false);
  tap(1, 0, 0);
  EXPECT_TRUE(log.empty());
  // A touch that was down before delivery stopped still gets its end.
  dispatcher()->setDispatchEvents(true);
  // Claimed while delivery is on. That claim is what entitles the handler to the end sent after
  // delivery is switched off.
  dispatcher()->handleTouch(TouchPhase::Began, 2, 0, 0);
  dispatcher()->setDispatchEvents(false);
  dispatcher()->handleTouch(TouchPhase::Ended, 2, 0, 0);
  dispatcher()->setDispatchEvents(true);
  EXPECT_EQ(log, (std::vector<std::string>{"h began", "h ended"}));
}

namespace {
// A layer that overrides both forms of touch callback, so the log tells which mode delivered:
// "began" for one-by-one, "touches" for the multi-touch list. It claims every single touch and
// logs no ends.
struct TestLayer : Layer {
  static TestLayer* create(std::vector<std::string>* log, std::string name) {
    auto* l = new TestLayer;
    l->init();
    l->log = log;
    l->setName(std::move(name));
    l->autorelease();
    return l;
  }
  bool onTouchBegan(Touch*) override {
    log->push_back(getName() + " began");
    return true;
  }
  void onTouchesBegan(const std::vector<Touch*>&) override { log->push_back(getName() + " touches"); }
  void onBackKey() override { log->push_back(getName() + " back"); }
  std::vector<std::string>* log = nullptr;
};
}  // namespace

TEST_F(TouchTest, LayersRegisterWhileRunningAndTakeTheBackKeyEvenWhenHidden) {
  auto* multi = TestLayer::create(&log, "game");
  multi->setTouchEnabled(true);
  auto* single = TestLayer::create(&log, "menu");
  // The other layer keeps the default mode, which delivers lists of touches.
  single->setTouchMode(TouchMode::OneByOne);
  single->setTouchEnabled(true);
  // The menu claims the touch, so without this the game layer would get nothing.
  single->setSwallowsTouches(false);
  single->setBackKeyEnabled(true);
  multi->setBackKeyEnabled(true);
  // Not running yet: nothing registered.
  tap(1, 0, 0);
  EXPECT_FALSE(dispatcher()->dispatchBackKey());
  EXPECT_TRUE(log.empty());

  scene->addChild(multi);
  scene->addChild(single);
  single->setVisible(false);
  tap(1, 0, 0);
  EXPECT_TRUE(dispatcher()->dispatchBackKey());
  // One back key press reaches both layers. The menu enabled its key first, yet the game layer,
  // which joined the scene first, hears it first.
  EXPECT_EQ(log, (std::vector<std::string>{"menu began", "game touches", "game back", "menu back"}));

  log.clear();
  // Touch and back key are separate registrations: each layer loses one here and keeps the other.
  single->setTouchEnabled(false);
  multi->setBackKeyEnabled(false);
  tap(1, 0, 0);
  dispatcher()->dispatchBackKey();
  EXPECT_EQ(log, (std::vector<std::string>{"game touches", "menu back"}));

  log.clear();
  // Leaving the scene ends the registrations although the enabled flags were never cleared. With
  // no layer left to take it, dispatchBackKey reports false.
  multi->removeFromParent();
  single->removeFromParent();
  frames(1);
  tap(1, 0, 0);
  EXPECT_FALSE(dispatcher()->dispatchBackKey());
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, ALostTouchUpIsCancelledWhenTheSameFingerComesDownAgain) {
  Handler h("h", &log);
  dispatcher()->addTargetedDelegate(&h, 0, true);
  dispatcher()->handleTouch(TouchPhase::Began, 1, 0, 0);
  // Finger 1 is still down as far as the dispatcher knows. It cancels the old touch first and then
  // begins a new one, so the handler gets a closing call for each touch it claimed.
  dispatcher()->handleTouch(TouchPhase::Began, 1, 50, 50);
  dispatcher()->handleTouch(TouchPhase::Ended, 1, 50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"h began", "h cancelled", "h began", "h ended"}));
  // Events of fingers that never came down are ignored.
  log.clear();
  dispatcher()->handleTouch(TouchPhase::Moved, 9, 0, 0);
  dispatcher()->handleTouch(TouchPhase::Ended, 9, 0, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

TEST_F(TouchTest, ChangingALayersPriorityWhileRunningReordersIt) {
  auto* low = TestLayer::create(&log, "low");
  auto* high = TestLayer::create(&log, "high");
  // Both layers keep the same default priority, so only the order in which they join the scene
  // decides who is asked first.
  for (TestLayer* l : {low, high}) {
    l->setTouchMode(TouchMode::OneByOne);
    l->setTouchEnabled(true);
    scene->addChild(l);
  }
  tap(1, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"high began"}));  // newest first, swallowed
  log.clear();
  // A larger number means asked later, so despite its name this layer now comes after the other
  // one, which swallows the touch. The change applies without leaving the scene or enabling
  // touches again.
  high->setTouchPriority(5);
  tap(1, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"low began"}));
}
