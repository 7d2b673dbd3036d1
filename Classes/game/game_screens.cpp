#include "game/game_screens.h"

#include "app/jni_manager.h"
#include "engine/layer.h"
#include "engine/log.h"

namespace {
GameScreens defaults;
GameScreens* installed = nullptr;
// Until the real in-game menu exists there is no pause screen: the back key leaves the game, as
// the main menu's does.
class BareMenu : public engine::Layer {
 public:
  static BareMenu* create() {
    auto* menu = new BareMenu();
    if (!menu->init()) {
      delete menu;
      return nullptr;
    }
    menu->autorelease();
    return menu;
  }
  void onBackKey() override { JniManager::exitApp(); }
  engine::Node* dropdown = nullptr;  // a child; its tag is the game layer's to use

 protected:
  bool init() override {
    if (!engine::Layer::init()) return false;
    setBackKeyEnabled(true);
    return true;
  }
};
}  // namespace

GameScreens& GameScreens::get() { return installed ? *installed : defaults; }

void GameScreens::install(GameScreens* screens) { installed = screens; }

engine::Node* GameScreens::createInGameMenu() {
  BareMenu* menu = BareMenu::create();
  menu->dropdown = engine::Node::create();
  menu->dropdown->setVisible(false);
  menu->addChild(menu->dropdown, 0);
  return menu;
}

engine::Label* GameScreens::scoreLabel(engine::Node*) { return nullptr; }

engine::Node* GameScreens::coinsDropdown(engine::Node* menu) {
  auto* bare = dynamic_cast<BareMenu*>(menu);
  return bare ? bare->dropdown : nullptr;
}

void GameScreens::hideCoins(engine::Node* menu) {
  if (engine::Node* dropdown = coinsDropdown(menu)) dropdown->setVisible(false);
}

engine::Node* GameScreens::createEndLevelPopup() {
  engine::log("level won; no level-end popup yet");
  return nullptr;
}

engine::Node* GameScreens::createEndChapterView() { return nullptr; }

engine::Node* GameScreens::createTutorial(int, engine::Node*) { return nullptr; }

engine::Scene* GameScreens::createSelectLevelScene(int) { return nullptr; }

void GameScreens::showRatePopup(engine::Node*) { engine::log("rating popup offered"); }
