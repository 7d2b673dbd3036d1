/*
 * Runs the chapter strip, the title plate and two buttons, and swaps the strip for one chapter's
 * level page and back. scene() creates the layer, sets `animated` and only then calls
 * initControls(), whose builders read that flag. A card tap arrives through onMenuItemSelected()
 * and opens the level page; backButtonTapped() brings the strip up again, and removeLevelMenu()
 * takes the page away when that movement ends. Taps are checked against levelPage_, goingBack_ and
 * leaving_. The way out is a closing iris whose notification replaces the scene.
 */
#include "menus/select_level_scene.h"

#include <algorithm>

#include "app/jni_manager.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "engine/sprite.h"
#include "level/levels.h"
#include "menus/background_view.h"
#include "menus/chapter_button.h"
#include "menus/chapter_levels_select.h"
#include "menus/hole_transition.h"
#include "menus/main_menu_scene.h"
#include "menus/menu_label.h"
#include "menus/slide_menu_layer.h"
#include "physics/physic_manager.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"
#include "ui/transition_manager.h"

namespace {

constexpr int kLevels = SettingsManager::kLevelsPerChapter;
constexpr int kEggsPerPage = 12;
constexpr float kTitleY = 612;
// The title plate is shown smaller than its picture, and low enough that its top stays on screen.
constexpr float kTitleScale = 0.8f;
constexpr float kTitleStartY = 680;
constexpr float kTitleHop = 80;
constexpr float kTitleHopTime = 0.2f;
// The entrance is staggered: the title waits 1.0 s and slides for 0.2 s, so it has landed before
// the strip starts at 1.4 s.
constexpr float kTitleEnterDelay = 1.0f;
constexpr float kStripEnterDelay = 1.4f;
constexpr float kStripBackDelay = 1.0f;
constexpr float kExitEnterDelay = 1.2f;
constexpr float kExitEnterRise = 120;
constexpr engine::Vec2 kButtonAt{-425, 265};
// The title keeps this much of its plate free at each side.
constexpr float kTitleMargin = 28;
// Marks the title's hop, so changeTitle() can stop a running hop and leave the plate's other
// actions alone.
constexpr int kTitleHopTag = 0x717;
// The opening iris lies above the title (10) and the strip (11) but below the buttons (100); the
// closing one, at 190, covers the buttons too.
constexpr int kIrisOpenDepth = 19;
constexpr int kIrisCloseDepth = 190;

float sW() { return ScaleManager::relativeScale(RELATIVE_TO_WIDTH); }
float sH() { return ScaleManager::relativeScale(RELATIVE_TO_HEIGHT); }

// The level the game scene played last: the level record's, else the one it was asked to play.
int currentLevel() {
  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  return pm->levels ? pm->levels->level : pm->selectedLevel;
}

// Both buttons are built here and get the same place, so the scene shows only one of them at a
// time.
SoundMenuItem* backStyleButton(engine::Ref* target, engine::SEL_MenuHandler handler) {
  SoundMenuItem* item = SoundMenuItem::create(
      SpriteManager::spriteWithFrame("button-BACK-shadowlight-up.png"),
      SpriteManager::spriteWithFrame("button-BACK-shadowlight-down.png"), target, handler);
  if (!item) return nullptr;
  item->setPosition({kButtonAt.x * sW(), kButtonAt.y * sH()});
  ScaleManager::scaleNode(item, false);
  return item;
}

}  // namespace

