/*
 * Builds the launch splash and hands over to the main menu. scene() wraps a new layer, whose init
 * stacks a black backdrop and a fully transparent picture. The picture's own action sequence fades
 * it in and then calls preloadAll, which loads the settings before it builds the menu scene,
 * because the menu reads them while it is being built.
 */
#include "menus/intro_scene.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "menus/main_menu_scene.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/popup_panel.h"
#include "ui/scale_manager.h"

namespace {
engine::Scene* introScene = nullptr;
}  // namespace

engine::Scene* IntroScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  auto* layer = new IntroScene();
  if (layer->init()) {
    layer->autorelease();
    scene->addChild(layer);
  } else {
    delete layer;
    engine::log("IntroScene: the splash could not be built");
  }
  introScene = scene;
  return scene;
}

bool IntroScene::init() {
  if (!engine::Layer::init()) return false;
  engine::Sprite* black = PopupPanel::load("black.png", "IntroScene");
  DisplayUtil::centerOfScreen(black);
  DisplayUtil::fitToScreen(black, false);
  addChild(black);

  engine::Sprite* splash = PopupPanel::load("intro.png", "IntroScene");
  DisplayUtil::centerOfScreen(splash);
  splash->setOpacity(0);
  ScaleManager::scaleNode(splash, false);
  addChild(splash);
  splash->runAction(engine::Sequence::create(
      {engine::FadeIn::create(kFadeIn), engine::CallFunc::create(this, &IntroScene::preloadAll)}));
  return true;
}

void IntroScene::preloadAll() {
  // A second call would load the settings and replace the scene again, so the flag lets only the
  // first one through.
  if (loaded_) return;
  loaded_ = true;
  SettingsManager::sharedSettingsManager()->load();
  engine::Director::sharedDirector()->replaceScene(MainMenuScene::scene(false), kFadeToMenu);
}
