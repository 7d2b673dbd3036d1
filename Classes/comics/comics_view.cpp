/*
 * Draws the whole shelf once, in init(), and then only reacts to taps and the back key. The star
 * total is read a single time and handed to both the counter and the books, so the two agree. The
 * state of a book travels in its menu item's tag: a comic number opens it, -1 does nothing.
 * Opening a comic switches both menus off and puts the reader above them as a child, and the
 * reader gives the touches back when it closes. Leaving is one way: the first back tap sets
 * leaving_, the shelf slides out, and close() runs at the end of the slide.
 */
#include "comics/comics_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "comics/comics_page.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sound_engine.h"
#include "engine/sprite.h"
#include "physics/game_hooks.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/label_fit.h"
#include "ui/localized_string.h"
#include "ui/scale_manager.h"
#include "ui/sprite_manager.h"
#include "ui/string_util.h"

namespace {

constexpr const char* kMusic = "submenu.m4a";
constexpr const char* kComicMusic = "criminal.m4a";
// Design heights exactly kTileStep apart (640 - 352 = 288, and so on). buildWall() stretches tiles
// by that step, so the two must change together.
constexpr float kTileHeights[] = {640, 352, 64, -224};
constexpr float kTileStep = 288;
// Four columns and two rows, as offsets inside the books menu. buildBooks() picks from them by
// slot number, so kSlots may not pass 4 * 2 = 8.
constexpr float kSlotXs[] = {-350, -114, 122, 358};
constexpr float kRowYs[] = {100, -190};
constexpr float kBookScale = 0.8f;
constexpr float kCaptionShare = 0.92f;  // of a locked book's width its caption may take

float sW() { return ScaleManager::relativeScale(RELATIVE_TO_WIDTH); }
float sH() { return ScaleManager::relativeScale(RELATIVE_TO_HEIGHT); }
engine::Vec2 design(float x, float y) { return {x * sW(), y * sH()}; }

// `at`, moved in just far enough that the node (centred there, at its scale) stays whole inside
// the window: the title and the star count sit at the top edge, where a taller plate or a wider
// display than the layout was made for would be cut.
engine::Vec2 insideWindow(const engine::Node* node, engine::Vec2 at) {
  // Only the right and top edges are capped; a place too far left or too low comes back unchanged.
  // Example: in a window 640 high a plate drawn 100 high may have its centre at 590 at most, so
  // 610 becomes 590. The node must already have its final scale, which is read here.
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  const float halfW = node->getContentSize().width * node->getScaleX() * 0.5f;
  const float halfH = node->getContentSize().height * node->getScaleY() * 0.5f;
  return {std::min(at.x, win.width - halfW), std::min(at.y, win.height - halfH)};
}

// Null, after a log line, when the font cannot be read. The callers test for it and leave the text
// out, so the shelf still opens.
engine::Label* label(const std::string& text, const char* font) {
  engine::Label* l = engine::Label::createWithBMFont(text, font);
  if (!l) engine::log("ComicsView: font %s could not be read; \"%s\" left out", font, text.c_str());
  return l;
}

// The picture of an open comic's book; an empty sprite (and a log line) when it cannot be read.
engine::Sprite* cover(int comic) {
  char file[32];
  std::snprintf(file, sizeof file, "bookshelf-book-%02d.png", comic);
  engine::Sprite* book = engine::Sprite::create(file);
  if (!book) {
    engine::log("ComicsView: %s could not be read", file);
    // The empty sprite lets buildBooks() measure and add the result without a null test.
    book = engine::Sprite::create();
  }
  return book;
}

}  // namespace

