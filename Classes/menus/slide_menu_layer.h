#pragma once
/// @file
/// SlideMenuLayer: the game's swipeable grid. Items are laid out row by row on pages of a fixed
/// number of rows and columns; the pages lie side by side (or stacked), the player drags them with
/// a finger and on release the menu snaps to the current page or its neighbour. A touch that
/// barely moved the page and ends on the item it began on selects that item. The owner hears of
/// selections and page changes through its SlideMenuDelegate; page dots are the owner's.

#include <vector>

#include "engine/layer.h"
#include "engine/ptr.h"
#include "menus/slide_menu_delegate.h"
#include "menus/slide_menu_page.h"

/// A paged menu of sprites.
class SlideMenuLayer : public engine::Layer {
 public:
  /// Pages side by side, horizontal swipes.
  static constexpr int kHorizontal = 0;
  /// Pages stacked, vertical swipes.
  static constexpr int kVertical = 1;
  /// Seconds of the snap to a page's place after a release.
  static constexpr float kSnapTime = 0.3f;

  /// A menu with the defaults below, taking touches. Autoreleased.
  static SlideMenuLayer* create();

  /// Adds `item` (its scale set to normalScale first) to the last page, or to a new page when there
  /// is none or the last is full; the first page made becomes the current page. With `relayout`
  /// the page lays its items out at once.
  void addMenuItem(engine::Sprite* item, bool relayout = true);
  /// Stores the grid rectangle and hands it to every page, which lays its items out again.
  void setRect(const engine::Rect& rect);
  /// Lays out every page's items, then places the pages.
  void recalcLayout();
  /// Places every page other than the current one beside it, pageSize apart.
  void recalcPageLayout();
  /// Makes page `index` current at (0, 0) and places the others beside it; out-of-range indexes
  /// are ignored. The delegate is not told.
  void setCurrentPageIndex(int index);
  /// The item of the current page under `point` (view coordinates), or null.
  engine::Sprite* getItemAtPoint(engine::Vec2 point) const;
  /// The last page, or null.
  SlideMenuPage* getLastPage() const;
  /// A new empty page after the others (the current one if it is the first).
  SlideMenuPage* addNewPage();
  /// Number of pages.
  int pageCount() const { return static_cast<int>(pages.size()); }
  /// Keeps `sprite` as a hidden child that pulses forever (opacity 128, then 64, 1 s each).
  void setPrevPageIndicator(engine::Sprite* sprite);
  /// The same for the next-page indicator.
  void setNextPageIndicator(engine::Sprite* sprite);

  /// Where page `index` stands when page `currentIndex` is shown.
  engine::Vec2 pagePlace(int index) const;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  int orientation = kHorizontal;  ///< kHorizontal or kVertical
  int rows = 4;                   ///< rows per page
  int columns = 6;                ///< columns per page
  engine::Rect rect;              ///< grid area: x from the left edge, y from the top edge, size
  int swipeThreshold = 20;        ///< page offset (points) beyond which a release changes the page
  std::vector<engine::Ptr<SlideMenuPage>> pages;  ///< in order
  SlideMenuPage* currentPage = nullptr;           ///< the page shown
  int currentIndex = -1;                          ///< its index; -1 without pages
  engine::Ptr<engine::Sprite> touchedItem;        ///< the item under the finger when the touch began
  float normalScale = 1;                          ///< item scale at rest
  float pressedScale = 1;                         ///< item scale while pressed
  engine::Size pageSize;                  ///< distance between neighbouring pages (width or height used)
  SlideMenuDelegate* delegate = nullptr;  ///< not owned; the owner outlives the menu

 protected:
  SlideMenuLayer() = default;
  bool init() override;

 private:
  void snapPages();
  void setIndicator(engine::Ptr<engine::Sprite>& slot, engine::Sprite* sprite);

  engine::Vec2 lastPoint_{-1, -1};
  engine::Ptr<engine::Sprite> prevIndicator_;
  engine::Ptr<engine::Sprite> nextIndicator_;
};
