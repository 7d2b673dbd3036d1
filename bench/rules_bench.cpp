// The cost of the game's rules on top of Box2D.
//
//   FrameUpdate: 120 frames of PhysicManager::update (fixed step, rule book on every contact,
//   pending builds, dead-object removal, sprite sync, lost objects, judging checks) on a busy
//   level. "ratio_vs_copy" (the goal: at most 1.1): against 120 steps of a bare copy of the world
//   made at the start, which loses the same bodies in the same frames as the game did (found by a
//   first, untimed run), so both worlds do the same work; the rule callbacks count on the game's
//   side. "ratio": the update against the Box2D step inside it (Box2D's own profile of the world).
//
//   LevelBuild/L: level L of the first chapter built from its real files (level and relief, read
//   from the asset folders, ground static) by the game, settling included, against a bare build:
//   the same two files read and parsed with pugixml and a Box2D box body made per item (ground
//   static, joints left out). "ratio" (the goal: at most 2) against the bare build followed by
//   the same settling steps; "ratio_unsettled" against the bare build alone.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ptr.h"
#include "game/score_manager.h"
#include "level/level_parser.h"
#include "level/levels.h"
#include "objects/game_object.h"
#include "physics/contact_manager.h"
#include "physics/item_sprites.h"
#include "physics/physic_manager.h"
#include "physics/physics_system.h"
#include "progress/int_store.h"
#include "progress/settings_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// A busy level: ten towers of four floors (wood and stone posts, wood and glass boards) with an
// egg, a gem, a stone ball and a glass square inside and a chicken on top, and a row of twenty
// pendulums on hinges swinging above them: 191 bodies with objects, 20 joints.
std::string busyLevel() {
  std::string xml = "<level bg=\"1\" star2=\"1000\" star3=\"2000\">\n";
  char line[256];
  int id = 1;
  auto item = [&](const char* type, float x, float y, float w, float h, bool isStatic = false) {
    std::snprintf(line, sizeof line,
                  "<item id=\"%d\" type=\"%s\" x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"%s/>\n", id++,
                  type, x, y, w, h, isStatic ? " static=\"true\"" : "");
    xml += line;
  };
  item("BOX_GROUND", 320, 420, 700, 40, true);
  const char* inside[] = {"EGG", "SEXTA", "CIRCLE_STONE", "SQUARE_GLASS"};
  for (int t = 0; t < 10; ++t) {
    const float x = 40 + 62.0f * t;
    float floor = 400;  // file y of the floor's bottom
    for (int f = 0; f < 4; ++f) {
      item("BOX_VERTICAL_WOOD", x - 18, floor - 30, 12, 60);
      item("BOX_VERTICAL_STONE", x + 18, floor - 30, 12, 60);
      item(f % 2 ? "BOX_HORIZONTAL_GLASS" : "BOX_HORIZONTAL_WOOD", x, floor - 67, 56, 14);
      item(inside[f], x, floor - 11, 20, f == 0 ? 22 : 20);
      floor -= 74;
    }
    item(t % 3 == 0 ? "CHICKEN_RED" : t % 3 == 1 ? "CHICKEN_BLUE" : "CHICKEN_YELLOW", x, floor - 18, 36, 36);
  }
  for (int p = 0; p < 20; ++p) item("SQUARE_STONE", 20 + 32.0f * p, 20, 16, 16);  // pendulum bobs
  xml += "</level>\n";
  return xml;
}

