// The scene graph: z-order iteration, tags, transforms with anchor and rotation, bounding boxes,
// cascading opacity and colour, and the life-cycle calls of adding and removing.
#include <cmath>

#include "core_test_support.h"
#include "engine/touch.h"

using namespace engine;
using coretest::CoreTest;
using coretest::ProbeNode;
using coretest::RecordingRenderer;

namespace {

class NodeTest : public CoreTest {
 protected:
  std::vector<std::string> log;
};

std::vector<std::string> names(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (Node* n : nodes) out.push_back(n->getName());
  return out;
}

void expectNear(const Vec2& a, const Vec2& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
  EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}

}  // namespace

TEST_F(NodeTest, ChildrenIterateByZThenInsertionAndDrawNegativeFirst) {
  auto* parent = ProbeNode::create(&log, "P");
  const std::pair<const char*, int> kids[] = {{"a", 1}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}, {"f", 0}};
  for (auto [name, z] : kids) parent->addChild(ProbeNode::create(&log, name), z);
  EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"b", "e", "c", "f", "a", "d"}));

  // Reordering makes the child the latest of its new z.
  parent->reorderChild(parent->getChildren()[0], 0);  // b
  EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"e", "c", "f", "b", "a", "d"}));
  parent->getChildren()[4]->setZOrder(-5);  // a
  EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"a", "e", "c", "f", "b", "d"}));

  scene->addChild(parent);
  RecordingRenderer r;
  director()->setRenderer(&r);
  log.clear();
  frames(1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"draw a", "draw e", "draw P", "draw c", "draw f", "draw b", "draw d"}));
  // Invisible subtrees are skipped entirely.
  parent->getChildByTag(Node::kInvalidTag)->setVisible(false);  // the first child: a
  parent->setVisible(true);
  log.clear();
  frames(1);
  EXPECT_EQ(log.front(), "draw e");
  parent->setVisible(false);
  log.clear();
  frames(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(NodeTest, TagsFindAndRemoveChildren) {
  Node* parent = Node::create();
  Node* x = Node::create();
  Node* y = Node::create();
  parent->addChild(x, 0, 10);
  parent->addChild(y, 0, 20);
  EXPECT_EQ(parent->getChildByTag(20), y);
  EXPECT_EQ(parent->getChildByTag(30), nullptr);
  parent->removeChildByTag(10);
  EXPECT_EQ(parent->getChildByTag(10), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  // A child with a parent cannot be added elsewhere; the tree stays as it was.
  Node* other = Node::create();
  other->addChild(y);
  EXPECT_EQ(y->getParent(), parent);
  EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ConversionWithAnchorRotationAndScale) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setContentSize({40, 20});
  parent->setAnchorPoint({0.5f, 0.5f});
  parent->setRotation(90);  // clockwise
  Node* child = Node::create();
  child->setPosition(40, 20);  // the parent's top-right corner, in its own space
  parent->addChild(child);

  // The anchor (20, 10) sits at (100, 50). Turning 90° clockwise maps the local offset (20, 10)
  // from the anchor to (10, -20).
  expectNear(parent->convertToWorldSpace({20, 10}), {100, 50});
  expectNear(child->convertToWorldSpace({0, 0}), {110, 30});
  expectNear(parent->convertToWorldSpace({0, 0}), {90, 70});
  expectNear(parent->convertToNodeSpace({110, 30}), {40, 20});
  expectNear(parent->convertToNodeSpaceAR({110, 30}), {20, 10});
  expectNear(parent->convertToWorldSpaceAR({0, 0}), {100, 50});

  // The bounding box of the turned 40 × 20 rectangle is 20 × 40 around the anchor.
  Rect box = parent->getBoundingBox();
  EXPECT_NEAR(box.origin.x, 90, 1e-3);
  EXPECT_NEAR(box.origin.y, 30, 1e-3);
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);

  // Scale about the anchor, and a round trip through world space.
  parent->setRotation(0);
  parent->setScale(2, 0.5f);
  expectNear(parent->convertToWorldSpace({0, 0}), {60, 45});
  for (Vec2 p : {Vec2(3, 4), Vec2(-7, 12.5f), Vec2(40, 0)}) {
    parent->setRotation(p.x * 10);
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
  }

  // Scenes and layers ignore the anchor for placement: their origin stays at their position.
  Node* ignoring = Node::create();
  ignoring->setContentSize({100, 100});
  ignoring->setAnchorPoint({0.5f, 0.5f});
  ignoring->setIgnoreAnchorPointForPosition(true);
  ignoring->setPosition(10, 10);
  expectNear(ignoring->convertToWorldSpace({0, 0}), {10, 10});
}

