// Lessons 2 and 3: what kills the red and the blue chicken. In each, one chicken falls and one is
// hit on the head by a stone; a feather burst shows which of the two dies, and a tick and a cross
// sum it up.

#include "engine/actions.h"
#include "engine/sprite.h"
#include "game/tutorial_lessons.h"
#include "ui/sprite_manager.h"

namespace {

constexpr float kChickenScale = 0.75f;
constexpr float kStoneScale = 0.5f;
constexpr float kMove = 0.5f;
constexpr float kRestAfter = 2.0f;

engine::Sprite* hiddenSign(engine::Sprite* window, const char* frame) {
  engine::Sprite* sign = SpriteManager::spriteWithFrame(frame);
  sign->setVisible(false);
  window->addChild(sign, 50);
  return sign;
}

}  // namespace

void ChickenLesson::initialize(InGameMenu* menu) {
  Tutorial::initialize(menu);
  if (!leftWindow || !rightWindow) return;
  // The tick goes to the left window and the cross to the right in both lessons.
  engine::Sprite* hitWindow = hitOnTheLeft ? leftWindow : rightWindow;
  engine::Sprite* fallWindow = hitOnTheLeft ? rightWindow : leftWindow;
  hit_ = addFrame(hitWindow, chickenFrame, {0, 0}, kChickenScale);
  stone_ = addFrame(hitWindow, "figures_square_stone.png", {0, 0}, kStoneScale);
  faller_ = addFrame(fallWindow, chickenFrame, {0, 0}, kChickenScale);
  tick = hiddenSign(leftWindow, "tutorial-tick.png");
  cross = hiddenSign(rightWindow, "tutorial-cross.png");
  startMime();
}

// ---- the red chicken ----

Tutorial2* Tutorial2::create() { return make<Tutorial2>(); }

void Tutorial2::build() {
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("red");
  message = "THE RED CHICKEN CAN ONLY BE KILLED WHEN HIT ON THE HEAD.";
  panelKind = kTwoWindows;
  windowDrop = 30;
  featherSheet = "red";
  chickenFrame = "red0001.png";
  hitOnTheLeft = true;
}

void Tutorial2::playMime() {
  const engine::Vec2 c = centreOf(leftWindow);
  tick->setVisible(false);
  cross->setVisible(false);
  stone_->setVisible(true);
  stone_->setPosition(c + engine::Vec2{0, 80});
  hit_->setPosition(c - engine::Vec2{0, 36});
  hit_->setVisible(true);
  faller_->setPosition(c + engine::Vec2{0, 80});
  faller_->runAction(engine::MoveTo::create(kMove, c - engine::Vec2{0, 40}));  // a fall that does not kill
  stone_->runAction(engine::Sequence::create({
      engine::MoveBy::create(kMove, {0, -80}),
      engine::CallFunc::create([this] {
        explosionPoint = hit_->getPosition();
        hit_->setVisible(false);  // the blow on the head kills
        showExplosion();
      }),
      engine::MoveBy::create(kMove, {0, -40}),
      engine::CallFunc::create([this] { showSigns(); }),
      engine::DelayTime::create(kRestAfter),
      engine::CallFunc::create(this, &Tutorial2::playMime),
  }));
}

// ---- the blue chicken ----

Tutorial3* Tutorial3::create() { return make<Tutorial3>(); }

void Tutorial3::build() {
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("blue");
  message = "THE BLUE CHICKEN CAN ONLY BE KILLED WHEN FALLING FROM A HEIGHT.";
  panelKind = kTwoWindows;
  windowDrop = 30;
  featherSheet = "blue";
  chickenFrame = "blue0001.png";
  hitOnTheLeft = false;
}

void Tutorial3::playMime() {
  const engine::Vec2 c = centreOf(leftWindow);
  tick->setVisible(false);
  cross->setVisible(false);
  hit_->setPosition(c - engine::Vec2{0, 36});
  stone_->setPosition(c + engine::Vec2{0, 100});
  stone_->setRotation(0);
  faller_->setVisible(true);
  faller_->setPosition(c + engine::Vec2{0, 80});
  faller_->runAction(engine::MoveTo::create(kMove, c - engine::Vec2{0, 60}));  // the fall kills
  stone_->runAction(engine::Sequence::create({
      engine::MoveBy::create(0.4f, {0, -40}),
      engine::CallFunc::create([this] {
        // The burst stands in the left window, where the fallen chicken lies.
        explosionPoint = hit_->getPosition();
        faller_->setVisible(false);
        showExplosion();
      }),
      flyOff(c, kMove),  // the blow on the head does not kill: chicken A stays
      engine::CallFunc::create([this] { showSigns(); }),
      engine::DelayTime::create(kRestAfter),
      engine::CallFunc::create(this, &Tutorial3::playMime),
  }));
}
