/*
 * Runs the HUD over a level and the pause screen it builds on demand. init lays out the button
 * row, the score and the coins drop-down; a tap, the PAUSE_GAME notification or the back key leads
 * to menuButtonTapped, which builds the pause nodes anew and sets PhysicManager's stopped flag.
 * continueButtonTapped is the way back, and restarting or launching a weapon goes through it
 * first. Restart and quit are posted as notifications for the game layer to carry out. The
 * visibility of gameScreenMenu_ is shared by the pause code, the waiting dots and the back key.
 */
#include "game/in_game_menu.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/jni_manager.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "level/levels.h"
#include "menus/sounds_control_menu.h"
#include "physics/physic_manager.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"
#include "ui/string_util.h"
#include "ui/transition_manager.h"

namespace {

constexpr const char* kPauseGame = "PAUSE_GAME";
// Height of the pause screen's button row above the centre, in points of a 640-point-high window.
constexpr float kPauseRowY = 265;

// A function-local static is built on first use, so a factory can be set at any time. Until one is
// set it is empty, and the pause screen opens without an arsenal panel.
InGameMenu::ArsenalFactory& arsenalFactory() {
  static InGameMenu::ArsenalFactory factory;
  return factory;
}

SoundMenuItem* item(const std::string& frame, engine::Ref* target, engine::SEL_MenuHandler handler) {
  return SoundMenuItem::create(SpriteManager::spriteWithFrame(frame + "-up.png"),
                               SpriteManager::spriteWithFrame(frame + "-down.png"), target, handler);
}

engine::Label* label(const std::string& text, const char* font) {
  engine::Label* l = engine::Label::createWithBMFont(text, font);
  if (!l) engine::log("InGameMenu: font %s could not be read; a blank label stands in", font);
  return l ? l : engine::Label::createBlank(text);
}

constexpr float kDropdownMove = 70.0f;
constexpr float kDropdownTime = 0.2f;
constexpr float kDropdownWait = 0.5f;
constexpr int kDropdownDown = 0;  // the drop-down's tag while it is down or going down
constexpr int kDropdownUp = 1;    // and while it goes up

// The coins drop-down's place when parked: just above the top edge.
engine::Vec2 parkedDropdown(engine::Node* dropdown) {
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  // Half the scaled height above the window's top puts the lower edge on that top: with a height
  // of 100, a scale of 1 and a 640-point window the centre is at 690.
  return {ScaleManager::relativeX(RELATIVE_TO_WIDTH, 480),
          win.height + dropdown->getContentSize().height * 0.5f * ScaleManager::resolutionScale()};
}

}  // namespace

void InGameMenu::setArsenalFactory(ArsenalFactory factory) { arsenalFactory() = std::move(factory); }

InGameMenu* InGameMenu::create() {
  auto* menu = new InGameMenu();
  if (!menu->init()) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

InGameMenu::~InGameMenu() {
  engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  // The settings hold one coins label. It is cleared only if it is still this menu's, because a
  // newer menu may have registered its own before this one is destroyed.
  if (settings_ && settings_->coinsLabel() == coinsLabel_) settings_->setCoinsLabel(nullptr);
  engine::log("release ingame menu");
}

// The observer is taken off while the pause screen is up, so init and continueButtonTapped both
// come here to put it on.
void InGameMenu::observePause() {
  engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, &InGameMenu::menuButtonTapped,
                                                                      kPauseGame);
}