SelectLevelScene* SelectLevelScene::create() {
  auto* layer = new SelectLevelScene();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool SelectLevelScene::init() {
  if (!engine::Layer::init()) return false;
  setBackKeyEnabled(true);
  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  sprites->clear();
  // initControls() fetches pictures by frame name, so the sheets are loaded here, before it can
  // run.
  sprites->loadSpriteSheet("common");
  sprites->loadSpriteSheet("levelselect");
  engine::SoundEngine::sharedSoundEngine()->playBackgroundMusic("submenu.m4a", true);
  return true;
}

engine::Scene* SelectLevelScene::scene(int level, bool animated) {
  SettingsManager* settings = SettingsManager::sharedSettingsManager();
  engine::Scene* scene = engine::Scene::create();
  SelectLevelScene* layer = create();
  if (!layer) return scene;
  // After a chapter's closing animation the selection greets the next chapter.
  layer->animated = animated || settings->completedChapter >= 0;
  // Must come after `animated` is set: the title, the strip and the exit button choose their
  // starting places from it.
  layer->initControls();
  scene->addChild(layer);
  engine::log("start l %d", level);
  const int current = currentLevel();
  // `level` only tells that a level was quit; the chapter comes from currentLevel(), which has to
  // lie in 1 to kLevelCount to give a valid index. When a chapter was just completed,
  // completedChapter is not -1 and the strip stays in view.
  if (level >= 0 && settings->completedChapter == -1 && current >= 1 &&
      current <= SettingsManager::kLevelCount) {
    const int chapter = (current - 1) / kLevels;
    layer->setPageIndex(chapter);
    // The remainder is the level's 0-based place in its chapter: the 12th level gives 11 and opens
    // egg page 1, the 13th gives 12 and opens page 2.
    layer->showLevelSelectmenu(chapter + 1, (current - 1) % kLevels < kEggsPerPage ? 1 : 2);
  }
  if (layer->animated) {
    // The main menu closed its iris on the way here; this one opens it again.
    HoleTransition* iris = HoleTransition::create();
    layer->addChild(iris, kIrisOpenDepth);
    iris->runOut();
  }
  // Cleared once it has been used, so that the next visit is not taken for the one after a
  // completed chapter.
  settings->completedChapter = -1;
  return scene;
}

void SelectLevelScene::initControls() {
  if (BackgroundView* background = BackgroundView::create()) {
    background->initInMenu(0);
    DisplayUtil::centerOfScreen(background);
    addChild(background);
  }
  buildTitle();
  buildStrip();
  buildButtons();
}

void SelectLevelScene::buildTitle() {
  titlePlate_ = SpriteManager::spriteWithFrame("chapter-level-title.png");
  titlePlate_->setScale(kTitleScale);
  addChild(titlePlate_, kTitleDepth);
  titleText_ = LocalizedString("CHAPTERS");
  titleLabel_ =
      menu_label::add(titlePlate_, titleText_, GameFontManager::quart64(), {0, 0}, "SelectLevelScene");
  setTitle();
  ScaleManager::scaleNode(titlePlate_, false);
  const float winHeight = engine::Director::sharedDirector()->getWinSize().height;
  // Half the drawn height is kept below the window's top, so the plate must have its final scale
  // by now. With a window 640 high, sH() at 1 and a plate drawn 100 high, the home is min(612,
  // 590) = 590.
  titleHome_ = std::min(kTitleY * sH(),
                        winHeight - titlePlate_->getContentSize().height * titlePlate_->getScaleY() / 2);
  titlePlate_->setPosition({480 * sW(), titleHome_});
  if (animated) {
    titlePlate_->setPosition({480 * sW(), kTitleStartY * sH()});
    titlePlate_->runAction(
        engine::Sequence::create({engine::DelayTime::create(kTitleEnterDelay),
                                  engine::MoveTo::create(0.2f, {480 * sW(), titleHome_})}));
  }
}

void SelectLevelScene::buildStrip() {
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  strip_ = SlideMenuLayer::create();
  strip_->orientation = SlideMenuLayer::kHorizontal;
  strip_->rows = 1;
  strip_->columns = 1;
  // Pages stand half a window apart, less than a full screen, so neighbouring cards can show
  // beside the current one.
  strip_->pageSize = engine::Size(win.width / 2, win.height);
  strip_->delegate = this;
  addChild(strip_, kStripDepth);
  engine::Size card;
  for (int n = 1; n <= ChapterButton::kCards; ++n) {
    ChapterButton* button = ChapterButton::create();
    button->initialize(n);
    if (n == 1) card = button->getContentSize();
    strip_->addMenuItem(button, false);
  }
  const float s = strip_->normalScale;
  // The page puts a card's left and top edges at the rectangle's origin, so this origin centres
  // the card: in a window 960 wide, a card drawn 300 wide starts at 330. With one row and one
  // column the size has no effect on the place.
  strip_->setRect(engine::Rect((win.width - card.width * s) / 2, (win.height - card.height * s) / 2,
                               win.width - 10, win.height - 10));
  strip_->recalcLayout();
  if (animated) {
    // Clamped because the index also sets the start offset and the slide time below, not just the
    // page.
    const int chapter = std::clamp(SettingsManager::sharedSettingsManager()->getLastPlayedChapter(), 0,
                                   ChapterButton::kCards - 1);
    strip_->setCurrentPageIndex(chapter);
    // The whole strip starts to the left of its place, and further away for earlier chapters. For
    // chapter index 2 that is 6 half windows, covered in (5 - 2) * 0.1 = 0.3 s; from index 5 on
    // the time is 0 and the strip jumps into place.
    strip_->setPosition({-win.width / 2 * static_cast<float>(8 - chapter), 0});
    strip_->runAction(
        engine::Sequence::create({engine::DelayTime::create(kStripEnterDelay),
                                  engine::MoveTo::create(std::max(0.0f, (5 - chapter) * 0.1f), {0, 0})}));
  }
}

void SelectLevelScene::buildButtons() {
  backButton_ = backStyleButton(this, engine::menu_selector(&SelectLevelScene::backButtonTapped));
  exitButton_ = backStyleButton(this, engine::menu_selector(&SelectLevelScene::exitButtonTapped));
  buttons_ = engine::Menu::create({backButton_, exitButton_});
  addChild(buttons_, kButtonsDepth);
  if (backButton_) backButton_->setVisible(false);
  if (animated && exitButton_) {
    const float k = ScaleManager::relativeScale(RELATIVE_TO_SMALLER);
    TransitionManager::moveFromBy({0, kExitEnterRise * k}, exitButton_, kExitEnterDelay);
  }
}

void SelectLevelScene::setPageIndex(int index) {
  if (strip_) strip_->setCurrentPageIndex(index);
}

void SelectLevelScene::showLevelSelectmenu(int chapter, int eggPage) {
  // An open level page blocks a second one, since levelPage_ can track only one.
  if (chapter < 1 || chapter > SettingsManager::kLevelCount / kLevels || levelPage_) return;
  const float height = engine::Director::sharedDirector()->getWinSize().height;
  if (backButton_) backButton_->setVisible(true);
  if (exitButton_) exitButton_->setVisible(false);
  levelPage_ = ChapterLevelsSelect::create();
  addChild(levelPage_, kLevelPageDepth);
  levelPage_->initMenu(chapter - 1);
  // Out of view the strip is hidden too, so it takes no touch from the eggs; back shows it again.
  if (eggPage == -1) {
    // The title is left alone on this path, because onMenuItemSelected() has already started its
    // change.
    strip_->runAction(engine::Sequence::create(
        {engine::MoveBy::create(kStripDropTime, {0, -height}), engine::Hide::create()}));
    return;
  }
  levelPage_->showPage(eggPage);
  titleText_ = LocalizedString("LEVELS");
  setTitle();
  // Parks the strip where the animated drop would have left it, so the way back is the same for
  // both ways in.
  strip_->setPosition({strip_->getPositionX(), strip_->getPositionY() - height});
  strip_->setVisible(false);
}

// Any child at kPopupDepth or above counts as a popup, so whatever else is added at such a depth
// also blocks the chapter cards.
bool SelectLevelScene::popupOpen() const {
  for (engine::Node* child : getChildren()) {
    if (child->getZOrder() >= PopupManager::kPopupDepth) return true;
  }
  return false;
}

void SelectLevelScene::onMenuItemSelected(engine::Sprite* card) {
  // levelPage_ stays set until the strip is fully back, so cards ignore taps during the return as
  // well.
  if (!card || leaving_ || levelPage_ || popupOpen()) return;
  const int tag = card->getTag();
  if (tag == -1) return;
  // The card's tag picks the action: -1 does nothing, 6 asks for a rating, higher tags show more
  // games, and the rest are 1-based chapter numbers.
  if (tag == 6) {
    PopupManager::showRatePopup(this);
    return;
  }
  if (tag > 6) {
    JniManager::showMoregames();
    return;
  }
  changeTitle(LocalizedString("LEVELS"));
  SettingsManager::sharedSettingsManager()->selectedChapter = tag;
  showLevelSelectmenu(tag, -1);
}

void SelectLevelScene::backButtonTapped(engine::Ref*) {
  // goingBack_ stops a second call from restarting the return while the first is still running.
  if (!levelPage_ || goingBack_ || levelPage_->isStarting()) return;
  goingBack_ = true;
  strip_->setVisible(true);
  // Ends a drop that may still be running; its closing Hide would otherwise make the strip vanish
  // on its way back.
  strip_->stopAllActions();
  // The strip waits 1.0 s while the level page hides, then rises for 0.5 s. The page is removed
  // only after that, about 1.5 s after the tap.
  strip_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kStripBackDelay), engine::MoveTo::create(kStripDropTime, {0, 0}),
       engine::CallFunc::create(this, &SelectLevelScene::removeLevelMenu)}));
  if (backButton_) backButton_->setVisible(false);
  if (exitButton_) exitButton_->setVisible(true);
  if (buttons_) buttons_->setEnabled(false);
  levelPage_->hide();
}

