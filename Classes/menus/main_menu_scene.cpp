/*
 * Builds the title screen and carries the player from it to the level selection. init sets the
 * volumes, loads the sheets and creates the buttons hidden; showButtons brings them in, called
 * either through the opening's end notification or by a short timer when the picture stands still.
 * Play starts a one-way exit: leaving_ is set, the iris closes, and its completion notification
 * empties the layer and replaces the scene. Two file-level pointers track the newest menu until
 * its destructor clears them.
 */
#include "menus/main_menu_scene.h"

#include "app/jni_manager.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "engine/sprite.h"
#include "game/game_layer.h"
#include "game/game_screens.h"
#include "menus/hole_transition.h"
#include "menus/intro_animation.h"
#include "menus/options_menu.h"
#include "menus/select_level_scene.h"
#include "menus/sounds_control_menu.h"
#include "physics/physic_manager.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"
#include "ui/timer_manager.h"

namespace {

MainMenuScene* currentMenu = nullptr;
engine::Scene* mainMenuScene = nullptr;

// Draw order within the layer: the title picture lies lowest, and the iris lies above the buttons
// and the settings cluster so that it can cover them.
constexpr int kButtonsDepth = 10;
constexpr int kOptionsDepth = 11;
constexpr int kIntroDepth = 9;
constexpr int kTransitionDepth = 19;

SoundMenuItem* button(const char* name, engine::Ref* target, engine::SEL_MenuHandler handler) {
  const std::string frame = std::string("button-") + name + "-shadowdark-";
  return SoundMenuItem::create(SpriteManager::spriteWithFrame(frame + "up.png"),
                               SpriteManager::spriteWithFrame(frame + "down.png"), target, handler);
}

}  // namespace

engine::Scene* MainMenuScene::scene(bool withTransition) {
  engine::Scene* scene = engine::Scene::create();
  auto* layer = new MainMenuScene();
  // On failure the caller still gets a scene, but an empty one, and currentMenu keeps its former
  // value.
  if (!layer->init()) {
    delete layer;
    engine::log("MainMenuScene: the menu could not be built");
    return scene;
  }
  layer->autorelease();
  scene->addChild(layer, 0, kTag);
  mainMenuScene = scene;
  currentMenu = layer;
  if (withTransition) {
    HoleTransition* iris = HoleTransition::create();
    layer->addChild(iris, kTransitionDepth);
    iris->runOut();
  }
  return scene;
}

MainMenuScene* MainMenuScene::getInstance() { return currentMenu; }

void MainMenuScene::applyStoredVolumes() {
  SettingsManager* settings = SettingsManager::sharedSettingsManager();
  // The stored switch means "off", so it is inverted below: a stored 1 gives volume 0, and any
  // other value gives volume 1.
  const int effects = settings->getInt(SoundsControlMenu::kEffectKey) == 1 ? 1 : 0;
  const int music = settings->getInt(SoundsControlMenu::kMusicKey) == 1 ? 1 : 0;
  engine::log("eff %d mus %d", 1 - effects, 1 - music);
  engine::SoundEngine* sound = engine::SoundEngine::sharedSoundEngine();
  sound->setEffectsVolume(static_cast<float>(1 - effects));
  sound->setBackgroundMusicVolume(static_cast<float>(1 - music));
}

