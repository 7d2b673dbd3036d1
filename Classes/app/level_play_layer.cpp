/*
 * Builds one level's node planes and physics world, updates the level each frame and tears it down
 * on exit. initWithLevel attaches the contact listener and the container before it loads and
 * creates the level, and built_ turns true only once that is done; without it update and onExit
 * leave the level alone. The physics and contact managers are shared singletons, so the layer
 * resets their state for its own level.
 */
#include "app/level_play_layer.h"

#include "app/jni_manager.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "physics/contact_manager.h"
#include "physics/physic_manager.h"
#include "physics/physics_system.h"

namespace {
// The level plane is drawn at 1.5 times its units, its y = 0 on the window's top edge.
constexpr float kLevelScale = 1.5f;
}  // namespace

engine::Scene* LevelPlayLayer::scene(int level) {
  engine::Scene* scene = engine::Scene::create();
  // If the layer cannot be made, the scene is still returned, just without it.
  if (LevelPlayLayer* layer = create(level)) scene->addChild(layer);
  return scene;
}

LevelPlayLayer* LevelPlayLayer::create(int level) {
  auto* layer = new LevelPlayLayer();
  if (!layer->initWithLevel(level)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

LevelPlayLayer::~LevelPlayLayer() = default;

bool LevelPlayLayer::initWithLevel(int level) {
  if (!engine::Layer::init()) return false;
  setBackKeyEnabled(true);

  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  engine::Node* container = engine::Node::create();
  engine::Node* items = engine::Node::create();
  engine::Node* ground = engine::Node::create();
  for (engine::Node* layer : {ground, items}) {
    layer->setScale(kLevelScale);
    // Centres a plane 960 wide: a window of 1136 gives x = (1136 - 960) / 2 = 88.
    layer->setPosition(engine::Vec2((win.width - 960.0f) * 0.5f, win.height));
  }
  container->addChild(ground, 10, PhysicManager::kGroundLayerTag);
  container->addChild(items, 12, PhysicManager::kItemsLayerTag);
  addChild(container, 12);

  PhysicsSystem* physics = PhysicsSystem::sharedPhysicsSystem();
  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  // The old world must go first; deleting it any later would discard the world that carries the
  // new listener.
  physics->deleteWorld();
  listener_ = std::make_unique<MyContactListener>();
  physics->getWorld()->SetContactListener(listener_.get());
  pm->initContainer(container, physics);
  pm->initLevel(level);
  if (!pm->levels || pm->levels->items.empty()) {
    engine::log("level %d could not be loaded", level);
    pm->clearLevel();
    return true;  // an empty screen; the back key still leaves
  }
  // The count restarts for each level; update raises it before the manager runs, so the first
  // update sees 1.
  ContactManager::sharedContactManager()->frameCount = 0;
  pm->createLevel();
  built_ = true;
  scheduleUpdate();
  return true;
}

void LevelPlayLayer::update(float dt) {
  if (!built_) return;
  ++ContactManager::sharedContactManager()->frameCount;
  PhysicManager::sharedPhysicManager()->update(dt);
}

void LevelPlayLayer::onBackKey() { JniManager::exitApp(); }

void LevelPlayLayer::onExit() {
  engine::Layer::onExit();
  if (!built_) return;
  built_ = false;
  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  pm->stopped = true;
  // The level is cleared while its world still exists. The manager's pointer is nulled last, as it
  // would otherwise dangle.
  pm->clearLevel();
  PhysicsSystem::sharedPhysicsSystem()->deleteWorld();
  pm->world = nullptr;
}