void SelectLevelScene::removeLevelMenu() {
  if (levelPage_) {
    removeChild(levelPage_, true);
    // With the pointer cleared, cards can open a chapter again.
    levelPage_ = nullptr;
  }
  goingBack_ = false;
  changeTitle(LocalizedString("CHAPTERS"));
  if (buttons_) buttons_->setEnabled(true);
}

void SelectLevelScene::exitButtonTapped(engine::Ref*) {
  if (leaving_) return;
  // Never reset: this scene is about to be replaced, and until then the flag blocks cards, a
  // second exit and the device's back key.
  leaving_ = true;
  if (buttons_) buttons_->setEnabled(false);
  backToMainMenu();
}

void SelectLevelScene::backToMainMenu() {
  // The iris closes over the selection; the main menu then opens it again.
  engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, &SelectLevelScene::onIrisClosed,
                                                                      HoleTransition::kCompleteNotification);
  HoleTransition* iris = HoleTransition::create();
  addChild(iris, kIrisCloseDepth);
  iris->runIn();
}

void SelectLevelScene::onIrisClosed(engine::Ref*) {
  // Unregistered first, so that a further notification cannot replace the scene twice.
  engine::NotificationCenter::sharedNotificationCenter()->removeObserver(
      this, HoleTransition::kCompleteNotification);
  engine::Director::sharedDirector()->replaceScene(MainMenuScene::scene(true));
}

