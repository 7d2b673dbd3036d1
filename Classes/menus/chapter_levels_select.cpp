/*
 * Builds a chapter's level page and turns an egg tap into a delayed change of scene. initMenu has
 * to run first, since it creates the slide menu whose taps and page changes come back here through
 * the delegate. isLevelOpen decides how an egg is set up, and the egg's tag carries that decision
 * on to onMenuItemSelected. A tap stores the level in PhysicManager, and a timer then calls
 * showGameScene. Starting a level and hiding the page both clear the menu's delegate, which cuts
 * off further callbacks.
 */
#include "menus/chapter_levels_select.h"

#include <string>

#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/game_layer.h"
#include "menus/background_view.h"
#include "menus/egg_button.h"
#include "menus/menu_label.h"
#include "menus/page_dot.h"
#include "menus/slide_menu_layer.h"
#include "physics/physic_manager.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/scale_manager.h"
#include "ui/sprite_manager.h"
#include "ui/string_util.h"
#include "ui/timer_manager.h"
#include "ui/transition_manager.h"

namespace {

constexpr int kLevels = SettingsManager::kLevelsPerChapter;
constexpr float kPlateStretch = 1.1f;
constexpr float kPlateDrop = 200;
constexpr float kPlateEnterDelay = 1.0f;
constexpr float kPlateLeaveTime = 0.4f;
// The chapter's name keeps this much of the plate free at each side.
constexpr float kPlateMargin = 30;

}  // namespace

ChapterLevelsSelect* ChapterLevelsSelect::create() {
  auto* page = new ChapterLevelsSelect();
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->autorelease();
  return page;
}

bool ChapterLevelsSelect::isLevelOpen(int level) {
  // Levels count from 1, and a number outside the range is closed before any settings are looked
  // up.
  if (level < 1 || level > SettingsManager::kLevelCount) return false;
  // With 24 levels a chapter, level 25 gives 24 % 24 = 0 and is open whatever was earned on level
  // 24, while level 26 gives 1 and needs stars on level 25.
  if ((level - 1) % kLevels == 0) return true;
  return SettingsManager::sharedSettingsManager()->getLevelStar(level - 1) > 0;
}

void ChapterLevelsSelect::initMenu(int chapter) {
  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  SettingsManager* settings = SettingsManager::sharedSettingsManager();
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  const float r = ScaleManager::resolutionScale();

  background_ = BackgroundView::create();
  background_->initInMenu(chapter);
  DisplayUtil::centerOfScreen(background_);
  addChild(background_);
  sprites->loadSpriteSheet("common");
  sprites->loadSpriteSheet("levelselect");

  menu_ = SlideMenuLayer::create();
  menu_->orientation = SlideMenuLayer::kHorizontal;
  menu_->rows = 2;
  menu_->columns = 6;
  menu_->pageSize = win;
  menu_->delegate = this;
  addChild(menu_);

  // Levels run through all chapters, but the egg shows its number within this one: chapter 1
  // covers levels 25 to 48, shown as 1 to 24.
  for (int level = kLevels * chapter + 1; level <= kLevels * chapter + kLevels; ++level) {
    const int n = level - kLevels * chapter;
    EggButton* egg = EggButton::create();
    if (isLevelOpen(level)) {
      egg->initActive(n, settings->getLevelScore(level), settings->getLevelStar(level));
      // Only open eggs get their level as tag; a locked one keeps -1, which the tap handler turns
      // away.
      egg->setTag(level);
    } else {
      egg->initDisabled(n);
    }
    // The index in eggs_ is the shown number minus one, and the transitions use it as the egg's
    // place.
    eggs_.emplace_back(egg);
    menu_->addMenuItem(egg, false);
  }
  menu_->setRect(engine::Rect(50 * r, 60 * r, win.width - 100 * r, win.height - 240 * r));
  // The layout has to be done before transitionIn, which takes each egg's current position as its
  // landing place.
  menu_->recalcLayout();
  for (int i = kLevels - 1; i >= 0; --i) eggs_[i]->transitionIn(i);

  buildSubTitle(chapter);
}

