#include "app/first_scene.h"

#include "app/jni_manager.h"
#include "comics/comics_view.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "game/game_layer.h"
#include "physics/physic_manager.h"
#include "progress/settings_manager.h"

namespace {

constexpr int kFirstLevel = 1;

// The opening screen until the intro and the menus exist: the game's name; a tap starts the
// first level, and the back key leaves the game, as the main menu's does.
class StartLayer : public engine::Layer {
 public:
  static StartLayer* create() {
    auto* layer = new StartLayer();
    if (!layer->init()) {
      delete layer;
      return nullptr;
    }
    layer->autorelease();
    return layer;
  }

  bool onTouchBegan(engine::Touch*) override { return !leaving_; }
  void onTouchEnded(engine::Touch*) override {
    if (leaving_) return;
    leaving_ = true;
    PhysicManager::sharedPhysicManager()->selectedLevel = kFirstLevel;
    engine::Director::sharedDirector()->replaceScene(GameLayer::scene(), 1.0f);
  }
  void onBackKey() override { JniManager::exitApp(); }

 protected:
  bool init() override {
    if (!engine::Layer::init()) return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    if (engine::Label* name = engine::Label::create("Vantorra", "quart64.fnt")) {
      name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      name->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.5f));
      addChild(name);
    }
    return true;
  }

 private:
  bool leaving_ = false;
};

}  // namespace

engine::Scene* makeFirstScene(const LaunchOptions& options) {
  // The settings keeper exists, with its first-run gift handed out, before any screen is shown.
  SettingsManager::sharedSettingsManager()->load();
  // Every comics button of the game (main menu, pause screen, level end) opens the bookshelf.
  ComicsView::installAsComicsViewer();
  if (options.level) {
    PhysicManager::sharedPhysicManager()->selectedLevel = *options.level;
    return GameLayer::scene();
  }
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(StartLayer::create());
  return scene;
}