bool InGameMenu::init() {
  if (!engine::Layer::init()) return false;
  setBackKeyEnabled(true);
  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  sprites->loadSpriteSheet("gamescenemenu");
  settings_ = SettingsManager::sharedSettingsManager();
  observePause();

  const float sW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float sH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);
  const float r = ScaleManager::resolutionScale();
  SoundMenuItem* pause =
      item("button-PAUSE-shadowlight", this, engine::menu_selector(&InGameMenu::menuButtonTapped));
  arsenalButton_ =
      item("button-ARSENAL-shadowlight", this, engine::menu_selector(&InGameMenu::arsenalFromGameTapped));
  sprites->loadSpriteSheet("gamemenu");
  restartButton_ =
      item("button-RELOAD-shadowdark", this, engine::menu_selector(&InGameMenu::restartButtonTapped));
  // Menu items are placed from the window's centre, unlike the labels below, which use window
  // coordinates. With both factors at 1 in a 960 by 640 window, the pause button stands at (45,
  // 585).
  const engine::Vec2 at{-435 * sW, 265 * sH};
  pause->setPosition(at);
  arsenalButton_->setPosition({at.x + 90 * r, at.y});
  restartButton_->setPosition({at.x + 180 * r, at.y});
  gameScreenMenu_ = engine::Menu::create({pause, arsenalButton_, restartButton_});
  addChild(gameScreenMenu_);

  scoreLabel_ = label("0000", GameFontManager::shark44white());
  scoreLabel_->setPosition({800 * sW, 610 * sH});
  addChild(scoreLabel_);

  coinsDropdown_ = SpriteManager::spriteWithFrame("coins-dropdown.png");
  coinsDropdown_->setPosition(parkedDropdown(coinsDropdown_));
  addChild(coinsDropdown_);
  coinsLabel_ = label("x0", "shark44white.fnt");
  coinsLabel_->setPosition({200, coinsDropdown_->getContentSize().height * 0.5f + 10});
  coinsDropdown_->addChild(coinsLabel_);
  // The settings keep hold of this label from here on, which is why the destructor has to take it
  // back.
  settings_->setCoinsLabel(coinsLabel_);
  settings_->showCoins();
  const float coinXs[] = {50, 78, 106};
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* coin = SpriteManager::spriteWithFrame("coin.png");
    coin->setPosition({coinXs[i], 44});
    // Depths 5, 4 and 3 draw each coin over the one to its right where they overlap.
    coinsDropdown_->addChild(coin, 5 - i);
  }
  coinsDropdown_->setVisible(false);

  ScaleManager::scaleObjects({pause, arsenalButton_, restartButton_, scoreLabel_}, 4);
  coinsDropdown_->setScale(ScaleManager::getS1Scale());
  return true;
}

