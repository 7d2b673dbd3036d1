#pragma once
// A level world for rule and outcome tests: the game's container with its two layers, the
// physics world with the game's contact listener, an in-memory progress store, and hooks that
// record the effects, achievements and sounds the rules ask for. Levels are built from XML text
// through the real parser and PhysicManager; frames advance the way the game layer advances them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/ptr.h"
#include "engine/scheduler.h"
#include "frame_loop.h"
#include "game/score_manager.h"
#include "level/level_parser.h"
#include "level/levels.h"
#include "log_capture.h"
#include "objects/blocks.h"
#include "objects/game_object.h"
#include "physics/contact_manager.h"
#include "physics/game_hooks.h"
#include "physics/physic_manager.h"
#include "physics/physics_system.h"
#include "progress/int_store.h"
#include "progress/settings_manager.h"

class RecordingHooks : public GameHooks {
 public:
  void showEggExplosion(engine::Node*, engine::Vec2) override { effects.push_back("egg"); }
  void showPentaExplosion(engine::Node*, engine::Vec2) override { effects.push_back("penta"); }
  void showSextaExplosion(engine::Node*, engine::Vec2) override { effects.push_back("sexta"); }
  void showGlassExplosion(engine::Node*, engine::Node*) override { effects.push_back("glass"); }
  void showBombExplosion(engine::Node*, engine::Vec2) override { effects.push_back("bomb"); }
  void handleExplosion() override { ++explosions; }
  void showWaiting() override { ++waitingShown; }
  void hideWaiting() override { ++waitingHidden; }
  void playEffect(std::string_view file) override { sounds.emplace_back(file); }

  int count(const std::vector<std::string>& list, const std::string& what) const {
    int n = 0;
    for (const auto& s : list) n += s == what;
    return n;
  }
  bool played(const std::string& prefix) const {
    for (const auto& s : sounds) {
      if (s.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  std::vector<std::string> effects;
  std::vector<std::string> sounds;
  int explosions = 0;
  int waitingShown = 0;
  int waitingHidden = 0;
};

class RulesTest : public ::testing::Test, public FrameLoop<RulesTest> {
 protected:
  friend class FrameLoop<RulesTest>;
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    SettingsManager::setStore(&store);
    GameHooks::install(&hooks);
    engine::Director::sharedDirector()->setWinSizeInPixels({960, 640});
    container = engine::Node::create();
    items = engine::Node::create();
    ground = engine::Node::create();
    container->addChild(ground, 0, PhysicManager::kGroundLayerTag);
    container->addChild(items, 1, PhysicManager::kItemsLayerTag);
    container->onEnter();  // as in a running scene: actions run
    system()->deleteWorld();
    system()->getWorld()->SetContactListener(&listener);
    pm()->initContainer(container, system());
    ScoreManager::sharedScoreManager()->setScore(0);
    srand48(7);
  }

  void TearDown() override {
    pm()->stopped = true;
    pm()->clearLevel();
    container->onExit();
    system()->deleteWorld();
    pm()->world = nullptr;
    GameHooks::install(nullptr);
    SettingsManager::setStore(nullptr);
  }

  static PhysicsSystem* system() { return PhysicsSystem::sharedPhysicsSystem(); }
  static PhysicManager* pm() { return PhysicManager::sharedPhysicManager(); }
  static b2World* world() { return system()->getWorld(); }

  // Builds a level from the text of a level file; frames then start counting from 0.
  void build(const std::string& xml, int level = 1) {
    engine::Ptr<Levels> record = Levels::create();
    record->release();
    record->level = level;
    ASSERT_TRUE(LevelParser::parseBuffer(xml.data(), xml.size(), false, record, "fixture"));
    pm()->initLevelWithRecord(record);
    pm()->createLevel();
    ContactManager::sharedContactManager()->frameCount = 0;
  }

  // One game frame: the contact counter, the level update, then the engine's timers and actions.
  void frame() {
    ++ContactManager::sharedContactManager()->frameCount;
    pm()->update(kFrame);
    engine::Director::sharedDirector()->getScheduler()->update(kFrame);
  }

  // One object made the way the level construction makes it (file coordinates: y down).
  GameObject* add(int type, float x, float fileY, float w, float h, bool isStatic = false) {
    if (!pm()->levels) build("<level/>");
    engine::Ptr<Item> item = Item::create();
    item->release();
    item->type = type;
    item->x = x;
    item->y = -fileY;
    item->width = w;
    item->height = h;
    item->isStatic = isStatic;
    std::string picture = std::string("figures_") + (itemTypeName(type) ? itemTypeName(type) : "") + ".png";
    for (char& c : picture) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    item->setImageName(picture);
    item->material = materialFromImageName(picture);
    pm()->levels->items.push_back(item);
    return pm()->createGameObject(item, 255);
  }

  // The live objects of this type, in list order.
  std::vector<GameObject*> objectsOfType(int type) const {
    std::vector<GameObject*> found;
    for (GameObject* go : pm()->gameObjects) {
      if (go->item()->type == type) found.push_back(go);
    }
    return found;
  }
  GameObject* withId(int id) const {
    for (GameObject* go : pm()->gameObjects) {
      if (go->item()->id == id) return go;
    }
    return nullptr;
  }
  bool inLevel(const GameObject* go) const {
    for (GameObject* o : pm()->gameObjects) {
      if (o == go) return true;
    }
    return false;
  }

  MemoryIntStore store;
  RecordingHooks hooks;
  MyContactListener listener;
  engine::Ptr<engine::Node> container;
  engine::Node* items = nullptr;
  engine::Node* ground = nullptr;
};
