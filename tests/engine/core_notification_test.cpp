// Notifications as the game uses them: names without objects, observers that add or remove
// observers (themselves included) while a post is dispatched, object filters and the trace hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/notification_center.h"

using namespace engine;

namespace {

struct Listener : Ref {
  Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void onNote(Ref* object) {
    log->push_back(name + (object ? " with object" : ""));
    if (then) then();
  }
  std::vector<std::string>* log;
  std::string name;
  std::function<void()> then;
};

class NotificationTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto* l : {&a, &b, &c}) center->removeAllObservers(l);
    center->setPostHook(nullptr);
  }
  NotificationCenter* center = NotificationCenter::sharedNotificationCenter();
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
};

}  // namespace

TEST_F(NotificationTest, ObserversHearTheirNameInOrderOfRegistration) {
  center->addObserver(&b, &Listener::onNote, "WIN_LEVEL");
  center->addObserver(&a, &Listener::onNote, "WIN_LEVEL");
  center->addObserver(&a, &Listener::onNote, "WIN_LEVEL");  // twice: still once
  center->addObserver(&c, &Listener::onNote, "QUIT_GAME");
  center->postNotification("WIN_LEVEL");
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
  center->removeObserver(&b, "WIN_LEVEL");
  log.clear();
  center->postNotification("WIN_LEVEL");
  center->postNotification("NOBODY");
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(NotificationTest, ObserversEditedDuringDispatch) {
  // a removes itself and b (registered after it), and adds c for the same name.
  center->addObserver(&a, &Listener::onNote, "PAUSE_GAME");
  center->addObserver(&b, &Listener::onNote, "PAUSE_GAME");
  a.then = [&] {
    center->removeObserver(&a, "PAUSE_GAME");
    center->removeObserver(&b, "PAUSE_GAME");
    center->addObserver(&c, &Listener::onNote, "PAUSE_GAME");
  };
  center->postNotification("PAUSE_GAME");
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  log.clear();
  center->postNotification("PAUSE_GAME");
  EXPECT_EQ(log, (std::vector<std::string>{"c"}));

  // A handler that adds b and posts again: the nested post is a new post, so b hears it; the outer
  // post goes on with the observers it started with.
  log.clear();
  c.then = [&] {
    c.then = nullptr;
    center->addObserver(&b, &Listener::onNote, "PAUSE_GAME");
    center->postNotification("PAUSE_GAME");
  };
  center->postNotification("PAUSE_GAME");
  EXPECT_EQ(log, (std::vector<std::string>{"c", "c", "b"}));
  log.clear();
  center->postNotification("PAUSE_GAME");
  EXPECT_EQ(log, (std::vector<std::string>{"c", "b"}));
}

TEST_F(NotificationTest, ObjectFilterAndFunctionObservers) {
  Listener sender(&log, "sender");
  center->addObserver(&a, &Listener::onNote, "N", &sender);
  int calls = 0;
  center->addObserver(
      &b, [&](Ref*) { ++calls; }, "N");
  center->postNotification("N", &c);  // another object: a is filtered out
  center->postNotification("N", &sender);
  center->postNotification("N");  // no object reaches every observer
  EXPECT_EQ(log, (std::vector<std::string>{"a with object", "a"}));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(center->observerCount("N"), 2);
  EXPECT_EQ(center->removeAllObservers(&b), 1);
  EXPECT_FALSE(center->isObserving(&b, "N"));
}

TEST_F(NotificationTest, PostHookSeesEveryPostBeforeTheObservers) {
  std::vector<std::string> trace;
  center->setPostHook([&](const std::string& name, Ref*) { trace.push_back("hook " + name); });
  center->addObserver(
      &a, [&](Ref*) { trace.push_back("observer"); }, "WIN_LEVEL");
  center->postNotification("WIN_LEVEL");
  center->postNotification("UNOBSERVED");
  EXPECT_EQ(trace, (std::vector<std::string>{"hook WIN_LEVEL", "observer", "hook UNOBSERVED"}));
}

namespace {
// A game class whose Ref part is not its first base: `this` and its Ref pointer differ.
struct Interface {
  virtual ~Interface() = default;
  int padding = 0;
};
struct LateRef : Interface, Ref {
  void onNote(Ref*) { ++calls; }
  int calls = 0;
};
}  // namespace

TEST_F(NotificationTest, ObserversAreFoundByEitherPointerToTheirTarget) {
  LateRef late;
  ASSERT_NE(static_cast<const void*>(&late), static_cast<const void*>(static_cast<Ref*>(&late)));
  center->addObserver(&late, &LateRef::onNote, "N");
  EXPECT_TRUE(center->isObserving(static_cast<Ref*>(&late), "N"));
  center->postNotification("N");
  center->removeObserver(&late, "N");
  center->postNotification("N");
  EXPECT_EQ(late.calls, 1);
  center->addObserver(
      static_cast<Ref*>(&late), [&](Ref*) { ++late.calls; }, "M");
  EXPECT_EQ(center->removeAllObservers(&late), 1);
  EXPECT_EQ(center->observerCount("M"), 0);
}