void InGameMenu::menuButtonTapped(engine::Ref*) {
  if (paused()) return;  // a second pause (the back key racing the notification) changes nothing
  // A lesson or the level-end popup has hidden this menu: a pause screen would open unseen under
  // it, and the next back key would close what the player never saw.
  if (!isVisible()) return;
  engine::log("pause");
  JniManager::hideAdmob();
  // Taken off for as long as the game is paused; continueButtonTapped observes again.
  engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, kPauseGame);
  gameScreenMenu_->setVisible(false);
  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  for (const char* sheet : {"common", "gamemenu", "gamescenemenu"}) sprites->loadSpriteSheet(sheet);

  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  blocker_ = engine::Node::create();
  blocker_->setContentSize(win);
  blocker_->setAnchorPoint({0.5f, 0.5f});
  blocker_->setPosition({win.width * 0.5f, win.height * 0.5f});
  if (engine::Sprite* grey = engine::Sprite::create("gray_blocker.png")) {
    const engine::Size size = grey->getContentSize();
    // Width and height are stretched separately so that the picture covers the whole window
    // whatever its shape. The size check keeps an empty picture from causing a division by zero.
    if (size.width > 0 && size.height > 0) grey->setScale(win.width / size.width, win.height / size.height);
    grey->setPosition({win.width * 0.5f, win.height * 0.5f});
    blocker_->addChild(grey);
  } else {
    engine::log("InGameMenu: gray_blocker.png could not be read");
  }
  addChild(blocker_);

  Levels* levels = PhysicManager::sharedPhysicManager()->levels.get();
  // Line breaks inside the chapter title become spaces, so the quoted title takes one line and the
  // level string the next. Without a level record, level 0 and an empty level string are used.
  const std::string chapter =
      StringUtil::string_replace(settings_->getChapterTitle(-1, levels ? levels->level : 0), "\n", " ");
  const std::string title = "\"" + chapter + "\" \n" + LocalizedString("LEVEL") + " " +
                            (levels ? levels->getLevelStrWithChapter(false) : std::string());
  pauseTitle_ = label(title, GameFontManager::quart64());
  pauseTitle_->setAlignment(engine::TextAlignment::Center);
  blocker_->addChild(pauseTitle_);
  DisplayUtil::centerTextInParent(pauseTitle_);
  ScaleManager::scaleNode(pauseTitle_, false);

  // A new panel is made for each pause and starts hidden. With no factory, or when the factory
  // returns null, arsenalNode_ stays null and inventoryButtonTapped only logs.
  arsenal_ = arsenalFactory() ? arsenalFactory()(this) : nullptr;
  arsenalNode_ = arsenal_ ? arsenal_->node() : nullptr;
  if (arsenalNode_) {
    addChild(arsenalNode_);
    arsenalNode_->setVisible(false);
  }

  SoundMenuItem* resume =
      item("button-RESUME-shadowdark", this, engine::menu_selector(&InGameMenu::continueButtonTapped));
  arsenalItem_ =
      item("button-ARSENAL-shadowdark", this, engine::menu_selector(&InGameMenu::inventoryButtonTapped));
  // Stands in for arsenalItem_ while the panel is open. Both items call the same handler, and only
  // one of the two is shown at a time.
  arsenalItemTab_ = SoundMenuItem::create(SpriteManager::spriteWithFrame("button-ARSENAL-shadowdark-TAB.png"),
                                          SpriteManager::spriteWithFrame("button-ARSENAL-shadowdark-TAB.png"),
                                          this, engine::menu_selector(&InGameMenu::inventoryButtonTapped));
  SoundMenuItem* restart =
      item("button-RELOAD-shadowdark", this, engine::menu_selector(&InGameMenu::restartButtonTapped));
  SoundMenuItem* levelsItem =
      item("button-LEVELS-shadowdark", this, engine::menu_selector(&InGameMenu::selectButtonTapped));
  SoundMenuItem* comics =
      item("button-COMICS-shadowdark", this, engine::menu_selector(&InGameMenu::comicsButtonTapped));
  pauseButtons_ = engine::Menu::create({resume, arsenalItem_, arsenalItemTab_, restart, levelsItem, comics});
  addChild(pauseButtons_);

  const float r = ScaleManager::resolutionScale();
  const float y = ScaleManager::relativeY(RELATIVE_TO_HEIGHT, kPauseRowY);
  // Each button takes a slot of 90 * r, cut to whole points. Starting at -435 with r = 1 the five
  // stand at -435, -345, -255, -165 and -75, which leaves x at 15 for the sound switches. The tab
  // is left out of the loop because it shares the arsenal button's slot.
  float x = std::trunc(ScaleManager::relativeX(RELATIVE_TO_WIDTH, -435));
  for (engine::MenuItem* i :
       std::vector<engine::MenuItem*>{resume, arsenalItem_, restart, levelsItem, comics}) {
    i->setPosition({x, y});
    ScaleManager::scaleNode(i, false);
    x = std::trunc(x + 90 * r);
  }
  // Has to follow the loop, since it reads the position the loop gave arsenalItem_.
  arsenalItemTab_->setPosition({arsenalItem_->getPosition().x, arsenalItem_->getPosition().y - 18 * r});
  ScaleManager::scaleNode(arsenalItemTab_, false);

  soundsMenu_ = SoundsControlMenu::create();
  addChild(soundsMenu_);
  soundsMenu_->fixPositionInMenu();
  // The switches continue the row, in the menu's centred space.
  soundsMenu_->setPosition({win.width * 0.5f + x, win.height * 0.5f + y});

  PhysicManager::sharedPhysicManager()->stopped = true;
  arsenalItemTab_->setVisible(false);
  arsenalItem_->setVisible(true);
  hideCoins();
  TransitionManager::fadeIn(levelsItem, 0);
  TransitionManager::fadeIn(comics, 0.1f);
  soundsMenu_->fadeIn();
  // Hidden and disabled together; continueButtonTapped undoes both.
  gameScreenMenu_->setEnabled(false);
}

// Also runs when no pause screen is up, as when the in-game restart button is tapped, hence the
// null checks. The title and the items leave with their parents, so their pointers are cleared
// here too and a later pause starts from nothing.
void InGameMenu::removePauseScreen() {
  for (engine::Node* n : {blocker_, static_cast<engine::Node*>(pauseButtons_),
                          static_cast<engine::Node*>(soundsMenu_), arsenalNode_.get()}) {
    if (n) n->removeFromParentAndCleanup(true);
  }
  blocker_ = nullptr;
  pauseButtons_ = nullptr;
  pauseTitle_ = nullptr;
  soundsMenu_ = nullptr;
  arsenalItem_ = arsenalItemTab_ = nullptr;
  arsenal_ = nullptr;
  arsenalNode_ = nullptr;
}

// Returns to play from the pause screen. Restart, a successful weapon launch and the back key use
// it as well, so anything added to menuButtonTapped needs its counterpart here.
void InGameMenu::continueButtonTapped(engine::Ref*) {
  observePause();
  removePauseScreen();
  gameScreenMenu_->setVisible(true);
  gameScreenMenu_->setEnabled(true);
  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  pm->stopped = false;
  JniManager::showAdmod(pm->levels ? pm->levels->level : 0);
}

void InGameMenu::restartButtonTapped(engine::Ref* item) {
  // Resumes before posting, so the pause screen is gone and stopped is false by the time the level
  // is rebuilt. The in-game and the pause restart buttons share this path.
  continueButtonTapped(item);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("RESTART_GAME");
}

