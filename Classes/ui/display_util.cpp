/*
 * Works out a position or scale from the window size, the parent or the node's own content and
 * sets it on the node. Positions count in the coordinates of the node's parent: the corner methods
 * ending in FromCenter suit a parent whose origin lies at the window's centre, the plain corner
 * methods one whose origin is the window's bottom left corner. Some methods first pass the offset
 * through adjustPoint(), which changes it only on a window 480 wide.
 */
#include "ui/display_util.h"

#include "engine/director.h"
#include "engine/node.h"
#include "ui/scale_manager.h"

namespace {
engine::Size win() { return engine::Director::sharedDirector()->getWinSize(); }
}  // namespace

void DisplayUtil::centerOfScreen(engine::Node* node) {
  const engine::Size w = win();
  node->setPosition({w.width * 0.5f, w.height * 0.5f});
}

void DisplayUtil::centerTextInParent(engine::Node* label) {
  const engine::Node* parent = label->getParent();
  if (!parent) return;
  const engine::Size c = parent->getContentSize();
  // The casts drop the fraction so that the text sits on whole units: a parent of 101 x 51 gives
  // (50, 25), not (50.5, 25.5).
  label->setPosition({static_cast<float>(static_cast<int>(c.width * 0.5f)),
                      static_cast<float>(static_cast<int>(c.height * 0.5f))});
}

void DisplayUtil::centerSprite(engine::Node* sprite) {
  const engine::Size c = sprite->getContentSize();
  sprite->setPosition({c.width * 0.5f, c.height * 0.5f});
}

void DisplayUtil::fitToScreen(engine::Node* sprite, bool keepAspect) {
  const engine::Size w = win();
  const engine::Size c = sprite->getContentSize();
  if (c.width <= 0 || c.height <= 0 || w.height <= 0) return;  // nothing to fit
  if (!keepAspect) {
    sprite->setScale(w.width / c.width, w.height / c.height);
    return;
  }
  // The larger ratio wins, so the picture covers the window and may overhang on one axis: a 960 x
  // 640 picture in a 1136 x 640 window gets 1136 / 960 = 1.18 and becomes about 757 high.
  const float s = w.width / w.height > c.width / c.height ? w.width / c.width : w.height / c.height;
  sprite->setScale(s);
}

void DisplayUtil::alignBottom(engine::Node* node, engine::Vec2 p) {
  node->setPosition({win().width * 0.5f - p.x, -p.y});
}

void DisplayUtil::alignTopFromCenter(engine::Node* node, engine::Vec2 p) {
  p = adjustPoint(p);
  const engine::Size w = win();
  node->setPosition({w.width * 0.5f - p.x, w.height - p.y});
}

void DisplayUtil::alignTop(engine::Node* node, engine::Vec2 p) {
  node->setPosition({p.x, win().height - p.y});
}

void DisplayUtil::alignLeftTop(engine::Node* node, engine::Vec2 p) {
  node->setPosition({p.x, win().height - p.y});
}

void DisplayUtil::alignLeftBottom(engine::Node* node, engine::Vec2 p) { node->setPosition(p); }

void DisplayUtil::alignRightBottom(engine::Node* node, engine::Vec2 p) {
  node->setPosition({win().width - p.x, p.y});
}

void DisplayUtil::alignRightTop(engine::Node* node, engine::Vec2 p) {
  p = adjustPoint(p);
  const engine::Size w = win();
  node->setPosition({w.width - p.x, w.height - p.y});
}

void DisplayUtil::alignBottomFromCenter(engine::Node* node, engine::Vec2 p) {
  const engine::Size w = win();
  node->setPosition({w.width * 0.5f - p.x, p.y - w.height * 0.5f});
}

void DisplayUtil::alignRightTopFromCenter(engine::Node* node, engine::Vec2 p) {
  const engine::Size w = win();
  node->setPosition({w.width * 0.5f - p.x, w.height * 0.5f - p.y});
}

void DisplayUtil::alignLeftTopFromCenter(engine::Node* node, engine::Vec2 p) {
  p = adjustPoint(p);
  const engine::Size w = win();
  const engine::Size c = node->getContentSize();
  // Half the content size keeps an unscaled node anchored at its middle inside the corner: 100 x
  // 50 with p (10, 20) in a 960 x 640 window lands at (-420, 275).
  node->setPosition({-w.width * 0.5f + c.width * 0.5f + p.x, w.height * 0.5f - c.height * 0.5f - p.y});
}

void DisplayUtil::alignLeftBottomFromCenter(engine::Node* node, engine::Vec2 p) {
  const engine::Size c = node->getContentSize();
  // The half size joins the offset before adjustPoint(), so on a 480-wide window both are scaled
  // by the same factor.
  p = adjustPoint({p.x + c.width * 0.5f, p.y + c.height * 0.5f});
  const engine::Size w = win();
  node->setPosition({p.x - w.width * 0.5f, p.y - w.height * 0.5f});
}

void DisplayUtil::alignRightBottomFromCenter(engine::Node* node, engine::Vec2 p) {
  const engine::Size c = node->getContentSize();
  p = adjustPoint({p.x + c.width * 0.5f, p.y + c.height * 0.5f});
  const engine::Size w = win();
  node->setPosition({w.width * 0.5f - p.x, p.y - w.height * 0.5f});
}
