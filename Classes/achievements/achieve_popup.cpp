/*
 * Builds the achievements list as a layer: a menu background, a back button, a swiping grid with
 * one cell per entry of the manager's table, and a row of page dots. The grid has this popup as
 * its delegate, so a page change comes back here and moves the lit dot. The button and the back
 * key end in the same call to the popup manager.
 */
#include "achievements/achieve_popup.h"

#include "achievements/achieve_cell.h"
#include "achievements/achievement_manager.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "menus/background_view.h"
#include "menus/page_dot.h"
#include "menus/slide_menu_layer.h"
#include "progress/popup_manager.h"
#include "ui/display_util.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

namespace {

constexpr int kBackDepth = 20;
constexpr int kGridDepth = 25;
constexpr int kFirstDotDepth = 101;
// One x per page: 26 cells at 5 rows by 2 columns fill two pages and put 6 on a third. A fourth
// page would need another entry here and in dots_, and longer loops over the dots.
constexpr float kDotXs[] = {450, 480, 510};
constexpr float kDotY = 50;

}  // namespace

AchievePopup* AchievePopup::create() {
  auto* popup = new AchievePopup();
  if (!popup->init()) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

bool AchievePopup::init() {
  if (!engine::Layer::init()) return false;
  setBackKeyEnabled(true);
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("levelselect");
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("common");  // the back button
  const float sW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float sH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);
  const float r = ScaleManager::resolutionScale();
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();

  BackgroundView* background = BackgroundView::create();
  background->initInMenu(1);
  addChild(background);
  DisplayUtil::centerOfScreen(background);

  SoundMenuItem* back =
      SoundMenuItem::create(SpriteManager::spriteWithFrame("button-BACK-shadowlight-up.png"),
                            SpriteManager::spriteWithFrame("button-BACK-shadowlight-down.png"), this,
                            engine::menu_selector(&AchievePopup::closeButtonTapped));
  back->setPosition({-425 * sW, 265 * sH});
  ScaleManager::scaleNode(back, false);
  addChild(engine::Menu::create(back), kBackDepth);

  slideMenu_ = SlideMenuLayer::create();
  slideMenu_->orientation = SlideMenuLayer::kHorizontal;
  slideMenu_->rows = kRows;
  slideMenu_->columns = kColumns;
  slideMenu_->pageSize = win;
  slideMenu_->delegate = this;
  addChild(slideMenu_, kGridDepth);
  for (const Achievement& a : AchievementManager::all()) {
    AchieveCell* cell = AchieveCell::create();
    cell->initialize(a.name);
    slideMenu_->addMenuItem(cell, false);
  }
  // All cells are added before the rectangle is set and the layout computed. With r at 1 the
  // rectangle leaves 50 free at the left and right, 60 below and 180 above.
  slideMenu_->setRect(engine::Rect(50 * r, 60 * r, win.width - 100 * r, win.height - 240 * r));
  slideMenu_->recalcLayout();

  for (int i = 0; i < 3; ++i) {
    dots_[i] = createDot();
    dots_[i]->setPosition({kDotXs[i] * sW, kDotY * sH});
    ScaleManager::scaleNode(dots_[i], false);
    dots_[i]->setEnabled(i == 0);
    addChild(dots_[i], kFirstDotDepth + i);
  }
  return true;
}

// The argument is ignored, which is why onBackKey can pass null.
void AchievePopup::closeButtonTapped(engine::Ref*) { PopupManager::closePopup(this); }

void AchievePopup::onBackKey() { closeButtonTapped(nullptr); }

void AchievePopup::onCurrentPageSet(int index) {
  // An index outside 0 to 2 leaves all three dots disabled.
  for (int i = 0; i < 3; ++i) dots_[i]->setEnabled(i == index);
}

void AchievePopup::onMenuItemSelected(engine::Sprite*) {}