// Quiet surroundings: progress in memory, no log output.
struct Stage {
  Stage() {
    SettingsManager::setStore(&store);
    engine::setLogSink([](const std::string&) {});
    engine::Director::sharedDirector()->setWinSizeInPixels({960, 640});
    loadObjectSheet();                   // the real pictures, when the assets are built
    ScoreManager::sharedScoreManager();  // the game's score keeper, so the rules score as in play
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

  // Clears the last level and makes a new world, listened to by the rule book.
  PhysicManager* freshWorld() {
    PhysicsSystem* ps = PhysicsSystem::sharedPhysicsSystem();
    PhysicManager* pm = PhysicManager::sharedPhysicManager();
    pm->clearLevel();
    ps->deleteWorld();
    ps->getWorld()->SetContactListener(&listener);
    pm->initContainer(container, ps);
    return pm;
  }

  // Builds level n of the game from its files, as the game does when it opens it.
  void buildLevel(int n) {
    PhysicManager* pm = freshWorld();
    pm->initLevel(n);
    pm->createLevel();
  }

  // Builds the level in a new world, hangs the pendulums and lets the quiet frames pass.
  void build(const std::string& xml, bool withPendulums = true) {
    PhysicManager* pm = freshWorld();
    engine::Ptr<Levels> record = Levels::create();
    record->release();
    record->level = 1;
    LevelParser::parseBuffer(xml.data(), xml.size(), false, record, "bench");
    pm->initLevelWithRecord(record);
    pm->createLevel();
    if (withPendulums) hangPendulums();
    ContactManager::sharedContactManager()->frameCount = ContactManager::kQuietFrames;
  }

  void hangPendulums() {
    PhysicManager* pm = PhysicManager::sharedPhysicManager();
    b2World* world = pm->world;
    for (GameObject* go : pm->gameObjects) {
      if (go->item()->type != SQUARE_STONE || go->item()->y < -40) continue;
      b2BodyDef def;
      def.position = go->body()->GetPosition() + b2Vec2(0.8f, 0.4f);
      b2Body* anchor = world->CreateBody(&def);
      b2RevoluteJointDef joint;
      joint.Initialize(anchor, go->body(), anchor->GetPosition());
      world->CreateJoint(&joint);
      go->joints().push_back(pin);
      go->body()->SetAwake(true);
      go->body()->SetLinearVelocity(b2Vec2(2, 0));
    }
    // Everything moves at the start, as after a tap: the towers jostle, then settle again.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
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

// The bodies of `world` in list order.
std::vector<b2Body*> bodiesOf(b2World* world) {
  std::vector<b2Body*> out;
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) out.push_back(b);
  return out;
}

// For each frame, which of the starting bodies (by their place in the list) the game removed in it.
std::vector<std::vector<size_t>> removalsOfAGameRun(Stage& stage, const std::string& xml) {
  stage.build(xml);
  b2World* world = PhysicManager::sharedPhysicManager()->world;
  const std::vector<b2Body*> start = bodiesOf(world);
  std::vector<void*> owners;
  for (b2Body* b : start) owners.push_back(reinterpret_cast<void*>(b->GetUserData().pointer));
  std::vector<bool> gone(start.size(), false);
  std::vector<std::vector<size_t>> removals(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    ++ContactManager::sharedContactManager()->frameCount;
    PhysicManager::sharedPhysicManager()->update(PhysicsSystem::kStep);
    const std::vector<b2Body*> now = bodiesOf(world);
    for (size_t k = 0; k < start.size(); ++k) {
      if (gone[k]) continue;
      const bool alive = std::find(now.begin(), now.end(), start[k]) != now.end() &&
                         reinterpret_cast<void*>(start[k]->GetUserData().pointer) == owners[k];
      if (!alive) {
        gone[k] = true;
        removals[static_cast<size_t>(i)].push_back(k);
      }
    }
  }
  return removals;
}

void FrameUpdate(benchmark::State& state) {
  Stage stage;
  const std::string xml = busyLevel();
  const std::vector<std::vector<size_t>> removals = removalsOfAGameRun(stage, xml);
  size_t removed = 0;
  for (const auto& r : removals) removed += r.size();
  double updateSeconds = 0;
  double bareSeconds = 0;
  double stepSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stage.build(xml);
    std::unique_ptr<b2World> bare = copyWorld(PhysicManager::sharedPhysicManager()->world);
    const std::vector<b2Body*> bareBodies = bodiesOf(bare.get());
    state.ResumeTiming();

    b2World* world = PhysicManager::sharedPhysicManager()->world;
    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      ++ContactManager::sharedContactManager()->frameCount;
      PhysicManager::sharedPhysicManager()->update(PhysicsSystem::kStep);
      stepSeconds += world->GetProfile().step * 1e-3;  // Box2D's own timing of the step it just ran
    }
    const auto t1 = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      bare->Step(PhysicsSystem::kStep, 8, 1);
      bare->ClearForces();
      for (size_t k : removals[static_cast<size_t>(i)]) bare->DestroyBody(bareBodies[k]);
    }
    const auto t2 = Clock::now();
    updateSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations()) * kFrames;
  state.counters["bodies"] = PhysicManager::sharedPhysicManager()->world->GetBodyCount();
  state.counters["removed_bodies"] = static_cast<double>(removed);
  state.counters["joints"] = PhysicManager::sharedPhysicManager()->world->GetJointCount();
  state.counters["update_us"] = updateSeconds / n * 1e6;
  state.counters["bare_step_us"] = bareSeconds / n * 1e6;
  state.counters["in_world_step_us"] = stepSeconds / n * 1e6;
  state.counters["ratio"] = updateSeconds / stepSeconds;
  state.counters["ratio_vs_copy"] = updateSeconds / bareSeconds;
}
BENCHMARK(FrameUpdate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

std::string readAsset(const std::string& name) {
  std::ifstream in(engine::FileUtils::sharedFileUtils()->fullPathForFilename(name), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The bare baseline: both files read and parsed with pugixml, one Box2D box body per item.
void bareBuild(int level, int bg, b2World& world) {
  for (const bool relief : {false, true}) {
    const std::string xml =
        readAsset(relief ? "relief" + std::to_string(bg) + ".xml"
                         : "level" + std::to_string(Levels::fileNumberOfLevel(level)) + ".xml");
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size());
    for (const pugi::xml_node node : doc.document_element().children("item")) {
      const std::string type = node.attribute("type").as_string();
      if (type.find("JOINT") != std::string::npos) continue;
      b2BodyDef def;
      def.type = relief || node.attribute("static").as_bool() ? b2_staticBody : b2_dynamicBody;
      def.position.Set(node.attribute("x").as_float() / 32, -node.attribute("y").as_float() / 32);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(std::max(node.attribute("width").as_float(), 2.0f) / 64,
                     std::max(node.attribute("height").as_float(), 2.0f) / 64);
      body->CreateFixture(&shape, 1.0f);
    }
  }
}

void LevelBuild(benchmark::State& state) {
  Stage stage;
  const int level = static_cast<int>(state.range(0));
  double buildSeconds = 0;
  double bareSeconds = 0;
  double bareSettledSeconds = 0;
  int bg = 1;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    stage.buildLevel(level);
    const auto t1 = Clock::now();
    bg = PhysicManager::sharedPhysicManager()->levels ? PhysicManager::sharedPhysicManager()->levels->bg : 1;
    {
      b2World world(b2Vec2(0, PhysicsSystem::kGravity));
      bareBuild(level, bg, world);
      const auto t2 = Clock::now();
      for (int i = 0; i < PhysicsSystem::kSettleSteps; ++i) world.Step(PhysicsSystem::kStep, 8, 1);
      const auto t3 = Clock::now();
      bareSeconds += std::chrono::duration<double>(t2 - t1).count();
      bareSettledSeconds += std::chrono::duration<double>(t3 - t1).count();
    }
    buildSeconds += std::chrono::duration<double>(t1 - t0).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["build_ms"] = buildSeconds / n * 1e3;
  state.counters["bare_ms"] = bareSeconds / n * 1e3;
  state.counters["bare_settled_ms"] = bareSettledSeconds / n * 1e3;
  state.counters["ratio"] = buildSeconds / bareSettledSeconds;
  state.counters["ratio_unsettled"] = buildSeconds / bareSeconds;
}
BENCHMARK(LevelBuild)->DenseRange(1, 24)->Unit(benchmark::kMillisecond)->MinTime(0.2);

}  // namespace

BENCHMARK_MAIN();
