/*
 * Shows one comic as a stack of full-window pages, with a single page visible at a time. show
 * picks the comic and puts up a blocker; the scheduled loadPages then reaches initPages, which
 * creates the buttons and all pages hidden and turns to page 1. Each page's number is its tag, and
 * showPage uses the tags to hide the old page and reveal the new one. Closing switches the shelf's
 * menus back on and removes the reader, and onExit drops the page textures.
 */
#include "comics/comics_page.h"

#include <algorithm>

#include "app/trace.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sound_engine.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "ui/display_util.h"
#include "ui/localized_string.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

namespace {

// Each count must match the picture files, numbered from 1: a count of 3 means pages _1 to _3. The
// order matters too, as comic number 1 is the first entry.
constexpr ComicsPage::Comic kComics[ComicsPage::kComicCount] = {
    {"iphone_wasserspender", 3}, {"iphone_monalisa", 7}, {"iphone_eier", 3},
    {"iphone_golfcart", 11},     {"iphone_lawine", 6},   {"iphone_freiheitsstatue", 3},
};

// Tags of the shelf's menus, which the reader switches back on when it closes.
constexpr int kShelfBooksTag = 1;
constexpr int kShelfBackTag = 2;
constexpr int kTopPageDepth = 100;

SoundMenuItem* button(const char* name, engine::Ref* target, engine::SEL_MenuHandler callback,
                      engine::Vec2 at) {
  const std::string base = std::string("comics-nav-") + name;
  auto* item = SoundMenuItem::create(SpriteManager::spriteWithFrame(base + "-norm.png"),
                                     SpriteManager::spriteWithFrame(base + "-tap.png"), target, callback);
  item->setPosition(at);
  ScaleManager::scaleNode(item, false);
  return item;
}

}  // namespace

const ComicsPage::Comic* ComicsPage::comic(int number) {
  if (number < 1 || number > kComicCount) return nullptr;
  return &kComics[number - 1];
}

std::string ComicsPage::pageFile(const Comic& comic, int page) {
  return std::string(comic.name) + "_" + std::to_string(page) + ".jpg";
}

ComicsPage* ComicsPage::create() {
  auto* page = new ComicsPage();
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->autorelease();
  return page;
}

void ComicsPage::initialize() {
  // The menu doubles as the mark that the buttons exist, so a repeated call does not add a second
  // set.
  if (buttons_) return;
  const float sW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float sH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);
  next_ = button("next", this, engine::menu_selector(&ComicsPage::nextButtonTapped), {436 * sW, -278 * sH});
  prev_ =
      button("previous", this, engine::menu_selector(&ComicsPage::prevButtonTapped), {-436 * sW, -278 * sH});
  close_ =
      button("close", this, engine::menu_selector(&ComicsPage::closeButtonTapped), {-436 * sW, 278 * sH});
  buttons_ = engine::Menu::create({next_, prev_, close_});
  buttons_->setVisible(false);
  addChild(buttons_, kButtonsDepth);
}

void ComicsPage::show(int number) {
  comic_ = comic(number);
  comicNumber_ = number;
  if (!comic_) {
    engine::log("ComicsPage: there is no comic %d", number);
    return;
  }
  blocker_ =
      SpriteManager::sharedSpriteManager()->showBlocker(this, LocalizedString("Loading"), kBlockerDepth);
  pageCount_ = comic_->pages;
  // Zero means no page is shown yet; initPages insists on it, and its showNextPage call then lands
  // on page 1.
  currentPage_ = 0;
  // Two calls, a frame apart: the blocker is drawn once before the pages are read in the second.
  blockerShown_ = false;
  schedule(&ComicsPage::loadPages, 0, 1);
}

void ComicsPage::loadPages(float) {
  if (!blockerShown_) {
    blockerShown_ = true;  // the frame the blocker went up in draws it after this call
    return;
  }
  initPages();
}

void ComicsPage::initPages() {
  // Once a page is showing, another call would add every page a second time under the same tags.
  if (!comic_ || currentPage_ != 0) return;
  initialize();
  buttons_->setVisible(true);
  for (int page = 1; page <= pageCount_; ++page) createPage(page);
  showNextPage();
  // The blocker goes only after page 1 is visible. The pointer is cleared because the removed node
  // may no longer exist.
  if (blocker_) blocker_->removeFromParentAndCleanup(true);
  blocker_ = nullptr;
}

void ComicsPage::createPage(int page) {
  const std::string file = pageFile(*comic_, page);
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) {
    // A page that cannot be read stays blank; the others still read in order.
    engine::log("ComicsPage: page %s could not be read", file.c_str());
    // The empty sprite still takes the page's tag, so turning to that page works as for the
    // others.
    sprite = engine::Sprite::create();
  }
  DisplayUtil::centerOfScreen(sprite);
  DisplayUtil::fitToScreen(sprite, true);
  sprite->setVisible(false);
  // Earlier pages lie in front: page 1 gets depth 99 and page 11 gets 89.
  addChild(sprite, kTopPageDepth - page, page);
}

void ComicsPage::showPage(int page) {
  const int before = currentPage_;
  if (engine::Node* shown = getChildByTag(currentPage_)) shown->setVisible(false);
  // Stops at both ends: in a comic of 3 pages, asking for 4 stays on 3 and asking for 0 gives 1.
  // The inner max keeps the upper bound from falling below 1, which std::clamp does not allow.
  currentPage_ = std::clamp(page, 1, std::max(1, pageCount_));
  if (engine::Node* shown = getChildByTag(currentPage_)) shown->setVisible(true);
  updateButtons();
  // A request that the limits turned back to the same page is not recorded as a page turn.
  if (currentPage_ != before) {
    trace::event("comic_page", {{"comic", std::int64_t{comicNumber_}}, {"page", std::int64_t{currentPage_}}});
  }
}

void ComicsPage::showNextPage() { showPage(currentPage_ + 1); }

void ComicsPage::showPrevPage() { showPage(currentPage_ - 1); }

void ComicsPage::updateButtons() {
  // On page 1 of 3 only "next" shows, on page 2 both, and on page 3 only "previous".
  if (next_) next_->setVisible(currentPage_ < pageCount_);
  if (prev_) prev_->setVisible(currentPage_ > 1);
}

void ComicsPage::nextButtonTapped(engine::Ref*) { showNextPage(); }

void ComicsPage::prevButtonTapped(engine::Ref*) { showPrevPage(); }

void ComicsPage::closeButtonTapped(engine::Ref*) {
  // The parent is fetched first, because removing the reader cuts its link to the shelf.
  engine::Node* shelf = getParent();
  if (!shelf) return;
  for (int tag : {kShelfBooksTag, kShelfBackTag}) {
    if (auto* menu = dynamic_cast<engine::Menu*>(shelf->getChildByTag(tag))) menu->setEnabled(true);
  }
  // This may release the last reference to the reader, so nothing after it may use a member.
  removeFromParentAndCleanup(true);
  engine::SoundEngine::sharedSoundEngine()->playBackgroundMusic("submenu.m4a", true);
}

void ComicsPage::onExit() {
  engine::Layer::onExit();
  // The pages go with the reader: up to eleven full-window pictures are too many to keep.
  if (!comic_) return;
  engine::TextureCache* textures = engine::TextureCache::sharedTextureCache();
  // The names must be the ones createPage loaded, so both go through pageFile; a different
  // spelling would leave the pictures in the cache.
  for (int page = 1; page <= pageCount_; ++page) textures->removeTextureForKey(pageFile(*comic_, page));
}