// The pause screen stays up and the game stays stopped; leaving the level is up to the observer.
void InGameMenu::selectButtonTapped(engine::Ref*) {
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("QUIT_GAME");
}

void InGameMenu::comicsButtonTapped(engine::Ref*) {
  Levels* levels = PhysicManager::sharedPhysicManager()->levels.get();
  // Level 1 stands in when there is no level record or its number is below 1, so there is a theme
  // to name the music file after.
  const int level = levels && levels->getLevel() > 0 ? levels->getLevel() : 1;
  PopupManager::showComicsPopup(getParent(), std::string(Levels::getLevelTheme(level)) + ".m4a");
}

void InGameMenu::inventoryButtonTapped(engine::Ref*) {
  if (!arsenalNode_) {
    engine::log("InGameMenu: no arsenal panel to open");
    return;
  }
  // The panel's own visibility is the open or closed state; the two arsenal buttons are swapped to
  // match it.
  const bool open = arsenalNode_->isVisible();
  if (arsenalItemTab_) arsenalItemTab_->setVisible(!open);
  if (arsenalItem_) arsenalItem_->setVisible(open);
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  if (!open) {
    arsenalNode_->setVisible(true);
    DisplayUtil::centerOfScreen(arsenalNode_);
    // The button row keeps its distance from the window's top edge, so on a window taller than 3:2
    // the centred panel would leave the open tab hanging above it: the panel follows the row up.
    const float r = ScaleManager::resolutionScale();
    // How much higher the row stands than plain scaling would put it. If relativeY gives 300 and r
    // is 1, the rise is 300 - 265 = 35, and the panel ends 35 - 20 = 15 points above the centre.
    const float rowRise = ScaleManager::relativeY(RELATIVE_TO_HEIGHT, kPauseRowY) - kPauseRowY * r;
    arsenalNode_->setPosition({arsenalNode_->getPosition().x, arsenalNode_->getPosition().y - 20 + rowRise});
    TransitionManager::moveFromBy({0, win.height}, arsenalNode_, 0);
  } else {
    // Closing slides the panel one window height up and hides it only at the end. Opening centres
    // it again first, so these moves do not add up.
    arsenalNode_->runAction(
        engine::Sequence::create({engine::MoveBy::create(0.4f, {0, win.height}),
                                  engine::CallFunc::create(this, &InGameMenu::hideArsenal)}));
  }
}

void InGameMenu::arsenalFromGameTapped(engine::Ref* item) {
  // Pausing comes first because it creates the panel. The new panel is hidden, so the toggle that
  // follows opens it.
  menuButtonTapped(item);
  inventoryButtonTapped(item);
}

void InGameMenu::hideArsenal() {
  if (arsenal_) arsenal_->hideArrow();
  if (arsenalNode_) arsenalNode_->setVisible(false);
}

// `take` tries to use up one weapon and reports whether it could. On failure the pause screen
// stays and the arsenal's arrow points out `weapon`; on success play resumes before the caller
// creates the weapon, and the arsenal panel is gone by then.
bool InGameMenu::launch(bool (SettingsManager::*take)(), int weapon) {
  if (!(settings_->*take)()) {
    if (arsenal_) {
      arsenal_->showArrow(weapon);
    } else {
      engine::log("InGameMenu: weapon %d out of stock", weapon);
    }
    return false;
  }
  continueButtonTapped(nullptr);
  return true;
}

void InGameMenu::useMeteor() {
  if (launch(&SettingsManager::useMeteor, 1))
    PhysicManager::sharedPhysicManager()->createWeapon(56, {500, 500});
}

void InGameMenu::useAirstrike() {
  // One airstrike from the stock pays for all five weapons, which start in a V: heights 700, 600,
  // 500, 600, 700 from left to right.
  if (!launch(&SettingsManager::useAirstrike, 2)) return;
  for (engine::Vec2 p : {engine::Vec2{430, 700}, {500, 600}, {580, 500}, {760, 600}, {920, 700}}) {
    PhysicManager::sharedPhysicManager()->createWeapon(55, p);
  }
}

void InGameMenu::useBomb() {
  if (launch(&SettingsManager::useNukebomb, 3))
    PhysicManager::sharedPhysicManager()->createWeapon(57, {420, 500});
}

namespace {
// Tags the delayed removal of the dots, so that showWaiting can find and cancel it.
constexpr int kButtonsBackTag = 0x6b61;
}  // namespace

