#include "app/first_scene.h"

#include "app/jni_manager.h"
#include "app/level_play_layer.h"
#include "engine/layer.h"
#include "engine/scene.h"

namespace {

// The opening screen until the intro and the menus exist: the back key leaves the game, as
// the main menu's does.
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
  void onBackKey() override { JniManager::exitApp(); }

 protected:
  bool init() override {
    if (!engine::Layer::init()) return false;
    setBackKeyEnabled(true);
    return true;
  }
};

}  // namespace

engine::Scene* makeFirstScene(const LaunchOptions& options) {
  if (options.level) return LevelPlayLayer::scene(*options.level);
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(StartLayer::create());
  return scene;
}
