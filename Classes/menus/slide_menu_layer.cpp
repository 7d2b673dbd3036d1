/*
 * Holds items on pages and turns touches into drags, page changes and item taps. Items go to the
 * last page, and pagePlace() derives each page's place from its distance to currentIndex, so
 * changing the index and calling snapPages() is enough to turn a page. A touch stores the item it
 * began on, moves all pages together, and at its end either changes the index, reports a tap to
 * the delegate, or just snaps back. Set rows, columns and orientation before adding items, because
 * pages copy the grid when they are made.
 */
#include "menus/slide_menu_layer.h"

#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "ui/scale_manager.h"

namespace {

// Tag of the running snap of a page, so a new release can stop it.
constexpr int kSnapTag = 0x511de;
constexpr float kPressTime = 0.1f;
constexpr float kReleaseTime = 0.2f;
// A tap still selects while its page moved less than this to the right.
constexpr float kTapSlack = 4.0f;

}  // namespace

SlideMenuLayer* SlideMenuLayer::create() {
  auto* menu = new SlideMenuLayer();
  if (!menu->init()) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool SlideMenuLayer::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  rect = engine::Rect(0, 0, win.width, win.height);
  normalScale = ScaleManager::getS1Scale();
  // Equal to the resting scale, so a press shows no change in size unless the owner sets another
  // value.
  pressedScale = normalScale;
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchPriority(0);
  // A touch accepted by onTouchBegan() is not passed on to the layers behind the menu.
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

SlideMenuPage* SlideMenuLayer::getLastPage() const { return pages.empty() ? nullptr : pages.back().get(); }

SlideMenuPage* SlideMenuLayer::addNewPage() {
  SlideMenuPage* page = SlideMenuPage::create();
  if (!page) return nullptr;
  page->rows = rows;
  page->columns = columns;
  page->rect = rect;
  addChild(page);
  pages.emplace_back(page);
  // This has to happen before the page is placed: with currentIndex still -1, the first page would
  // land one page away from the origin.
  if (!currentPage) {
    currentPage = page;
    currentIndex = 0;
  }
  page->setPosition(pagePlace(pageCount() - 1));
  return page;
}

void SlideMenuLayer::addMenuItem(engine::Sprite* item, bool relayout) {
  if (!item) return;
  // Scaled before it joins a page, since the page's layout measures items at their current scale.
  item->setScale(normalScale);
  SlideMenuPage* page = getLastPage();
  if (!page || !page->hasSpaceForNewIcon()) page = addNewPage();
  if (page) page->addMenuItem(item, relayout);
}

void SlideMenuLayer::setRect(const engine::Rect& r) {
  rect = r;
  for (SlideMenuPage* page : pages) page->setRect(r);
}

void SlideMenuLayer::recalcLayout() {
  for (SlideMenuPage* page : pages) page->recalcLayout();
  recalcPageLayout();
}

engine::Vec2 SlideMenuLayer::pagePlace(int index) const {
  // With page 1 current and pages 480 wide, page 2 stands at x = 480 and page 0 at x = -480. In a
  // vertical menu later pages lie lower, so the sign is reversed.
  const float offset = static_cast<float>(index - currentIndex);
  if (orientation == kVertical) return {0, -offset * pageSize.height};
  return {offset * pageSize.width, 0};
}

void SlideMenuLayer::recalcPageLayout() {
  if (!currentPage) return;
  // Measured from where the current page is now, not from the origin, so the spacing holds even if
  // that page has been moved.
  const engine::Vec2 from = currentPage->getPosition();
  for (int i = 0; i < pageCount(); ++i) {
    if (pages[i].get() != currentPage) pages[i]->setPosition(from + pagePlace(i));
  }
}

void SlideMenuLayer::setCurrentPageIndex(int index) {
  if (index < 0 || index >= pageCount()) return;
  // Set before the layout below, because pagePlace() counts from it.
  currentIndex = index;
  currentPage = pages[index].get();
  currentPage->setPosition({0, 0});
  recalcPageLayout();
}

engine::Sprite* SlideMenuLayer::getItemAtPoint(engine::Vec2 point) const {
  return currentPage ? currentPage->getItemAtPoint(point) : nullptr;
}

bool SlideMenuLayer::onTouchBegan(engine::Touch* touch) {
  // A hidden menu refuses the touch, which leaves it to whatever else listens.
  if (!isVisible()) return false;
  lastPoint_ = convertTouchToNodeSpace(touch);
  touchedItem = getItemAtPoint(touch->getLocationInView());
  if (touchedItem) touchedItem->runAction(engine::ScaleTo::create(kPressTime, pressedScale));
  // Accepted even when no item was hit, so a drag can start in the gaps between items.
  return true;
}

void SlideMenuLayer::onTouchMoved(engine::Touch* touch) {
  if (!isVisible()) return;
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  engine::Vec2 step = point - lastPoint_;
  // Movement across the menu's direction is dropped: a step of (12, 5) moves a horizontal menu by
  // (12, 0).
  if (orientation == kVertical) {
    step.x = 0;
  } else {
    step.y = 0;
  }
  // There is no stop at the first or last page; the pages follow the finger past the end and the
  // snap brings them back.
  for (SlideMenuPage* page : pages) page->setPosition(page->getPosition() + step);
  lastPoint_ = point;
}

void SlideMenuLayer::onTouchEnded(engine::Touch* touch) {
  if (!isVisible()) return;
  int step = 0;
  if (currentPage) {
    const engine::Vec2 at = currentPage->getPosition();
    const float limit = static_cast<float>(swipeThreshold);
    if (orientation == kVertical) {
      step = at.y < 0 ? -1 : (at.y > 0 ? 1 : 0);
    } else {
      // Dragging to the left shows the next page. With the threshold at 20, a page left at x = -50
      // gives 1, one at x = 50 gives -1, and one at exactly -20 stays current.
      step = at.x < -limit ? 1 : (at.x > limit ? -1 : 0);
    }
  }
  // Kept in a local because the field is cleared now, while the tap check and the callback below
  // still need the item.
  engine::Ptr<engine::Sprite> item = touchedItem;
  touchedItem = nullptr;
  if (item) item->runAction(engine::ScaleTo::create(kReleaseTime, normalScale));

  // At either end the index stays as it is, and the snap returns the same page to its place.
  if (step != 0 && currentIndex + step >= 0 && currentIndex + step < pageCount()) {
    currentIndex += step;
    currentPage = pages[currentIndex].get();
    if (delegate) delegate->onCurrentPageSet(currentIndex);
  }
  if (step == 0 && item && currentPage && currentPage->getPositionX() < kTapSlack &&
      getItemAtPoint(touch->getLocationInView()) == item.get()) {
    if (delegate) delegate->onMenuItemSelected(item.get());
    return;
  }
  snapPages();
}

// A cancelled touch never selects or turns a page; the item gets its resting scale back and the
// pages return.
void SlideMenuLayer::onTouchCancelled(engine::Touch*) {
  if (!isVisible()) return;
  if (touchedItem) touchedItem->runAction(engine::ScaleTo::create(kReleaseTime, normalScale));
  touchedItem = nullptr;
  snapPages();
}

void SlideMenuLayer::snapPages() {
  lastPoint_ = {-1, -1};
  for (int i = 0; i < pageCount(); ++i) {
    SlideMenuPage* page = pages[i].get();
    page->stopActionByTag(kSnapTag);
    // The targets follow from currentIndex, so it must be up to date before this call. After a
    // turn from page 2 to 3, page 3 goes to the origin and page 2 one page before it.
    engine::Action* snap = engine::MoveTo::create(kSnapTime, pagePlace(i));
    snap->setTag(kSnapTag);
    page->runAction(snap);
  }
}

void SlideMenuLayer::setIndicator(engine::Ptr<engine::Sprite>& slot, engine::Sprite* sprite) {
  // The former sprite leaves the menu before the slot is reused; passing null just empties the
  // slot.
  if (slot) slot->removeFromParent();
  slot = sprite;
  if (!sprite) return;
  sprite->setVisible(false);
  // A child of the menu and not of a page, so drags do not move it.
  addChild(sprite);
  sprite->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeTo::create(1.0f, 128), engine::FadeTo::create(1.0f, 64)})));
}

void SlideMenuLayer::setPrevPageIndicator(engine::Sprite* sprite) { setIndicator(prevIndicator_, sprite); }

void SlideMenuLayer::setNextPageIndicator(engine::Sprite* sprite) { setIndicator(nextIndicator_, sprite); }
