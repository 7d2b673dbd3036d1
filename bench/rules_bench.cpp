// The cost of the game's rules on top of Box2D.
//
//   FrameUpdate: 120 frames of PhysicManager::update (fixed step, rule book on every contact,
//   pending builds, dead-object removal, sprite sync, lost objects, judging checks) on a busy
//   level, against 120 bare Box2D steps of an identical copy of the same world. counter "ratio".
//
//   LevelBuild: parse + construction + settle of the same level file, against a bare parse of
//   the file plus Box2D body creation for its items. counters "ratio" and "ratio_no_settle".

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ptr.h"
#include "level/level_parser.h"
#include "level/levels.h"
#include "objects/game_object.h"
#include "physics/contact_manager.h"
#include "physics/physic_manager.h"
#include "physics/physics_system.h"
#include "progress/int_store.h"
#include "progress/settings_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// A busy level: ten towers of wood, stone and glass with chickens and eggs on them, a row of
// pendulums on hinges, TNT boxes and gems; 170 bodies and 20 joints.
std::string busyLevel() {
  std::string xml = "<level bg=\"1\" star2=\"1000\" star3=\"2000\">\n";
  char line[256];
  int id = 1;
  auto item = [&](const char* type, float x, float y, float w, float h, bool isStatic = false) {
    std::snprintf(line, sizeof line, "<item id=\"%d\" type=\"%s\" x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"%s/>\n",
                  id++, type, x, y, w, h, isStatic ? " static=\"true\"" : "");
    xml += line;
  };
  item("BOX_GROUND", 320, 420, 1400, 40, true);
  for (int t = 0; t < 10; ++t) {
    const float x = 40 + 62.0f * t;
    float top = 400;
    for (int f = 0; f < 4; ++f) {
      item("BOX_VERTICAL_WOOD", x - 18, top - 30, 12, 60);
      item("BOX_VERTICAL_STONE", x + 18, top - 30, 12, 60);
      item(f % 2 ? "BOX_HORIZONTAL_GLASS" : "BOX_HORIZONTAL_WOOD", x, top - 67, 56, 14);
      top -= 74;
    }
    item(t % 3 == 0 ? "CHICKEN_RED" : t % 3 == 1 ? "CHICKEN_BLUE" : "CHICKEN_YELLOW", x, top - 20, 36, 36);
  }
  for (int e = 0; e < 10; ++e) item("EGG", 30 + 64.0f * e, 380, 26, 34);
  for (int g = 0; g < 5; ++g) item(g % 2 ? "PENTA" : "SEXTA", 60 + 120.0f * g, 385, 29, 29);
  for (int b = 0; b < 5; ++b) item("BOX_TNT", 90 + 120.0f * b, 382, 36, 36);
  for (int p = 0; p < 20; ++p) item("SQUARE_STONE", 20 + 32.0f * p, 40, 20, 20);  // pendulum bobs
  xml += "</level>\n";
  return xml;
}

// Quiet surroundings: progress in memory, no log output.
struct Stage {
  Stage() {
    SettingsManager::setStore(&store);
    engine::setLogSink([](const std::string&) {});
    engine::Director::sharedDirector()->setWinSizeInPixels({960, 640});
    container = engine::Node::create();
    engine::Node* items = engine::Node::create();
    engine::Node* ground = engine::Node::create();
    container->addChild(ground, 0, PhysicManager::kGroundLayerTag);
    container->addChild(items, 1, PhysicManager::kItemsLayerTag);
  }
  ~Stage() {
    engine::setLogSink({});
    SettingsManager::setStore(nullptr);
  }

  // Builds the level in a new world, hangs the pendulums and lets the quiet frames pass.
  void build(const std::string& xml) {
    PhysicsSystem* ps = PhysicsSystem::sharedPhysicsSystem();
    PhysicManager* pm = PhysicManager::sharedPhysicManager();
    pm->clearLevel();
    ps->deleteWorld();
    ps->getWorld()->SetContactListener(&listener);
    pm->initContainer(container, ps);
    engine::Ptr<Levels> record = Levels::create();
    record->release();
    record->level = 1;
    LevelParser::parseBuffer(xml.data(), xml.size(), false, record, "bench");
    pm->initLevelWithRecord(record);
    pm->createLevel();
    hangPendulums();
    ContactManager::sharedContactManager()->frameCount = ContactManager::kQuietFrames;
  }

