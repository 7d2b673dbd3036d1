/*
 * Connects the game layer to the screens and achievement reports around it through one replaceable
 * object. Callers ask get() for the current GameScreens, either the installed one or the built-in
 * defaults, and use its virtual methods. The defaults build the game's own views, reach the HUD
 * behind a plain node pointer and pass achievement reports on to GameHooks.
 */
#include "game/game_screens.h"

#include "arsenal/arsenal_menu.h"
#include "game/end_chapter_view.h"
#include "game/end_level_popup.h"
#include "game/in_game_menu.h"
#include "game/tutorial.h"
#include "physics/game_hooks.h"
#include "progress/popup_manager.h"

namespace {
GameScreens defaults;
// Not owned: install nullptr or other screens before destroying these, or get() returns a dangling
// reference.
GameScreens* installed = nullptr;
}  // namespace

GameScreens& GameScreens::get() { return installed ? *installed : defaults; }

void GameScreens::install(GameScreens* screens) { installed = screens; }

engine::Node* GameScreens::createInGameMenu() {
  // get() is called when the arsenal is built, not here, so the screens installed at that moment
  // supply it, and overriding createArsenal alone is enough to replace the panel.
  InGameMenu::setArsenalFactory([](InGameMenu* owner) { return GameScreens::get().createArsenal(owner); });
  return InGameMenu::create();
}

InGameArsenal* GameScreens::createArsenal(InGameMenu* owner) {
  ArsenalMenu* arsenal = ArsenalMenu::create();
  if (arsenal) arsenal->setInGameMenu(owner);
  return arsenal;
}

engine::Label* GameScreens::scoreLabel(engine::Node* menu) {
  // The cast gives null both for a null menu and for a HUD of another class; this and the HUD
  // calls below then return null or do nothing.
  auto* hud = dynamic_cast<InGameMenu*>(menu);
  return hud ? hud->getScoreLabel() : nullptr;
}

engine::Node* GameScreens::coinsDropdown(engine::Node* menu) {
  auto* hud = dynamic_cast<InGameMenu*>(menu);
  return hud ? hud->coinsDropdown() : nullptr;
}

void GameScreens::hideCoins(engine::Node* menu) {
  if (auto* hud = dynamic_cast<InGameMenu*>(menu)) hud->hideCoins();
}

void GameScreens::dropCoinsDown(engine::Node* menu) {
  if (auto* hud = dynamic_cast<InGameMenu*>(menu)) hud->dropCoinsDown();
}

void GameScreens::raiseCoinsDropdown(engine::Node* menu) {
  if (auto* hud = dynamic_cast<InGameMenu*>(menu)) hud->raiseCoinsDropdown();
}

void GameScreens::showWaiting(engine::Node* menu) {
  if (auto* hud = dynamic_cast<InGameMenu*>(menu)) hud->showWaiting();
}

void GameScreens::hideWaiting(engine::Node* menu) {
  if (auto* hud = dynamic_cast<InGameMenu*>(menu)) hud->hideWaiting();
}

engine::Node* GameScreens::createEndLevelPopup() { return EndLevelPopup::create(); }

engine::Node* GameScreens::createEndChapterView() { return EndChapterView::create(); }

engine::Node* GameScreens::createTutorial(int level, engine::Node* menu) {
  return Tutorial::forLevel(level, menu);
}

engine::Scene* GameScreens::createSelectLevelScene(int) { return nullptr; }

void GameScreens::showRatePopup(engine::Node* layer) { PopupManager::showRatePopup(layer); }

void GameScreens::handleWoods() { GameHooks::get().handleWoods(); }

void GameScreens::handleCollectCoins() { GameHooks::get().handleCollectCoins(); }

void GameScreens::handleLevels(int level) { GameHooks::get().handleLevels(level); }

void GameScreens::handleTaps(int taps) { GameHooks::get().handleTaps(taps); }

void GameScreens::handleBestScore() { GameHooks::get().handleBestScore(); }
