/*
 * Plays an iris by scaling a picture with a hole while four black sheets move with its rim. runIn
 * and runOut each add a new set of pieces and run them all for kDuration, so the parts stay in
 * step. The hole's sequence ends the run: closing posts a notification and leaves the pieces in
 * place, while opening removes the whole node.
 */
#include "menus/hole_transition.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "ui/display_util.h"
#include "ui/popup_panel.h"

HoleTransition* HoleTransition::create() {
  auto* node = new HoleTransition();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

engine::Sprite* HoleTransition::addHole() {
  engine::Sprite* hole = PopupPanel::load("hole.pvr.ccz", "HoleTransition");
  DisplayUtil::fitToScreen(hole, true);
  DisplayUtil::centerOfScreen(hole);
  addChild(hole);
  return hole;
}

engine::Sprite* HoleTransition::addBlack(engine::Vec2 at, engine::Vec2 by) {
  engine::Sprite* black = PopupPanel::load("black.png", "HoleTransition");
  DisplayUtil::fitToScreen(black, false);
  black->setPosition(at);
  black->runAction(engine::MoveBy::create(kDuration, by));
  addChild(black);
  return black;
}

void HoleTransition::runIn() {
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  const float W = win.width, H = win.height;
  engine::Sprite* hole = addHole();
  // The sheets' inner edges follow the shrinking picture's outer edges, so nothing shows past it.
  const float h = static_cast<float>(static_cast<int>(hole->getBoundingBox().size.height));
  // With window-sized sheets, the left one's inner edge goes from 0 to W / 2 and the right one's
  // from W to W / 2, so they meet at the centre.
  addBlack({-W / 2, H / 2}, {W / 2, 0});
  addBlack({1.5f * W, H / 2}, {-W / 2, 0});
  addBlack({W / 2, -h / 2}, {0, h / 2});
  addBlack({W / 2, H + h / 2}, {0, -h / 2});
  hole->runAction(
      engine::Sequence::create({engine::ScaleTo::create(kDuration, 0),
                                engine::CallFunc::create(this, &HoleTransition::completeTransition)}));
}

void HoleTransition::runOut() {
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  const float W = win.width, H = win.height;
  engine::Sprite* hole = addHole();
  // The iris opens to 1.2 times the fitted size: a fitted height of 640 becomes 768, and the lower
  // sheet then moves down by 384.
  hole->setScale(hole->getScaleX() * 1.2f, hole->getScaleY() * 1.2f);
  const engine::Rect box = hole->getBoundingBox();
  const float h = static_cast<float>(static_cast<int>(box.size.height));
  const float w = static_cast<float>(static_cast<int>(box.size.width));
  const float sx = hole->getScaleX(), sy = hole->getScaleY();
  // Box and scales are read before this line; at scale 0 the box would be empty and the sheets
  // would not move.
  hole->setScale(0);
  // The sheets start where runIn leaves them, so the window is covered at the first frame.
  addBlack({0, H / 2}, {-w / 2, 0});
  addBlack({W, H / 2}, {w / 2, 0});
  addBlack({W / 2, 0}, {0, -h / 2});
  addBlack({W / 2, H}, {0, h / 2});
  hole->runAction(
      engine::Sequence::create({engine::ScaleTo::create(kDuration, sx, sy),
                                engine::CallFunc::create(this, &HoleTransition::completeTransitionOut)}));
}

void HoleTransition::completeTransition() {
  engine::NotificationCenter::sharedNotificationCenter()->postNotification(kCompleteNotification);
}

void HoleTransition::completeTransitionOut() { removeFromParentAndCleanup(true); }