void InGameMenu::showWaiting() {
  // The dots are already there: a pending removal is called off and the animation runs on, so
  // quick hide and show calls cause no flicker.
  if (loaderBatch_) {
    if (buttonsComingBack_) loaderBatch_->stopActionByTag(kButtonsBackTag);
    buttonsComingBack_ = false;
    return;
  }
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("gamescenemenu");
  loaderBatch_ = SpriteManager::batchNode("gamescenemenu.pvr.ccz");
  addChild(loaderBatch_);
  loaderDots_ = SpriteManager::spriteWithFrame("loaderdotsbutton1.png");
  loaderBatch_->addChild(loaderDots_);
  std::vector<engine::SpriteFrame*> frames;
  // Picture 1 is what the sprite is created with; the endless loop runs through pictures 2 to 8,
  // seven frames.
  for (int i = 2; i <= 8; ++i)
    frames.push_back(SpriteManager::frame("loaderdotsbutton" + std::to_string(i) + ".png"));
  loaderDots_->runAction(engine::RepeatForever::create(SpriteManager::playFrames(frames, kDotsDelay, false)));
  loaderDots_->setPosition({55 * ScaleManager::relativeScale(RELATIVE_TO_WIDTH),
                            585 * ScaleManager::relativeScale(RELATIVE_TO_HEIGHT)});
  ScaleManager::scaleNode(loaderDots_, false);
  gameScreenMenu_->setVisible(false);
}

// The dots stay for kButtonsBackAfter before the buttons return, which gives showWaiting time to
// keep them. Without dots the buttons are shown at once.
void InGameMenu::hideWaiting() {
  if (!loaderBatch_) {
    gameScreenMenu_->setVisible(true);
    return;
  }
  // A repeated call neither restarts the delay nor queues a second removal.
  if (buttonsComingBack_) return;
  buttonsComingBack_ = true;
  engine::Action* back =
      engine::Sequence::create({engine::DelayTime::create(kButtonsBackAfter),
                                engine::CallFunc::create([this] { removeWaitingDots(); })});
  back->setTag(kButtonsBackTag);
  // Runs on the batch node, where showWaiting looks for the tag.
  loaderBatch_->runAction(back);
}

void InGameMenu::removeWaitingDots() {
  buttonsComingBack_ = false;
  if (loaderBatch_) {
    loaderDots_->stopAllActions();
    loaderBatch_->removeFromParentAndCleanup(true);
  }
  loaderBatch_ = nullptr;
  loaderDots_ = nullptr;
  gameScreenMenu_->setVisible(true);
}

void InGameMenu::hideCoins() {
  coinsDropdown_->setPosition(parkedDropdown(coinsDropdown_));
  coinsDropdown_->setVisible(false);
}

void InGameMenu::dropCoinsDown() {
  // Visible means it is already out, so further coins do not push it down another 70 * k.
  if (coinsDropdown_->isVisible()) return;
  coinsDropdown_->setVisible(true);
  coinsDropdown_->setTag(kDropdownDown);
  const float k = ScaleManager::relativeScale(RELATIVE_TO_SMALLER);
  coinsDropdown_->runAction(engine::MoveBy::create(kDropdownTime, {0, -kDropdownMove * k}));
}

void InGameMenu::raiseCoinsDropdown() {
  // The tag lets only the first call queue a rise; a second one would lift the drop-down twice as
  // far.
  if (coinsDropdown_->getTag() == kDropdownUp) return;
  coinsDropdown_->setTag(kDropdownUp);
  const float k = ScaleManager::relativeScale(RELATIVE_TO_SMALLER);
  engine::Node* dropdown = coinsDropdown_;
  // Waits 0.5 s, rises for 0.2 s and then hides, which is what lets dropCoinsDown work again. The
  // distance matches the way down, so the drop-down ends where it was parked.
  coinsDropdown_->runAction(
      engine::Sequence::create({engine::DelayTime::create(kDropdownWait),
                                engine::MoveBy::create(kDropdownTime, {0, kDropdownMove * k}),
                                engine::CallFunc::create([dropdown] { dropdown->setVisible(false); })}));
}

void InGameMenu::onBackKey() {
  // The comics shelf over the game answers the back key itself, going back to this screen.
  if (engine::Node* parent = getParent()) {
    for (engine::Node* child : parent->getChildren()) {
      if (child->getZOrder() == PopupManager::kComicsDepth) return;
    }
  }
  // A visible button row means play is on, so the key pauses; otherwise it resumes.
  if (gameScreenMenu_->isVisible()) {
    menuButtonTapped(nullptr);
  } else {
    continueButtonTapped(nullptr);
  }
}