void ChapterLevelsSelect::buildSubTitle(int chapter) {
  const float r = ScaleManager::resolutionScale();
  subTitle_ = SpriteManager::spriteWithFrame("chapter-sub-title.png");
  subTitle_->setPosition({480 * ScaleManager::relativeScale(RELATIVE_TO_WIDTH),
                          96 * ScaleManager::relativeScale(RELATIVE_TO_HEIGHT)});
  subTitle_->setScaleX(kPlateStretch);
  addChild(subTitle_);
  const engine::Size plate = subTitle_->getContentSize();

  // Line breaks in the chapter's title become spaces, so the name runs along the plate in one
  // line.
  const std::string name = StringUtil::string_replace(
      SettingsManager::sharedSettingsManager()->getChapterTitle(chapter), "\n", " ");
  if (engine::Label* title = menu_label::add(subTitle_, name, GameFontManager::shark44white(),
                                             {plate.width / 2, plate.height / 2}, "ChapterLevelsSelect")) {
    // The title inherits the plate's 1.1 stretch; its own scale of 1 / 1.1 cancels that, so the
    // letters keep their proportions.
    title->setScaleX(1 / kPlateStretch);
    DisplayUtil::centerTextInParent(title);
    menu_label::fitWidth(title, plate.width - 2 * kPlateMargin);
  }

  dot1_ = createDot();
  dot2_ = createDot();
  engine::Menu* dots = engine::Menu::create({dot1_, dot2_});
  dots->setPosition({0, 0});
  if (dot1_) dot1_->setPosition({plate.width / 2 - 20, -30});
  if (dot2_) {
    dot2_->setPosition({plate.width / 2 + 20, -30});
    // The page opens on its first half, so the dots start as onCurrentPageSet(0) would set them.
    dot2_->setEnabled(false);
  }
  subTitle_->addChild(dots);

  ScaleManager::scaleNode(subTitle_, false);
  TransitionManager::moveFromBy({0, -kPlateDrop * r}, subTitle_, kPlateEnterDelay);
}

void ChapterLevelsSelect::showPage(int page) {
  if (!menu_) return;
  // Pages count from 1 here and from 0 in the menu. The dots then follow the index the menu holds,
  // not the argument.
  menu_->setCurrentPageIndex(page - 1);
  onCurrentPageSet(menu_->currentIndex);
}

void ChapterLevelsSelect::onCurrentPageSet(int index) {
  if (dot1_) dot1_->setEnabled(index == 0);
  if (dot2_) dot2_->setEnabled(index == 1);
}

void ChapterLevelsSelect::onMenuItemSelected(engine::Sprite* egg) {
  if (!egg) return;
  engine::log("item %d", egg->getTag());
  // starting_ is never cleared, so a second tap cannot start a second timer.
  if (egg->getTag() == -1 || starting_) return;
  starting_ = true;
  // The blocker goes on the parent so that it also covers the page's siblings; without a parent
  // the page itself has to do.
  engine::Node* scene = getParent() ? getParent() : this;
  SpriteManager::sharedSpriteManager()->showBlocker(scene, LocalizedString("Loading"), kBlockerDepth);
  // showGameScene takes no argument, so the choice has to be stored before the timer fires.
  PhysicManager::sharedPhysicManager()->selectedLevel = egg->getTag();
  menu_->delegate = nullptr;
  // The buttons under the blocker must not lead anywhere while the level loads.
  PopupManager::disableTouches(scene);
  TimerManager::createIntervalonObject(this, &ChapterLevelsSelect::showGameScene, kStartDelay, this);
  if (engine::SpriteFrame* pressed = SpriteManager::frame("level-egg-notplayed-AND-press.png"))
    egg->setDisplayFrame(pressed);
}

void ChapterLevelsSelect::hide() {
  // Eggs flying away are no longer a way into their levels.
  if (menu_) menu_->delegate = nullptr;
  if (subTitle_) subTitle_->runAction(engine::MoveBy::create(kPlateLeaveTime, {0, -kPlateDrop}));
  // Each egg waits for its own flyDelay, so the direction of this loop does not set the order in
  // which they leave.
  for (int i = static_cast<int>(eggs_.size()) - 1; i >= 0; --i) eggs_[i]->transitionOut(i);
}

void ChapterLevelsSelect::showGameScene() {
  // Without a game scene the running one stays in place.
  if (engine::Scene* game = GameLayer::scene()) engine::Director::sharedDirector()->replaceScene(game);
}
