#include "app/first_scene.h"

#include "engine/scene.h"
#include "game/game_layer.h"
#include "menus/intro_scene.h"
#include "menus/main_menu_scene.h"
#include "physics/physic_manager.h"
#include "progress/settings_manager.h"

engine::Scene* makeFirstScene(const LaunchOptions& options) {
  // The settings keeper exists, with its first-run gift handed out, before any screen is shown,
  // and the stored sound switches hold before the first sound of the run.
  SettingsManager::sharedSettingsManager()->load();
  MainMenuScene::applyStoredVolumes();
  if (options.level) {
    PhysicManager::sharedPhysicManager()->selectedLevel = *options.level;
    return GameLayer::scene();
  }
  return IntroScene::scene();
}