ComicsView* ComicsView::create() {
  auto* view = new ComicsView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

// The factory captures nothing and builds a fresh shelf on each call, so the stars and viewed
// marks are read anew at every opening.
void ComicsView::installAsComicsViewer() {
  PopupManager::setComicsFactory([]() -> engine::Node* { return ComicsView::create(); });
}

bool ComicsView::init() {
  if (!engine::Layer::init()) return false;
  setBackKeyEnabled(true);
  // One touch at a time, swallowed: together with onTouchBegan(), which claims each touch, this
  // keeps touches from the layers beneath the shelf.
  setTouchMode(engine::TouchMode::OneByOne);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  settings_ = SettingsManager::sharedSettingsManager();
  soundEngine_ = engine::SoundEngine::sharedSoundEngine();
  soundEngine_->playBackgroundMusic(kMusic, true);
  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  // The shelf's own sheet, and the shared one of the title plate, star and back button.
  for (const char* sheet : {"comics", "common", "gamemenu"}) sprites->loadSpriteSheet(sheet);

  const int stars = settings_->getTotalStarsForChapter(-1);
  buildWall();
  buildTitle();
  buildStarCounter(stars);
  buildBooks(stars);
  return true;
}

void ComicsView::buildWall() {
  engine::Sprite* top = SpriteManager::spriteWithFrame("bookshelf-top.png");
  top->setPosition(design(480, 600));
  addChild(top, 10);
  ScaleManager::fitToWidth(top);

  // The step in window units. It is compared below with the tile's drawn height, which is known
  // only after fitToWidth() has set the scale.
  const float step = kTileStep * sH();
  for (float y : kTileHeights) {
    engine::Sprite* tile = SpriteManager::spriteWithFrame("bookshelf-tile.png");
    tile->setPosition(design(480, y));
    addChild(tile);
    ScaleManager::fitToWidth(tile);
    // Where the window is taller than the tiles, each is stretched over its step so the wall
    // shows no gaps.
    const float height = tile->getContentSize().height;
    // The extra 5% makes neighbours overlap a little. Example: with a step of 288 and a tile 256
    // high at scale 1, the scale becomes 288 * 1.05 / 256 = 1.18, about 302 drawn, so 14 overlap.
    // The height test keeps a tile without a picture from dividing by zero.
    if (height > 0 && step > height * tile->getScaleY()) tile->setScaleY(step * 1.05f / height);
  }
}

void ComicsView::buildTitle() {
  engine::Sprite* plate = SpriteManager::spriteWithFrame("chapter-level-title.png");
  // Scaled before it is placed, because insideWindow() works with the drawn size. The star counter
  // below keeps the same order.
  ScaleManager::scaleNode(plate, false);
  plate->setPosition(insideWindow(plate, design(480, 610)));
  addChild(plate, 101);
  if (engine::Label* title = label(LocalizedString("COMICS"), GameFontManager::quart64())) {
    plate->addChild(title);
    DisplayUtil::centerTextInParent(title);
  }

  auto* back =
      engine::MenuItemSprite::create(SpriteManager::spriteWithFrame("button-BACK-shadowlight-up.png"),
                                     SpriteManager::spriteWithFrame("button-BACK-shadowlight-down.png"), this,
                                     engine::menu_selector(&ComicsView::backButtonTapped));
  back->setPosition(design(-430, 270));
  ScaleManager::scaleNode(back, false);
  back_ = engine::Menu::create(back);
  addChild(back_, 100, kBackMenuTag);
}

void ComicsView::buildStarCounter(int stars) {
  engine::Sprite* display = SpriteManager::spriteWithFrame("number-display-big.png");
  ScaleManager::scaleNode(display, false);
  display->setPosition(insideWindow(display, design(850, 595)));
  addChild(display, 30);
  const engine::Size size = display->getContentSize();
  engine::Sprite* star = SpriteManager::spriteWithFrame("star-large-on.png");
  star->setScale(0.5f);
  // The place uses the star's full width although it is drawn at half size, which leaves a margin
  // on the left. A star 80 wide has its centre at 40 and covers 20 to 60.
  star->setPosition({star->getContentSize().width * 0.5f, size.height * 0.5f});
  display->addChild(star);
  if (engine::Label* count = label(std::to_string(stars), "shark44white.fnt")) {
    display->addChild(count);
    DisplayUtil::centerTextInParent(count);
    const engine::Vec2 at = count->getPosition();
    // Moved right by half its drawn width, so a longer number grows away from the star instead of
    // over it. A count 60 wide and centred at 100 moves to 130.
    count->setPosition({at.x + count->getContentSize().width * count->getScaleX() * 0.5f, at.y});
  }
}

// Makes one menu item per slot, with the shadow as the item's picture and the book as its child.
// Each item starts out inert and gets its comic number only at the end, once the book proves to be
// open.
void ComicsView::buildBooks(int stars) {
  std::vector<engine::MenuItem*> items;
  for (int slot = 1; slot <= kSlots; ++slot) {
    engine::Sprite* shadow = SpriteManager::spriteWithFrame("bookshelf-book-shadow.png");
    auto* item = engine::MenuItemSprite::create(shadow, nullptr, this,
                                                engine::menu_selector(&ComicsView::comicsTapped));
    item->setScale(kBookScale);
    // Slots count from 1, row by row. Slot 5 gives column 4 % 4 = 0 and row 4 / 4 = 1, so {-350,
    // -190}.
    item->setPosition({kSlotXs[(slot - 1) % 4], kRowYs[(slot - 1) / 4]});
    // comicsTapped() ignores tags below 1, so locked books and the empty slot stay in the menu but
    // do nothing.
    item->setTag(-1);
    items.push_back(item);
    if (slot > ComicsPage::kComicCount) continue;  // the empty slot keeps only its shadow

    const engine::Size shadowSize = shadow->getContentSize();
    const int needed = settings_->getStarsToComics(slot);
    // Reaching the count exactly is enough: a comic that needs 30 stars opens at 30.
    const bool open = needed <= stars;
    engine::Sprite* book = open ? cover(slot) : SpriteManager::spriteWithFrame("bookshelf-book-locked.png");
    const float bookHeight = book->getContentSize().height;
    // Centred on the shadow and shifted by 2% of the difference in height. A book 250 high on a
    // shadow 300 high sits 1 unit above the centre.
    book->setPosition(
        {shadowSize.width * 0.5f, shadowSize.height * 0.5f + 0.02f * (shadowSize.height - bookHeight)});
    item->addChild(book);
    if (!open) {
      // The number is put in by plain text replacement, so a translation without "%d", or with
      // other percent signs, cannot upset a printf call.
      const std::string text =
          StringUtil::strrep(LocalizedString("COLLECT_STARS"), "%d", std::to_string(needed));
      if (engine::Label* caption = label(text, GameFontManager::shark30blue())) {
        caption->setAlignment(engine::TextAlignment::Center);
        // Some languages' counts run wider than the book: they shrink to stay on its cover.
        fitLabelInBox(caption, book->getContentSize().width * kCaptionShare,
                      book->getContentSize().height * 0.4f);
        book->addChild(caption, 1);  // over the number plate where a long count reaches it
        DisplayUtil::centerTextInParent(caption);
        const engine::Vec2 at = caption->getPosition();
        // The caption is fitted first, then centred, and only then moved down. `at` keeps the
        // book's centre as centerTextInParent() found it, and the number plate below is placed
        // from that, not from the moved caption.
        caption->setPosition({at.x, at.y - 40});
        char number[32];
        std::snprintf(number, sizeof number, "bookshelf-number-%02d.png", slot);
        engine::Sprite* digits = SpriteManager::spriteWithFrame(number);
        digits->setPosition({at.x - 40, at.y - 100});
        book->addChild(digits);
      }
      continue;
    }
    // From here on the item answers taps; the tag is the comic number that comicsTapped() hands to
    // the reader.
    item->setTag(slot);
    // With false this only asks whether the comic was viewed; comicsTapped() passes true when the
    // book is opened.
    if (!settings_->comicsViewed(slot, false)) {
      engine::Sprite* banner = SpriteManager::spriteWithFrame("bookshelf-new-banner.png");
      const engine::Size b = banner->getContentSize();
      const engine::Size i = item->getContentSize();
      // The banner's top and right edges meet those of the item. It hangs on the item, not on the
      // book picture, because comicsTapped() looks for its tag among the item's children.
      banner->setPosition({i.width - b.width * 0.5f, i.height - b.height * 0.5f});
      item->addChild(banner, 5, kNewBannerTag);
    }
  }
  books_ = engine::Menu::create(items);
  addChild(books_, 20, kBooksMenuTag);
  // The items were placed in plain design units, not through design(), so the menu's children are
  // adapted to the window together, once all of them are in.
  ScaleManager::scaleChilds(books_);
}

ComicsPage* ComicsView::reader() const {
  // The reader is searched for by type instead of being kept in a field, so no pointer is left
  // behind when the reader removes itself.
  for (engine::Node* child : getChildren()) {
    if (auto* page = dynamic_cast<ComicsPage*>(child)) return page;
  }
  return nullptr;
}

void ComicsView::comicsTapped(engine::Ref* sender) {
  auto* book = dynamic_cast<engine::Node*>(sender);
  // Refuses a sender that is not a node, an inert slot, a shelf that is sliding out, and a second
  // tap while a comic is already open.
  if (!book || book->getTag() < 1 || leaving_ || reader()) return;
  const int comic = book->getTag();
  // Both menus go off before the reader appears, so taps meant for its buttons do not reach the
  // books or the back button. They stay off until the reader closes.
  books_->setEnabled(false);
  back_->setEnabled(false);
  ComicsPage* page = ComicsPage::create();
  page->initialize();
  addChild(page, kReaderDepth);
  // Marks the comic as viewed and takes the banner off at once, since the shelf is not rebuilt
  // when the reader closes. On a book already read there is no banner to remove.
  settings_->comicsViewed(comic, true);
  book->removeChildByTag(kNewBannerTag, true);
  page->show(comic);
  GameHooks::get().handleComics();
  soundEngine_->playBackgroundMusic(kComicMusic, true);
}

void ComicsView::backButtonTapped(engine::Ref*) {
  if (leaving_) return;
  // Not reset anywhere here: after the first call, further taps and the back key are ignored, so
  // close() is scheduled once. The sender is not used, which lets onBackKey() pass null.
  leaving_ = true;
  books_->setEnabled(false);
  back_->setEnabled(false);
  const float width = engine::Director::sharedDirector()->getWinSize().width;
  // Moves by a full window width, so the shelf is out of sight when close() runs, kSlideOut
  // seconds later.
  runAction(engine::Sequence::create(
      {engine::MoveBy::create(kSlideOut, {width, 0}), engine::CallFunc::create([this] { close(); })}));
}

void ComicsView::close() {
  soundEngine_->stopBackgroundMusic();
  PopupManager::closePopup(this);
}

void ComicsView::onBackKey() { backButtonTapped(nullptr); }

bool ComicsView::onTouchBegan(engine::Touch*) { return true; }