TEST_F(NodeTest, TouchLocationInNodeSpace) {
  Node* n = Node::create();
  n->setPosition(200, 100);
  scene->addChild(n);
  Touch t;
  t.begin(1, {230, 140}, 640);
  expectNear(n->convertTouchToNodeSpace(&t), {30, 40});
  expectNear(t.getLocationInView(), {230, 500});
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
  Node* root = Node::create();
  Node* mid = Node::create();
  Node* leaf = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  root->setOpacity(128);
  mid->setOpacity(128);
  leaf->setOpacity(255);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
  mid->setCascadeOpacityEnabled(true);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
  root->setCascadeOpacityEnabled(true);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
  EXPECT_EQ(mid->getDisplayedOpacity(), 64);

  mid->setColor({255, 0, 128});
  leaf->setColor({100, 200, 255});
  EXPECT_EQ(leaf->getDisplayedColor(), (Color3B{100, 200, 255}));
  mid->setCascadeColorEnabled(true);
  EXPECT_EQ(leaf->getDisplayedColor(), (Color3B{100, 0, 128}));
}

TEST_F(NodeTest, LifeCycleOfAddingAndRemoving) {
  auto* a = ProbeNode::create(&log, "a");
  a->addChild(ProbeNode::create(&log, "a1"));
  scene->addChild(a);
  EXPECT_TRUE(a->isRunning());
  // The probe logs after the base onEnter (children first) and before the base onExit.
  EXPECT_EQ(log, (std::vector<std::string>{"enter a1", "enter a"}));
  log.clear();
  Ptr<Node> keep(a);
  a->removeFromParentAndCleanup(false);
  EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit a1"}));
  EXPECT_FALSE(a->isRunning());
  log.clear();
  keep = nullptr;
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"~a", "~a1"}));

  // A child removed by its sibling's onEnter is neither entered nor touched afterwards.
  struct Remover : Node {
    Node* victim = nullptr;
    void onEnter() override {
      Node::onEnter();
      if (victim) victim->removeFromParent();
    }
  };
  Node* holder = Node::create();
  auto* remover = new Remover;
  remover->autorelease();
  auto* victim = ProbeNode::create(&log, "victim");
  remover->victim = victim;
  holder->addChild(remover);
  holder->addChild(victim);
  log.clear();
  scene->addChild(holder);
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"~victim"}));
  EXPECT_EQ(holder->getChildrenCount(), 1u);
}

TEST(AffineTransformTest, ConcatInvertApply) {
  AffineTransform t = AffineTransform::scaling(2, 3).concat(AffineTransform::translation(5, -1));
  Vec2 p = t.apply(Vec2(1, 1));
  EXPECT_FLOAT_EQ(p.x, 7);
  EXPECT_FLOAT_EQ(p.y, 2);
  Vec2 back = t.invert().apply(p);
  EXPECT_FLOAT_EQ(back.x, 1);
  EXPECT_FLOAT_EQ(back.y, 1);
  AffineTransform r = AffineTransform::rotation(static_cast<float>(M_PI / 2));
  Vec2 q = r.apply(Vec2(1, 0));
  EXPECT_NEAR(q.x, 0, 1e-6);
  EXPECT_NEAR(q.y, 1, 1e-6);
  // A singular transform inverts to all zeros rather than infinities.
  AffineTransform z = AffineTransform::scaling(0, 1).invert();
  EXPECT_EQ(z.apply(Vec2(3, 3)), Vec2(0, 0));
}

TEST(RectTest, ContainsAndIntersects) {
  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.containsPoint({10, 5}));
  EXPECT_FALSE(r.containsPoint({10.01f, 2}));
  EXPECT_TRUE(r.intersects(Rect(10, 5, 1, 1)));  // touching corners
  EXPECT_FALSE(r.intersects(Rect(10.5f, 0, 1, 1)));
  EXPECT_EQ(r.unionWith(Rect(-2, 3, 1, 10)), Rect(-2, 0, 12, 13));
}
