/*
 * Shows the ground picture that belongs to the current level's theme and number, and swaps the old
 * one out when initBG runs again.
 */
#include "menus/relief_view.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "level/levels.h"
#include "physics/physic_manager.h"

ReliefView* ReliefView::create() {
  auto* view = new ReliefView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

float ReliefView::pictureY(const std::string& theme) {
  if (theme == "snow") return -5;
  if (theme == "wildwest") return -10;
  return -3;
}

void ReliefView::initBG() {
  if (reliefSprite) {
    removeChild(reliefSprite, true);
    reliefSprite = nullptr;
    // The level that went took its ground picture with it (the next one reads its own).
    engine::TextureCache::sharedTextureCache()->removeUnusedTexturesAtFrameEnd();
  }
  physicManager = PhysicManager::sharedPhysicManager();
  const Levels* level = physicManager->levels;
  // Without a loaded level, the selected number still decides the theme, and the picture number
  // falls back to 0.
  const int number = level ? level->level : physicManager->selectedLevel;
  const std::string theme = Levels::getLevelTheme(number);
  char file[64];
  // Theme "snow" with picture 12 gives bgsnow0012.png.pvr.ccz.
  std::snprintf(file, sizeof file, "bg%s%04d.png.pvr.ccz", theme.c_str(), level ? level->bg : 0);
  engine::Node* picture = engine::Sprite::create(file);
  if (!picture) {
    engine::log("no ground picture %s", file);
    // An empty sprite stands in, so the code below and the next initBG have a node to place and
    // remove.
    picture = engine::Sprite::create();
  }
  reliefSprite = picture;
  addChild(picture);
  picture->setPosition({0, pictureY(theme)});
}
