// Lessons 4 and 5: a stone opens a chest and a finger taps the coin that jumps out; then a short
// panel with an arrow at the HUD's arsenal button, where coins buy weapons.

#include "engine/actions.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "game/in_game_menu.h"
#include "game/tutorial_lessons.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

namespace {

// Our item pictures are drawn at 3 pixels per level unit: the chest and the coin are shown smaller
// so that they fit the window beside the stone.
constexpr float kChestScale = 0.6f;
constexpr float kCoinScale = 0.3f;
constexpr float kStoneScale = 0.5f;
constexpr engine::Vec2 kFingerStart{200, 0};
// In the panel's coordinates, because the finger is a child of the panel while the coin belongs to
// the left window. If the window or the coin's hop changes, this point has to be adjusted by hand.
constexpr engine::Vec2 kFingerOnCoin{234, 49};
constexpr float kRestAfter = 2.0f;
constexpr float kArrowBob = 20;
constexpr float kArrowTime = 0.5f;
constexpr float kMessageMargin = 24;

// Accepts a null menu, and checks each button on its own, so a menu that has only one of them
// still shows that one.
void showHudButtons(InGameMenu* menu) {
  if (!menu) return;
  if (engine::Node* b = menu->hudArsenalButton()) b->setVisible(true);
  if (engine::Node* b = menu->hudRestartButton()) b->setVisible(true);
}

}  // namespace

// ---- chests and coins ----

Tutorial4* Tutorial4::create() { return make<Tutorial4>(); }

void Tutorial4::build() {
  message = "EARN MONEY BY SMASHING TREASURE CHESTS AND TAPPING ON THE COINS.";
  panelKind = kOneWindow;
  windowDrop = 30;
}

void Tutorial4::initialize(InGameMenu* menu) {
  Tutorial::initialize(menu);
  showHudButtons(inGameMenu);
  // Without a window no sprite is made and the mime is not started here, since playMime() and
  // openChest() use the sprites unchecked.
  if (!leftWindow) return;
  const engine::Vec2 c = centreOf(leftWindow);
  chest_ = addFrame(leftWindow, "figures_box_gift.png", c - engine::Vec2{0, 40}, kChestScale);
  coin_ = addFrame(leftWindow, "figures_coin.png", {0, 0}, kCoinScale);
  coin_->setVisible(false);
  stone_ = addFrame(leftWindow, "figures_square_stone.png", c + engine::Vec2{0, 100}, kStoneScale);
  finger_ = addFrame(panel(), "tutorial-finger-up.png", kFingerStart);
  finger_->setOpacity(0);
  startMime();
}

// Plays one round and is called again at the end of the finger's sequence in openChest(). It first
// undoes what the last round changed: the moves and turns are relative, so without the reset the
// coin would start 40 units further left each time.
void Tutorial4::playMime() {
  const engine::Vec2 c = centreOf(leftWindow);
  chest_->setDisplayFrame(SpriteManager::frame("figures_box_gift.png"));
  finger_->setPosition(kFingerStart);
  finger_->setOpacity(0);
  stone_->setPosition(c + engine::Vec2{0, 100});
  stone_->setRotation(0);
  coin_->setPosition(chest_->getPosition() - engine::Vec2{0, 10});
  coin_->setRotation(0);
  coin_->setVisible(false);
  // The stone drops 80 units in 0.4 s, from 100 above the window's centre to 20 above it, and only
  // then does the chest open.
  stone_->runAction(engine::Sequence::create({
      engine::MoveBy::create(0.8f * kStep, {0, -80}),
      engine::CallFunc::create(this, &Tutorial4::openChest),
      flyOff(c, kStep),
  }));
}

void Tutorial4::openChest() {
  chest_->setDisplayFrame(SpriteManager::frame("figures_box_gift-open.png"));
  coin_->setVisible(true);
  // The coin comes to rest after 0.5 s. The finger arrives at 1.0 s and presses at 1.5 s, so it
  // meets a coin that no longer moves.
  coin_->runAction(
      engine::Spawn::create({engine::MoveBy::create(kStep, {-40, 0}), engine::RotateBy::create(kStep, -50)}));
  // This sequence also drives the loop: five steps of 0.5 s and the 2 s rest bring playMime() back
  // 4.5 s after the chest opened.
  finger_->runAction(engine::Sequence::create({
      engine::FadeIn::create(kStep),
      engine::MoveTo::create(kStep, kFingerOnCoin),
      engine::DelayTime::create(kStep),
      engine::CallFunc::create(
          [this] { finger_->setDisplayFrame(SpriteManager::frame("tutorial-finger-down.png")); }),
      engine::DelayTime::create(kStep),
      engine::CallFunc::create([this] {
        finger_->setDisplayFrame(SpriteManager::frame("tutorial-finger-up.png"));
        coin_->setVisible(false);
      }),
      engine::FadeOut::create(kStep),
      engine::DelayTime::create(kRestAfter),
      engine::CallFunc::create(this, &Tutorial4::playMime),
  }));
}

// The menu is shown first, so it is visible even if no new page can be made. The parent is read
// and the next page attached before this lesson removes itself, which has to stay last because it
// may release the object.
void Tutorial4::backButtonTapped(engine::Ref*) {
  if (inGameMenu) inGameMenu->setVisible(true);
  engine::Node* parent = getParent();
  if (Tutorial5* page = Tutorial5::create(); page && parent) {
    page->initialize(inGameMenu);
    parent->addChild(page, getZOrder());
  }
  removeFromParentAndCleanup(true);
}

// ---- the arsenal ----

Tutorial5* Tutorial5::create() { return make<Tutorial5>(); }

void Tutorial5::build() {
  message = "SPEND COINS IN THE ARSENAL ON WEAPONS TO BLOW THINGS UP.";
  panelKind = kShortPanel;
  windowDrop = -30;
}

void Tutorial5::initialize(InGameMenu* menu) {
  Tutorial::initialize(menu);
  if (inGameMenu) inGameMenu->setVisible(true);
  showHudButtons(inGameMenu);
  messageLabel()->setPosition(messageLabel()->getPosition() + engine::Vec2{-60, -30});
  nextButton()->setPosition(nextButton()->getPosition() + engine::Vec2{0, 30});
  // Half the width is taken off because the button's position is read as its centre. The text then
  // gets the room from x = 24 to 12 units short of the button's left edge.
  const float buttonLeft = nextButton()->getPositionX() - nextButton()->getContentSize().width * 0.5f;
  fitMessage(kMessageMargin, buttonLeft - kMessageMargin / 2);

  const float k = ScaleManager::relativeScale(RELATIVE_TO_SMALLER);
  const float r = ScaleManager::resolutionScale();
  engine::Sprite* arrow = addFrame(this, "arrow.png", {140 * k, 500 * k});
  arrow->setRotation(90);
  ScaleManager::scaleNode(arrow, false);
  // The two moves cancel out, so the arrow is back at its start after each second and does not
  // drift however long the page stays open.
  arrow->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::MoveBy::create(kArrowTime, {0, kArrowBob * r}),
                                engine::MoveBy::create(kArrowTime, {0, -kArrowBob * r})})));
}
