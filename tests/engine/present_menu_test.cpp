// Menus and menu items under real touches through the director's dispatcher.
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/touch.h"
#include "engine/touch_dispatcher.h"
#include "present_test_support.h"

using namespace engine;
using namespace present_test;

namespace {

// A layer that claims every touch at a chosen priority and counts what it saw.
class Catcher : public Layer {
 public:
  static Catcher* create(int priority) {
    auto* c = new Catcher();
    c->init();
    c->setTouchMode(TouchMode::OneByOne);
    c->setTouchPriority(priority);
    c->setSwallowsTouches(true);
    c->setTouchEnabled(true);
    c->autorelease();
    return c;
  }
  bool onTouchBegan(Touch*) override {
    ++began;
    return true;
  }
  void onTouchEnded(Touch*) override { ++ended; }
  int began = 0;
  int ended = 0;
};

class PresentMenu : public RenderTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    backend = GetParam();
    RenderTest::SetUp();
    // A 64 × 48 window: the menu stands at (32, 24); two 10 × 10 items side by side.
    a = MenuItem::create([this](MenuItem*) { activated += "a"; });
    b = MenuItem::create([this](MenuItem*) { activated += "b"; });
    a->setContentSize(Size(10, 10));
    b->setContentSize(Size(10, 10));
    a->setPosition(-8, 0);  // world x 19..29, y 19..29
    b->setPosition(8, 0);   // world x 35..45
    menu = Menu::create(a, b, nullptr);
    scene->addChild(menu);
    director()->step(0);
  }
  // A touch in window pixels, origin top-left (the host's coordinates).
  static void touch(TouchPhase phase, float x, float yUp) {
    director()->getTouchDispatcher()->handleTouch(phase, 1, x, 48 - yUp);
  }
  void tap(float x, float y) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, x, y);
  }
  MenuItem* a = nullptr;
  MenuItem* b = nullptr;
  Menu* menu = nullptr;
  std::string activated;
};

}  // namespace

TEST_P(PresentMenu, StandsAtTheWindowCentre) {
  EXPECT_EQ(menu->getPosition(), Vec2(32, 24));
  EXPECT_EQ(a->convertToWorldSpace(Vec2(0, 0)), Vec2(19, 19));
  EXPECT_EQ(menu->getTouchPriority(), Menu::kDefaultTouchPriority);
}

TEST_P(PresentMenu, ActivatesOnlyWhenTheTouchEndsOnTheItemItBeganOn) {
  tap(24, 24);
  EXPECT_EQ(activated, "a");
  // Slides off and is released outside: nothing.
  touch(TouchPhase::Began, 24, 24);
  EXPECT_TRUE(a->isSelected());
  touch(TouchPhase::Moved, 31, 24);
  EXPECT_FALSE(a->isSelected());
  touch(TouchPhase::Ended, 31, 24);
  EXPECT_EQ(activated, "a");
  // Off and back on again: activated.
  touch(TouchPhase::Began, 24, 24);
  touch(TouchPhase::Moved, 31, 24);
  touch(TouchPhase::Moved, 27, 26);
  EXPECT_TRUE(a->isSelected());
  touch(TouchPhase::Ended, 27, 26);
  EXPECT_EQ(activated, "aa");
  // Begins on a, ends on b: neither.
  touch(TouchPhase::Began, 24, 24);
  touch(TouchPhase::Moved, 40, 24);
  EXPECT_FALSE(b->isSelected());
  touch(TouchPhase::Ended, 40, 24);
  EXPECT_EQ(activated, "aa");
  // Begins between the items and ends on one: not claimed, so nothing.
  touch(TouchPhase::Began, 32, 24);
  touch(TouchPhase::Ended, 40, 24);
  EXPECT_EQ(activated, "aa");
  // A cancelled touch activates nothing.
  touch(TouchPhase::Began, 40, 24);
  touch(TouchPhase::Cancelled, 40, 24);
  EXPECT_FALSE(b->isSelected());
  EXPECT_EQ(activated, "aa");
  tap(40, 24);
  EXPECT_EQ(activated, "aab");
}

