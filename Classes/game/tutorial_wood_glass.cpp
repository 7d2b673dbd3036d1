// Lesson 1: a finger taps a wooden plank, which breaks in two and drops the chick on it, then a
// glass pane, which shatters and drops the stone on it.

#include "arsenal/arsenal_buttons_container.h"
#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "game/tutorial_lessons.h"
#include "ui/scale_manager.h"
#include "ui/sprite_manager.h"

namespace {

// Our item pictures are drawn at 3 pixels per level unit; the plank is shown at the glass pane's
// width so that it fits its window.
constexpr float kPlankScale = 0.375f;
constexpr float kGlassScale = 0.6f;
constexpr float kStoneScale = 0.5f;
constexpr float kChickScale = 0.75f;
constexpr float kDropShare = 0.7f;  // of the window's height
// Both points are in the panel's coordinates. They must stay on opposite sides of kGlassFromX,
// since press() tells wood from glass only by the finger's x: 191 is below 300, 396 is above it.
constexpr engine::Vec2 kWoodPress{191, 19};
constexpr engine::Vec2 kGlassPress{396, 19};
constexpr float kRestAfter = 2.0f;

// Cuts one half out of a frame by halving the width of a copy of its rectangle and, for the right
// half, moving the origin by that width: a frame at x 10 and 200 wide gives 10 to 110 and 110 to
// 210. A missing frame yields an empty sprite instead of null, so callers can use the result
// unchecked.
engine::Sprite* halfOf(const char* frameName, bool left) {
  engine::SpriteFrame* frame = SpriteManager::frame(frameName);
  if (!frame) return engine::Sprite::create();
  engine::Rect rect = frame->getRect();
  rect.size.width *= 0.5f;
  if (!left) rect.origin.x += rect.size.width;
  engine::Sprite* half = engine::Sprite::createWithTexture(frame->getTexture(), rect, frame->isRotated());
  return half ? half : engine::Sprite::create();
}

}  // namespace

Tutorial1* Tutorial1::create() { return make<Tutorial1>(); }

void Tutorial1::build() {
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("yellow");
  message = "CHOP WOOD OR SMASH GLASS TO BREAK IT";
  panelKind = kTwoWindows;
  windowDrop = 55;
}

// Gives a window a child node with its own rectangle, to which that window's sprites are added.
// The size is cut to whole units before scaling. For a 200 by 150 window at (300, 200) and a scale
// of 1, the rectangle starts at (200, 140).
engine::Node* Tutorial1::clipTo(engine::Sprite* window) {
  ArsenalButtonsContainer* clip = ArsenalButtonsContainer::create();
  const float r = ScaleManager::resolutionScale();
  const engine::Vec2 at = window->getPosition();
  const auto width = static_cast<float>(static_cast<int>(window->getContentSize().width));
  const auto height = static_cast<float>(static_cast<int>(window->getContentSize().height));
  clip->setRectX(at.x - width * 0.5f * r, at.y - height * 0.4f * r, width * r, height * r);
  window->addChild(clip);
  return clip;
}

void Tutorial1::initialize(InGameMenu* menu) {
  Tutorial::initialize(menu);
  if (!leftWindow || !rightWindow) return;
  engine::Node* left = clipTo(leftWindow);
  engine::Node* right = clipTo(rightWindow);
  // Also used for the sprites of the right window, which relies on both windows having the same
  // size.
  const engine::Vec2 c = centreOf(leftWindow);
  plank_ = addFrame(left, "figures_box_horizontal_wood2.png", c - engine::Vec2{0, 20}, kPlankScale);
  leftHalf_ = halfOf("figures_box_horizontal_wood2.png", true);
  rightHalf_ = halfOf("figures_box_horizontal_wood2.png", false);
  // The halves do not come from addFrame(), so they are scaled and attached here. They stay hidden
  // until press() swaps them for the plank.
  for (engine::Sprite* half : {leftHalf_, rightHalf_}) {
    half->setScale(kPlankScale);
    half->setVisible(false);
    left->addChild(half);
  }
  chick_ = addFrame(left, "yellow0001.png", c, kChickScale);
  glass_ = addFrame(right, "figures_box_horizontal_glass.png", c - engine::Vec2{0, 20}, kGlassScale);
  stone_ = addFrame(right, "figures_square_stone.png", c, kStoneScale);
  finger_ = addFrame(panel(), "tutorial-finger-up.png", {0, 0});
  finger_->setOpacity(0);
  startMime();
}

