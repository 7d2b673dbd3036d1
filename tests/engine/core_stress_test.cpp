// Random edits from inside callbacks: nodes removed, re-added and reparented from updates, timers,
// actions and notification handlers while the frame runs. The sanitizer pass turns any dangling
// pointer into a failure; the test itself checks that every node dies once the game ends.
#include <random>

#include "core_test_support.h"
#include "engine/actions.h"
#include "engine/notification_center.h"

using namespace engine;
using coretest::CoreTest;

namespace {

int g_live = 0;
int g_edits = 0;

class Chaos : public Node {
 public:
  static Chaos* create(std::mt19937* rng, std::vector<Chaos*>* pool) {
    auto* c = new Chaos;
    c->rng_ = rng;
    c->pool_ = pool;
    c->autorelease();
    return c;
  }
  // The pool holds no references: a node removed from the tree can die at once, inside the
  // callback that removed it, exactly as in the game.
  ~Chaos() override {
    --g_live;
    NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    std::erase(*pool_, this);
  }
  void update(float) override { act(); }
  void tick(float) { act(); }
  void onNote(Ref*) { act(); }
  // One random edit of the tree, the schedules or the actions.
  void act() {
    if (pool_->empty()) return;
    Chaos* other = (*pool_)[pick(pool_->size())];
    ++g_edits;
    switch (pick(13)) {
      case 0:
        other->removeFromParentAndCleanup(true);
        break;
      case 1:
        other->removeFromParentAndCleanup(false);
        break;
      case 2:
        if (!other->getParent() && other != this && !isDescendantOf(other))
          addChild(other, static_cast<int>(pick(5)) - 2);
        break;
      case 3:
        other->scheduleUpdateWithPriority(static_cast<int>(pick(3)) - 1);
        break;
      case 4:
        other->unscheduleUpdate();
        break;
      case 5:
        other->schedule(&Chaos::tick, pick(3) * 0.05f, static_cast<unsigned>(pick(3)), pick(2) * 0.1f);
        break;
      case 6:
        other->unschedule(&Chaos::tick);
        break;
      case 7:
        other->runAction(
            Sequence::create({DelayTime::create(pick(4) * 0.02f), CallFunc::create(other, &Chaos::act),
                              RemoveSelf::create(pick(2) == 0)}));
        break;
      case 8:
        other->stopAllActions();
        break;
      case 9:
        other->cleanup();
        break;
      case 10:
        NotificationCenter::sharedNotificationCenter()->postNotification("chaos");
        break;
      case 11:
        if (pick(2)) {
          NotificationCenter::sharedNotificationCenter()->addObserver(other, &Chaos::onNote, "chaos");
        } else {
          NotificationCenter::sharedNotificationCenter()->removeObserver(other, "chaos");
        }
        break;
      case 12:
        if (pool_->size() < 40) addChild(Chaos::create(rng_, pool_));
        break;
    }
  }

 private:
  Chaos() { ++g_live; }
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(*rng_); }
  bool isDescendantOf(const Node* n) const {
    for (const Node* p = getParent(); p; p = p->getParent())
      if (p == n) return true;
    return false;
  }
  std::mt19937* rng_ = nullptr;
  std::vector<Chaos*>* pool_ = nullptr;
};

}  // namespace

TEST_F(CoreTest, RandomEditsFromCallbacksNeverBreakTheFrame) {
  int notes = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    std::vector<Chaos*> pool;
    for (int i = 0; i < 24; ++i) pool.push_back(Chaos::create(&rng, &pool));
    for (Chaos* c : std::vector<Chaos*>(pool)) {
      scene->addChild(c);
      c->scheduleUpdate();
    }
    g_edits = 0;
    NotificationCenter::sharedNotificationCenter()->addObserver(
        &notes, [&](Ref*) { ++notes; }, "chaos");
    frames(120);
    EXPECT_GT(notes, 0);
    EXPECT_GT(g_edits, 30);  // the chaos really happened
    NotificationCenter::sharedNotificationCenter()->removeAllObservers(&notes);
    // End the game: the scene and every schedule and action go. Nodes left outside the tree are
    // only held by the pool of autoreleased objects; after that no node may survive.
    director()->end();
    director()->step(0);
    EXPECT_EQ(g_live, 0);
    EXPECT_TRUE(pool.empty());
    scene = Scene::create();
    director()->runWithScene(scene);
    director()->step(0);
  }
}
