/*
 * Arranges its child sprites in a grid and finds the one under a touch. The order of the children
 * decides each item's cell, and the window height turns distances from the top edge into upward y
 * values. Layout reads each item's size and scale, so a change to either needs another
 * recalcLayout().
 */
#include "menus/slide_menu_page.h"

#include "engine/director.h"

SlideMenuPage* SlideMenuPage::create() {
  auto* page = new SlideMenuPage();
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->autorelease();
  return page;
}

bool SlideMenuPage::init() {
  if (!engine::Sprite::init()) return false;
  // A page is a plain container placed by its lower-left corner, like the menu holding it.
  setAnchorPoint({0, 0});
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  rect = engine::Rect(0, 0, win.width, win.height);
  return true;
}

void SlideMenuPage::addMenuItem(engine::Sprite* item, bool relayout) {
  if (!item) return;
  addChild(item);
  if (relayout) recalcLayout();
}

bool SlideMenuPage::hasSpaceForNewIcon() const {
  // Every child takes a cell: at the default 4 by 6 the page is full with 24.
  return static_cast<int>(getChildrenCount()) < rows * columns;
}

void SlideMenuPage::setRect(const engine::Rect& r) {
  rect = r;
  recalcLayout();
}

void SlideMenuPage::recalcLayout() {
  // Guards the divisions and the remainder below against zero.
  if (rows <= 0 || columns <= 0) return;
  const float winHeight = engine::Director::sharedDirector()->getWinSize().height;
  const int cellWidth = static_cast<int>(rect.size.width / columns);
  const int cellHeight = static_cast<int>(rect.size.height / rows);
  int index = 0;
  for (engine::Node* item : getChildren()) {
    const int column = index % columns;
    const int row = index / columns;
    ++index;
    const engine::Size size = item->getContentSize();
    const float w = size.width * item->getScaleX();
    const float h = size.height * item->getScaleY();
    // Items are placed by their centre, hence the half width: origin 100, width 80 and cells of
    // 150 give 100 + 40 + 300 = 440 in column 2.
    const int x = static_cast<int>(rect.origin.x + w / 2 + static_cast<float>(cellWidth * column));
    // Counted down from the window's top: 640 - 50 - 40 - 120 = 430 for a window 640 high, origin
    // 50, an item 80 high and cells of 120, in row 1.
    const int y = static_cast<int>(winHeight - rect.origin.y - h / 2 - static_cast<float>(cellHeight * row));
    item->setPosition({static_cast<float>(x), static_cast<float>(y)});
  }
}

engine::Sprite* SlideMenuPage::getItemAtPoint(engine::Vec2 point) const {
  const engine::Vec2 world = engine::Director::sharedDirector()->convertToGL(point);
  for (engine::Node* child : getChildren()) {
    auto* item = dynamic_cast<engine::Sprite*>(child);
    if (!item) continue;
    const engine::Size size = item->getContentSize();
    if (size.width <= 0 || size.height <= 0) continue;
    // In the item's own space its scale and the page's offset are already undone, so the unscaled
    // content size is the right bound.
    const engine::Vec2 local = item->convertToNodeSpace(world);
    if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return item;
  }
  return nullptr;
}
