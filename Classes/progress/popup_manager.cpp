/*
 * Keeps a window modal by walking the running scene's node tree and switching its menus off before
 * the window joins it, so the window's own buttons stay live. Closing walks the tree again and
 * switches the menus back on. The comics viewer comes from an installed builder, and the music to
 * restart waits in SoundManager until the next close.
 */
#include "progress/popup_manager.h"

#include <cstring>
#include <utility>

#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "progress/rate_popup.h"
#include "progress/settings_manager.h"
#include "ui/sound_manager.h"

namespace {

PopupManager::ComicsFactory& comicsFactory() {
  static PopupManager::ComicsFactory factory;
  return factory;
}

engine::Node* runningScene() { return engine::Director::sharedDirector()->getRunningScene(); }

}  // namespace

void PopupManager::setMenusEnabled(engine::Node* node, bool enabled) {
  if (!node) return;
  // Only menus are switched: a layer with its own touch handling keeps receiving touches.
  if (auto* menu = dynamic_cast<engine::Menu*>(node)) menu->setEnabled(enabled);
  // The count is read again each round: a menu's switch may change the tree beneath it.
  for (std::size_t i = 0; i < node->getChildrenCount(); ++i) {
    setMenusEnabled(node->getChildren()[i], enabled);
  }
}

void PopupManager::disableTouches(engine::Node* node) { setMenusEnabled(node, false); }

void PopupManager::enableTouches(engine::Node* node) { setMenusEnabled(node, true); }

void PopupManager::showPopup(engine::Node* popup, engine::Node* parent) {
  if (!popup || !parent) {
    engine::log("PopupManager::showPopup: no popup or no parent; nothing shown");
    return;
  }
  // Must come before addChild: afterwards the walk could reach the popup and switch off its
  // buttons too.
  disableTouches(runningScene());
  parent->addChild(popup, kPopupDepth);
}

void PopupManager::showRatePopup(engine::Node* parent) {
  // Passing 0 only reads. Building the popup adds 1, so it is offered at 0 and 1 and no more from
  // 2 on.
  if (SettingsManager::sharedSettingsManager()->getRateCount(0) > 1) return;
  if (!parent) {
    engine::log("PopupManager::showRatePopup: no parent; nothing shown");
    return;
  }
  disableTouches(runningScene());
  parent->addChild(RatePopup::create(), kRatePopupDepth);
}

void PopupManager::showComicsPopup(engine::Node* parent, const std::string& musicToRestore) {
  // The builder runs only when there is a parent to take the viewer.
  engine::Node* viewer = parent && comicsFactory() ? comicsFactory()() : nullptr;
  if (!viewer) {
    engine::log("PopupManager::showComicsPopup: no comics viewer; nothing shown");
    return;
  }
  SoundManager::setRestoredMusic(musicToRestore);
  disableTouches(runningScene());
  parent->addChild(viewer, kComicsDepth);
  const float width = engine::Director::sharedDirector()->getWinSize().width;
  // The slide ends where the builder placed the viewer: with a width of 960 and x = 480 it starts
  // at 1440 and moves back by 960.
  engine::Vec2 at = viewer->getPosition();
  viewer->setPosition({at.x + width, at.y});
  viewer->runAction(engine::MoveBy::create(kComicsSlide, {-width, 0}));
}

void PopupManager::closePopup(engine::Node* popup) {
  if (std::strlen(SoundManager::restoredMusic) > 3) {
    engine::SoundEngine::sharedSoundEngine()->playBackgroundMusic(SoundManager::restoredMusic, true);
    // Emptied so that a later close does not start this track again.
    SoundManager::restoredMusic[0] = '\0';
  }
  // The popup may be destroyed here, so nothing below may use the pointer. A null popup still gets
  // the music and menus restored.
  if (popup) popup->removeFromParentAndCleanup(true);
  enableTouches(runningScene());
}

void PopupManager::setComicsFactory(ComicsFactory factory) { comicsFactory() = std::move(factory); }