SelectLevelScene::~SelectLevelScene() {
  // Covers a scene destroyed between the exit tap and the end of the iris, which would leave the
  // observer pointing at a dead layer.
  engine::NotificationCenter::sharedNotificationCenter()->removeObserver(
      this, HoleTransition::kCompleteNotification);
}

void SelectLevelScene::onBackKey() {
  engine::log("device back clicked");
  if (leaving_ || (levelPage_ && levelPage_->isStarting())) return;
  if (backButton_ && backButton_->isVisible()) {
    backButtonTapped(backButton_);
  } else {
    exitButtonTapped(exitButton_);
  }
}

void SelectLevelScene::changeTitle(const std::string& text) {
  titleText_ = text;
  if (!titlePlate_) return;
  const float x = titlePlate_->getPositionX();
  // Both moves of the hop have absolute targets, so a hop cut short here does not shift the plate:
  // the new one starts from wherever the plate is and still ends at titleHome_.
  titlePlate_->stopActionByTag(kTitleHopTag);
  // The label changes at the top of the hop, 0.2 s after the call, while titleText_ already holds
  // the new text. If calls follow each other quickly, the last text is the one shown.
  engine::Action* hop =
      engine::Sequence::create({engine::MoveTo::create(kTitleHopTime, {x, titleHome_ + kTitleHop}),
                                engine::CallFunc::create(this, &SelectLevelScene::setTitle),
                                engine::MoveTo::create(kTitleHopTime, {x, titleHome_})});
  hop->setTag(kTitleHopTag);
  titlePlate_->runAction(hop);
}

void SelectLevelScene::setTitle() {
  if (!titleLabel_ || !titlePlate_) return;
  // Undoes the shrinking that an earlier, longer text may have needed, so each text is fitted from
  // full size.
  titleLabel_->setScale(1);
  titleLabel_->setString(titleText_);
  DisplayUtil::centerTextInParent(titleLabel_);
  // Both margins come off the plate's unscaled width, as the label is its child: a plate 500 wide
  // leaves 500 - 2 * 28 = 444.
  menu_label::fitWidth(titleLabel_, titlePlate_->getContentSize().width - 2 * kTitleMargin);
}
