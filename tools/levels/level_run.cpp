#include "level_run.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/trace.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sound_engine.h"
#include "engine/window.h"
#include "frame_script.h"
#include "game_session.h"
#include "level/item.h"
#include "level/item_types.h"
#include "objects/game_object.h"
#include "physics/physic_manager.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A level that has not opened after this many frames never will (a broken file, a crash screen).
constexpr long kOpenWithin = 600;

bool isJointType(int type) { return type >= STATIC_REVOLUTE_JOINT && type <= STATIC_MOTOR_JOINT; }

bool drivenByMotor(const b2Body* body) {
  for (const b2JointEdge* e = body->GetJointList(); e; e = e->next) {
    if (e->joint->GetType() == e_revoluteJoint &&
        static_cast<const b2RevoluteJoint*>(e->joint)->IsMotorEnabled())
      return true;
    // one step further: what a motor turns carries what hangs on it
    const b2Body* other = e->other;
    for (const b2JointEdge* f = other->GetJointList(); f; f = f->next) {
      if (f->joint->GetType() == e_revoluteJoint &&
          static_cast<const b2RevoluteJoint*>(f->joint)->IsMotorEnabled())
        return true;
    }
  }
  return false;
}

std::map<const GameObject*, b2Vec2> freeBodies(const PhysicManager* pm) {
  std::map<const GameObject*, b2Vec2> out;
  for (const auto& go : pm->gameObjects) {
    const Item* item = go->item();
    const b2Body* body = go->body();
    if (!go->isAlive || !item || !body || isJointType(item->type) || item->material == MATERIAL_GROUND)
      continue;
    if (body->GetType() != b2_dynamicBody || drivenByMotor(body)) continue;
    out[go.get()] = body->GetPosition();
  }
  return out;
}

bool tappable(const Item* item) {
  return item->material == MATERIAL_WOOD || item->material == MATERIAL_GLASS || item->type == ITEM_COIN;
}

}  // namespace

RunResult runLevelHere(const RunRequest& request) {
  RunResult result;
  HostOptions options;
  options.headless = true;
  options.level = request.level;
  options.seed = request.seed;
  options.assets = request.assets;
  options.width = request.width;
  options.height = request.height;
  options.taps = request.taps;  // delivered by the host's own frame script

  std::string error;
  std::unique_ptr<engine::Surface> surface = engine::Surface::create(options.width, options.height, error);
  if (!surface) {
    result.error = "no surface: " + error;
    return result;
  }
  GameSession session(options);
  session.prepare(nullptr);
  bool opened = false;
  trace::setSink([&](const trace::Event& ev) {
    if (!opened) return;
    if (ev.kind == "destroyed") {
      const int type = static_cast<int>(std::get<std::int64_t>(ev.fields.at(0).value));
      if (Item::isEnemy(type)) {
        ++result.enemiesDied;
      } else if (type != ITEM_COIN) {
        ++result.othersDestroyed;
      }
    } else if (ev.kind == "built") {
      const int type = static_cast<int>(std::get<std::int64_t>(ev.fields.at(0).value));
      if (type == ITEM_COIN) ++result.giftsOpened;
    }
  });
  session.start(&surface->renderer(), options.width, options.height);

  engine::Director* director = engine::Director::sharedDirector();
  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  long frame = 0;
  for (; frame < kOpenWithin && !opened; ++frame) {
    session.beginFrame(frame + 1);
    director->step(kFrameSeconds);
    opened = pm->levels && !pm->stopped && !pm->gameObjects.empty();
  }
  if (!opened) {
    result.error = "the level did not open";
    trace::setSink({});
    return result;
  }
  result.openFrame = frame;
  if (!request.screenshot.empty()) {
    surface->renderer().captureNextFrame();
    session.beginFrame(++frame);
    director->step(kFrameSeconds);
    if (!engine::saveScreenshot(surface->renderer(), request.screenshot, error)) {
      result.error = "screenshot: " + error;
      trace::setSink({});
      return result;
    }
  }
  const long base = frame;
  const std::map<const GameObject*, b2Vec2> start = freeBodies(pm);
  const FrameScript script(options);
  // What the settling steps did to the file's layout: a stack that cannot stand has fallen already.
  for (const auto& [go, p] : start) {
    const Item* item = go->item();
    const float d =
        std::hypot(p.x * PhysicManager::kPtmRatio - item->x, p.y * PhysicManager::kPtmRatio - item->y);
    if (d > result.settleDrift) {
      result.settleDrift = d;
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s at %g,%g", itemTypeName(item->type) ? itemTypeName(item->type) : "?",
                    item->x, -item->y);
      result.settleWorst = buf;
    }
  }

  // Taps and the target list are timed in the host's own frame numbers, as --tap is.
  long targetsAt = request.targetsAtFrame;
  if (request.targetsAfterOpen >= 0) targetsAt = base + request.targetsAfterOpen;
  long last = base;
  for (const ScriptedTap& t : request.taps) last = std::max(last, t.frame);
  last = std::max(last, targetsAt);
  const long end = last + request.framesAfterOpen;
  const engine::Size points = director->getWinSize();
  const engine::Size pixels = director->getWinSizeInPixels();
  const float px = points.width > 0 ? pixels.width / points.width : 1.0f;

  int basicScore = 0;
  for (long f = base + 1; f <= end; ++f) {
    if (f == targetsAt && pm->itemsLayer) {
      for (const auto& go : pm->gameObjects) {
        const Item* item = go->item();
        const b2Body* body = go->body();
        if (!go->isAlive || !item || !body || !tappable(item)) continue;
        const b2Vec2 p = body->GetPosition();
        const engine::Vec2 w = pm->itemsLayer->convertToWorldSpace(
            engine::Vec2(p.x * PhysicManager::kPtmRatio, p.y * PhysicManager::kPtmRatio));
        const int x = static_cast<int>(std::lround(w.x * px));
        const int y = static_cast<int>(std::lround(pixels.height - w.y * px));
        if (x < 0 || y < 0 || x >= options.width || y >= options.height) continue;
        result.targets.push_back({x, y, item->material});
      }
    }
    script.deliverInput(f);
    session.beginFrame(f);
    director->step(kFrameSeconds);
    const RunSummary s = session.summary();
    if (s.won && result.wonFrame < 0) result.wonFrame = f;
    // The level-end popup adds the taps bonus to the running score; what the level itself scored
    // is the score as it stood before the win.
    if (!s.won) basicScore = s.score.value_or(0);
    if (s.won && request.stopWhenWon && f >= last) break;
  }

  const RunSummary s = session.summary();
  result.ok = true;
  result.won = s.won;
  result.score = s.won ? basicScore : s.score.value_or(0);
  result.taps = s.taps.value_or(0);
  result.enemies = s.enemies.value_or(0);
  for (const auto& [go, p0] : start) {
    bool alive = false;
    for (const auto& g : pm->gameObjects) alive = alive || g.get() == go;
    if (!alive || !go->isAlive || !go->body()) continue;
    const b2Vec2 d = go->body()->GetPosition() - p0;
    result.maxDrift = std::max(result.maxDrift, d.Length() * PhysicManager::kPtmRatio);
  }
  trace::setSink({});
  return result;
}