bool MainMenuScene::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  engine::log("screen size widht:%.0f height:%.0f scale:%.3f", static_cast<double>(win.width),
              static_cast<double>(win.height), static_cast<double>(ScaleManager::realScale()));
  setBackKeyEnabled(true);
  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  sprites->clear();
  engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, &MainMenuScene::closeIntro,
                                                                      IntroAnimation::kEndNotification);
  soundEngine_ = engine::SoundEngine::sharedSoundEngine();

  // Comes before the music is started below, so that a player who switched it off does not hear
  // it.
  applyStoredVolumes();

  for (const char* sheet : {"title", "common", "gamemenu"}) sprites->loadSpriteSheet(sheet);

  // Menu items are placed relative to the window's centre, so minus half the height is the bottom
  // edge: -384 in a window 768 high. The hop in showButtons lifts them from there.
  const float bottom = -0.5f * win.height;
  SoundMenuItem* play = button("PLAY", this, engine::menu_selector(&MainMenuScene::playButtonTapped));
  SoundMenuItem* comics = button("COMICS", this, engine::menu_selector(&MainMenuScene::comicsTapped));
  if (play) play->setPosition({ScaleManager::relativeX(RELATIVE_TO_WIDTH, 0), bottom});
  if (comics) comics->setPosition({ScaleManager::relativeX(RELATIVE_TO_WIDTH, -420), bottom});
  for (engine::Node* b : {static_cast<engine::Node*>(play), static_cast<engine::Node*>(comics)}) {
    if (b) ScaleManager::scaleNode(b, false);
  }
  buttonsMenu_ = engine::Menu::create({play, comics});
  addChild(buttonsMenu_, kButtonsDepth, kTag);
  buttonsMenu_->setVisible(false);

  optionsMenu_ = OptionsMenu::create();
  if (optionsMenu_) {
    addChild(optionsMenu_, kOptionsDepth);
    optionsMenu_->setPosition({ScaleManager::relativeX(RELATIVE_TO_WIDTH, 420), bottom});
    optionsMenu_->setVisible(false);
  }

  introAnimation_ = IntroAnimation::create();
  addChild(introAnimation_, kIntroDepth);
  SettingsManager* settings = SettingsManager::sharedSettingsManager();
  if (settings->introPending) {
    // Cleared before the opening starts, so the next menu built in this process takes the other
    // branch.
    settings->introPending = false;
    introAnimation_->showAnimation();
  } else {
    introAnimation_->showSplash();
    soundEngine_->playBackgroundMusic(IntroAnimation::kMusic, true);
    TimerManager::createInterval(this, static_cast<TimerManager::NodeMethod>(&MainMenuScene::showButtons),
                                 kButtonsDelay);
  }
  return true;
}

MainMenuScene::~MainMenuScene() {
  engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  // A newer menu may have registered itself in scene() before this one is destroyed, and a layer
  // whose init failed was never registered. Neither case may wipe the pointers to the live menu.
  if (currentMenu == this) {
    currentMenu = nullptr;
    mainMenuScene = nullptr;
  }
  engine::log("destroy mainMenuScene");
}

void MainMenuScene::showButtons() {
  // The lasting part of the hop, scaled to the window: at a relative scale of 0.5 the 60 design
  // units become 30. The jump height only shapes the arc on the way.
  const float rise = kButtonsRise * ScaleManager::relativeScale(RELATIVE_TO_SMALLER);
  for (engine::Node* n :
       {static_cast<engine::Node*>(buttonsMenu_), static_cast<engine::Node*>(optionsMenu_)}) {
    if (!n || n->isVisible()) continue;  // shown once, even if asked twice
    n->setVisible(true);
    n->runAction(engine::JumpBy::create(kJumpTime, {0, rise}, kJumpHeight, 1));
  }
}

void MainMenuScene::closeIntro(engine::Ref*) { showButtons(); }

void MainMenuScene::playButtonTapped(engine::Ref*) {
  // A second tap would add another observer and another iris.
  if (leaving_) return;
  leaving_ = true;
  engine::NotificationCenter* nc = engine::NotificationCenter::sharedNotificationCenter();
  // Registered before the iris runs, so its completion cannot be missed.
  nc->addObserver(this, &MainMenuScene::onTransitionComplete, HoleTransition::kCompleteNotification);
  HoleTransition* iris = HoleTransition::create();
  addChild(iris, kTransitionDepth);
  iris->runIn();
  buttonsMenu_->setEnabled(false);
  nc->removeObserver(this, IntroAnimation::kEndNotification);
}

void MainMenuScene::onTransitionComplete(engine::Ref*) {
  // Taken off at once, so that a later iris posting the same name cannot run this again while the
  // layer still exists.
  engine::NotificationCenter::sharedNotificationCenter()->removeObserver(
      this, HoleTransition::kCompleteNotification);
  removeAllChildrenWithCleanup(true);
  // The children are gone, so the pointers must not outlive them: showButtons and onBackKey both
  // test for null.
  introAnimation_ = nullptr;
  buttonsMenu_ = nullptr;
  optionsMenu_ = nullptr;
  openLevelSelection();
}

void MainMenuScene::openLevelSelection() {
  engine::Director::sharedDirector()->replaceScene(SelectLevelScene::scene(-1, true));
}

void MainMenuScene::comicsTapped(engine::Ref*) {
  PopupManager::showComicsPopup(this, IntroAnimation::kMusic);
}

void MainMenuScene::onBackKey() {
  // A popup over the menu switches its buttons off and takes the key itself; after play the
  // screen is already on its way out.
  if (leaving_ || !buttonsMenu_ || !buttonsMenu_->isEnabled()) return;
  JniManager::exitApp();
}