  void hangPendulums() {
    PhysicManager* pm = PhysicManager::sharedPhysicManager();
    b2World* world = pm->world;
    for (GameObject* go : pm->gameObjects) {
      if (go->item()->type != SQUARE_STONE || go->item()->y < -60) continue;
      b2BodyDef def;
      def.position = go->body()->GetPosition() + b2Vec2(0.8f, 0.4f);
      b2Body* anchor = world->CreateBody(&def);
      b2RevoluteJointDef joint;
      joint.Initialize(anchor, go->body(), anchor->GetPosition());
      world->CreateJoint(&joint);
      go->joints().push_back(pin);
      go->body()->SetAwake(true);
    }
  }

  MemoryIntStore store;
  MyContactListener listener;
  engine::Ptr<engine::Node> container;
  engine::Ptr<GameObject> pin = engine::makePtr<Pin>();

  struct Pin : public GameObject {};
};

// An identical copy of `from`: bodies, fixtures, revolute joints and their states.
std::unique_ptr<b2World> copyWorld(b2World* from) {
  auto to = std::make_unique<b2World>(from->GetGravity());
  to->SetAutoClearForces(false);
  std::vector<std::pair<b2Body*, b2Body*>> pairs;
  for (b2Body* b = from->GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.bullet = b->IsBullet();
    def.awake = b->IsAwake();
    b2Body* copy = to->CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
    pairs.emplace_back(b, copy);
  }
  auto find = [&](b2Body* b) {
    for (auto& p : pairs) {
      if (p.first == b) return p.second;
    }
    return static_cast<b2Body*>(nullptr);
  };
  for (b2Joint* j = from->GetJointList(); j; j = j->GetNext()) {
    b2RevoluteJointDef def;
    def.Initialize(find(j->GetBodyA()), find(j->GetBodyB()), j->GetAnchorA());
    to->CreateJoint(&def);
  }
  return to;
}

constexpr int kFrames = 120;

void FrameUpdate(benchmark::State& state) {
  Stage stage;
  const std::string xml = busyLevel();
  double updateSeconds = 0;
  double bareSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stage.build(xml);
    std::unique_ptr<b2World> bare = copyWorld(PhysicManager::sharedPhysicManager()->world);
    state.ResumeTiming();

    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      ++ContactManager::sharedContactManager()->frameCount;
      PhysicManager::sharedPhysicManager()->update(PhysicsSystem::kStep);
    }
    const auto t1 = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      bare->Step(PhysicsSystem::kStep, 8, 1);
      bare->ClearForces();
    }
    const auto t2 = Clock::now();
    updateSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations()) * kFrames;
  state.counters["bodies"] = PhysicManager::sharedPhysicManager()->world->GetBodyCount();
  state.counters["joints"] = PhysicManager::sharedPhysicManager()->world->GetJointCount();
  state.counters["update_us"] = updateSeconds / n * 1e6;
  state.counters["bare_step_us"] = bareSeconds / n * 1e6;
  state.counters["ratio"] = updateSeconds / bareSeconds;
}
BENCHMARK(FrameUpdate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bare baseline: parse the file with pugixml and make one Box2D body per item.
void bareBuild(const std::string& xml, b2World& world) {
  pugi::xml_document doc;
  doc.load_buffer(xml.data(), xml.size());
  for (const pugi::xml_node node : doc.document_element().children("item")) {
    b2BodyDef def;
    def.type = node.attribute("static").as_bool() ? b2_staticBody : b2_dynamicBody;
    def.position.Set(node.attribute("x").as_float() / 32, -node.attribute("y").as_float() / 32);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(node.attribute("width").as_float() / 64, node.attribute("height").as_float() / 64);
    body->CreateFixture(&shape, 1.0f);
  }
}

void LevelBuild(benchmark::State& state) {
  Stage stage;
  const std::string xml = busyLevel();
  double buildSeconds = 0;
  double bareSeconds = 0;
  double settleSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    stage.build(xml);
    const auto t1 = Clock::now();
    {
      b2World world(b2Vec2(0, PhysicsSystem::kGravity));
      bareBuild(xml, world);
      const auto t2 = Clock::now();
      bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The settle alone, measured on a copy of the built world.
    state.PauseTiming();
    std::unique_ptr<b2World> copy = copyWorld(PhysicManager::sharedPhysicManager()->world);
    state.ResumeTiming();
    const auto s0 = Clock::now();
    for (int i = 0; i < PhysicsSystem::kSettleSteps; ++i) copy->Step(PhysicsSystem::kStep, 8, 1);
    settleSeconds += std::chrono::duration<double>(Clock::now() - s0).count();
    buildSeconds += std::chrono::duration<double>(t1 - t0).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["build_ms"] = buildSeconds / n * 1e3;
  state.counters["bare_ms"] = bareSeconds / n * 1e3;
  state.counters["ratio"] = buildSeconds / bareSeconds;
  state.counters["ratio_no_settle"] = (buildSeconds - settleSeconds) / bareSeconds;
}
BENCHMARK(LevelBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