std::string encodeResult(const RunResult& r) {
  std::ostringstream out;
  out << "ok " << r.ok << " won " << r.won << " score " << r.score << " taps " << r.taps << " enemies "
      << r.enemies << " died " << r.enemiesDied << " others " << r.othersDestroyed << " gifts "
      << r.giftsOpened << " settle " << r.settleDrift << " drift " << r.maxDrift << " open " << r.openFrame
      << " wonframe " << r.wonFrame << " targets " << r.targets.size();
  for (const TapTarget& t : r.targets) out << " " << t.x << " " << t.y << " " << t.material;
  std::string error = r.error;
  for (char& c : error) {
    if (c == '\n') c = ' ';
  }
  std::string worst = r.settleWorst;
  for (char& c : worst) {
    if (c == ' ' || c == '\n') c = '_';
  }
  out << " worst " << (worst.empty() ? "-" : worst);
  out << " error " << error;
  return out.str();
}

RunResult decodeResult(const std::string& line) {
  RunResult r;
  std::istringstream in(line);
  std::string key;
  size_t n = 0;
  in >> key >> r.ok >> key >> r.won >> key >> r.score >> key >> r.taps >> key >> r.enemies >> key >>
      r.enemiesDied >> key >> r.othersDestroyed >> key >> r.giftsOpened >> key >> r.settleDrift >> key >>
      r.maxDrift >> key >> r.openFrame >> key >> r.wonFrame >> key >> n;
  if (!in || n > 10000) {
    r = RunResult();
    r.error = "unreadable worker report";
    return r;
  }
  for (size_t i = 0; i < n; ++i) {
    TapTarget t;
    in >> t.x >> t.y >> t.material;
    r.targets.push_back(t);
  }
  in >> key >> r.settleWorst;
  if (r.settleWorst == "-") r.settleWorst.clear();
  for (char& c : r.settleWorst) {
    if (c == '_') c = ' ';
  }
  in >> key;
  std::getline(in, r.error);
  if (!r.error.empty() && r.error[0] == ' ') r.error.erase(0, 1);
  return r;
}
