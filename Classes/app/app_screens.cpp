/*
 * A function-local static backs the installed pointer, so it stays valid until process exit.
 */
#include "app/app_screens.h"

#include "menus/select_level_scene.h"

void AppScreens::installForGame() {
  static AppScreens screens;
  GameScreens::install(&screens);
}

engine::Scene* AppScreens::createSelectLevelScene(int chapter) {
  return SelectLevelScene::scene(chapter, false);
}