TEST_P(PresentMenu, DisabledItemsHiddenMenusAndOffMenusTakeNothing) {
  Catcher* below = Catcher::create(0);
  scene->addChild(below);
  director()->step(0);
  a->setEnabled(false);
  tap(24, 24);
  EXPECT_EQ(activated, "");
  EXPECT_EQ(below->began, 1);  // the touch went on to the layer
  a->setEnabled(true);
  menu->setEnabled(false);
  tap(24, 24);
  EXPECT_EQ(activated, "");
  menu->setEnabled(true);
  menu->setVisible(false);
  tap(24, 24);
  EXPECT_EQ(activated, "");
  menu->setVisible(true);
  menu->setTouchEnabled(false);
  tap(24, 24);
  EXPECT_EQ(activated, "");
  EXPECT_EQ(below->began, 4);
  // An item that disables itself in its callback is still activated once.
  menu->setTouchEnabled(true);
  a->setCallback([this](MenuItem* item) {
    activated += "x";
    static_cast<MenuItem*>(item)->setEnabled(false);
  });
  tap(24, 24);
  tap(24, 24);
  EXPECT_EQ(activated, "x");
}

TEST_P(PresentMenu, SwallowingFollowsPriority) {
  Catcher* after = Catcher::create(0);  // an ordinary layer, asked after menus
  scene->addChild(after);
  director()->step(0);
  tap(24, 24);  // on an item: the menu claims and swallows it
  EXPECT_EQ(activated, "a");
  EXPECT_EQ(after->began, 0);
  tap(5, 5);  // on no item: the menu lets it through
  EXPECT_EQ(after->began, 1);
  EXPECT_EQ(after->ended, 1);
  Catcher* before = Catcher::create(-200);  // a popup's blocker, asked before them
  scene->addChild(before);
  director()->step(0);
  tap(24, 24);
  EXPECT_EQ(before->began, 1);
  EXPECT_EQ(activated, "a");  // the blocker swallowed it first
  EXPECT_EQ(after->began, 1);
}

TEST_P(PresentMenu, SpriteItemsShowTheirImagesAndCallTheirTarget) {
  DecodedImage img;
  img.width = img.height = 4;
  img.rgba.assign(64, 255);
  Texture2D* tex = Texture2D::createWithImage(img);
  Sprite* normal = Sprite::createWithTexture(tex);
  Sprite* pressed = Sprite::createWithTexture(tex);
  Sprite* off = Sprite::createWithTexture(tex);
  struct Target : Ref {
    int hits = 0;
    void onTap(Ref*) { ++hits; }
  };
  Ptr<Target> target = makePtr<Target>();
  MenuItemSprite* item =
      MenuItemSprite::create(normal, pressed, off, target.get(), menu_selector(&Target::onTap));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->getContentSize(), Size(4, 4));
  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(pressed->isVisible());
  EXPECT_FALSE(off->isVisible());
  item->selected();
  EXPECT_FALSE(normal->isVisible());
  EXPECT_TRUE(pressed->isVisible());
  item->unselected();
  item->setEnabled(false);
  EXPECT_TRUE(off->isVisible());
  EXPECT_FALSE(normal->isVisible());
  item->activate();
  EXPECT_EQ(target->hits, 0);
  item->setEnabled(true);
  item->activate();
  EXPECT_EQ(target->hits, 1);
  EXPECT_EQ(MenuItemSprite::create(nullptr, pressed, nullptr, target.get(), menu_selector(&Target::onTap)),
            nullptr);
  // Without a selected image the normal one stays while pressed.
  MenuItemSprite* plain = MenuItemSprite::create(Sprite::createWithTexture(tex), nullptr, target.get(),
                                                 menu_selector(&Target::onTap));
  plain->selected();
  EXPECT_TRUE(plain->getNormalImage()->isVisible());
}

TEST_P(PresentMenu, AlignsItemsWithPadding) {
  b->setScale(2);  // 20 × 20 as laid out
  menu->alignItemsVerticallyWithPadding(4);
  // Column of 10 + 4 + 20 = 34 centred on the origin: a from 17 down to 7, b from 3 down to -17.
  EXPECT_EQ(a->getPosition(), Vec2(0, 12));
  EXPECT_EQ(b->getPosition(), Vec2(0, -7));
  menu->alignItemsHorizontallyWithPadding(4);
  EXPECT_EQ(a->getPosition(), Vec2(-12, 0));
  EXPECT_EQ(b->getPosition(), Vec2(7, 0));
}

PRESENT_ON_EACH_BACKEND(PresentMenu);