// Puts every sprite back before the next round, because the falls and turns in press() are
// relative and would otherwise add up. The finger's sequence calls this method again at its end,
// which keeps the mime looping.
void Tutorial1::playMime() {
  const engine::Vec2 c = centreOf(leftWindow);
  // The width of one half as shown. With a picture 320 wide each half is 160, shown as 60, so
  // centres 30 to either side of the middle cover exactly the plank's 120.
  const float h = leftHalf_->getContentSize().width * kPlankScale;
  finger_->setPosition({0, 0});
  finger_->setOpacity(0);
  finger_->setDisplayFrame(SpriteManager::frame("tutorial-finger-up.png"));
  glass_->setVisible(true);
  plank_->setVisible(true);
  stone_->setPosition(c + engine::Vec2{0, 30});
  chick_->setPosition(c + engine::Vec2{0, 30});
  for (engine::Sprite* half : {leftHalf_, rightHalf_}) {
    half->setVisible(false);
    half->setRotation(0);
  }
  leftHalf_->setPosition(c + engine::Vec2{-h / 2, -20});
  rightHalf_->setPosition(c + engine::Vec2{h / 2, -20});

  // Wood is pressed at 1.5 s and glass at 3.0 s, and a round lasts 6 s. Each fall takes 0.5 s, so
  // it has ended well before playMime() resets the positions.
  finger_->runAction(engine::Sequence::create({
      engine::FadeIn::create(kStep),
      engine::MoveTo::create(kStep, kWoodPress),
      engine::DelayTime::create(kStep),
      engine::CallFunc::create(this, &Tutorial1::press),
      engine::DelayTime::create(kStep),
      engine::CallFunc::create(this, &Tutorial1::lift),
      engine::MoveTo::create(kStep, kGlassPress),
      engine::DelayTime::create(kStep),
      engine::CallFunc::create(this, &Tutorial1::press),
      engine::DelayTime::create(kStep),
      engine::CallFunc::create(this, &Tutorial1::lift),
      engine::FadeOut::create(kStep),
      engine::DelayTime::create(kRestAfter),
      engine::CallFunc::create(this, &Tutorial1::playMime),
  }));
}

// Serves both presses of the sequence and decides by where the finger stands at that moment, so it
// must run after the move to the press point has finished.
void Tutorial1::press() {
  finger_->setDisplayFrame(SpriteManager::frame("tutorial-finger-down.png"));
  const engine::Size window = leftWindow->getContentSize();
  // A relative fall of 70% of the window's height: 140 units down in a window 200 high. The left
  // window's height is used for both sides.
  const engine::Vec2 drop{0, -kDropShare * window.height};
  if (finger_->getPositionX() < kGlassFromX) {
    SpriteManager::sharedSpriteManager()->showWoodExplosion(
        leftWindow, {window.width * 0.5f, window.height * 0.4f}, "expwoodlight");
    plank_->setVisible(false);
    leftHalf_->setVisible(true);
    rightHalf_->setVisible(true);
    // The halves turn in opposite directions while they fall, in the same 0.5 s as the chick.
    leftHalf_->runAction(
        engine::Spawn::create({engine::MoveBy::create(kStep, drop), engine::RotateBy::create(kStep, 90)}));
    rightHalf_->runAction(
        engine::Spawn::create({engine::MoveBy::create(kStep, drop), engine::RotateBy::create(kStep, -90)}));
    chick_->runAction(engine::MoveBy::create(kStep, drop));
  } else {
    SpriteManager::sharedSpriteManager()->showGlassExplosion(rightWindow, glass_);
    glass_->setVisible(false);
    stone_->runAction(engine::MoveBy::create(kStep, drop));
  }
}

void Tutorial1::lift() { finger_->setDisplayFrame(SpriteManager::frame("tutorial-finger-up.png")); }
