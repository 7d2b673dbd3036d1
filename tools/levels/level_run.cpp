#include "level_run.h"

#include <box2d/box2d.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "app/trace.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sound_engine.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "frame_script.h"
#include "game/game_layer.h"
#include "game/tutorial.h"
#include "game_session.h"
#include "level/item.h"
#include "level/item_types.h"
#include "objects/game_object.h"
#include "physics/physic_manager.h"
#include "ui/sound_menu_item.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A level that has not opened after this many frames never will (a broken file, a crash screen).
constexpr long kOpenWithin = 600;
// A wood block smaller than this (width + height, level units) goes whole when tapped: no cut.
constexpr float kSmallestCut = 60;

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

// The lesson standing over the level, if any.
Tutorial* lessonShown() {
  GameLayer* layer = GameLayer::getInstance();
  if (!layer) return nullptr;
  for (engine::Node* child : layer->getChildren()) {
    if (auto* lesson = dynamic_cast<Tutorial*>(child)) return lesson;
  }
  return nullptr;
}

// Where the player taps a lesson's next button, in window pixels (origin top-left).
ScriptedTap nextButtonTap(const Tutorial* lesson, long frame) {
  const engine::Node* button = lesson->nextButton();
  const engine::Size size = button->getContentSize();
  const engine::Vec2 w = button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
  engine::Director* director = engine::Director::sharedDirector();
  const float px = director->getWinSize().width > 0
                       ? director->getWinSizeInPixels().width / director->getWinSize().width
                       : 1.0f;
  ScriptedTap tap;
  tap.frame = frame;
  tap.x = static_cast<int>(std::lround(w.x * px));
  tap.y = static_cast<int>(std::lround(director->getWinSizeInPixels().height - w.y * px));
  return tap;
}

bool tappable(const Item* item) {
  return item->material == MATERIAL_WOOD || item->material == MATERIAL_GLASS || item->type == ITEM_COIN;
}

// The requests of one play, as they stand in this process, with what each will report.
struct Pending {
  size_t index = 0;
  const RunRequest* request = nullptr;
  long targetsAt = -1;
  long last = 0;
  long end = 0;
  std::vector<TapTarget> targets;
};

// Taps of a request in one frame, in the order given.
std::vector<ScriptedTap> tapsAt(const RunRequest& r, long frame) {
  std::vector<ScriptedTap> out;
  for (const ScriptedTap& t : r.taps) {
    if (t.frame == frame) out.push_back(t);
  }
  return out;
}

bool sameTaps(const std::vector<ScriptedTap>& a, const std::vector<ScriptedTap>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].frame != b[i].frame || a[i].x != b[i].x || a[i].y != b[i].y) return false;
  }
  return true;
}

// Waits for a child, retrying when a signal interrupts the wait; its status, or -1.
int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// One level opened in this process, played on for every request of a chunk at once: as long as
// they tap alike they share the frames, and where their taps part the process forks, so each
// line goes on from the very same state a fresh run would have reached.
class SharedPlay {
 public:
  SharedPlay(const RunRequest& first, const RunReport& report) : first_(first), report_(report) {}

  // Opens the level; false (with the error in `failure`) when it does not.
  bool open(RunResult& failure);
  // Plays every request from the opened level on.
  void play(std::vector<Pending> lines);

 private:
  void stepFrame(long f, const std::vector<ScriptedTap>& taps);
  std::vector<TapTarget> listTargets(bool offCentre) const;
  RunResult resultOf(const Pending& p) const;

  const RunRequest& first_;
  const RunReport& report_;
  HostOptions options_;
  std::unique_ptr<engine::Surface> surface_;
  std::unique_ptr<GameSession> session_;
  PhysicManager* pm_ = nullptr;
  engine::Director* director_ = nullptr;
  bool opened_ = false;
  RunResult shared_;  // what every line has in common so far
  std::map<const GameObject*, b2Vec2> start_;
  int basicScore_ = 0;
  long frame_ = 0;
};

bool SharedPlay::open(RunResult& failure) {
  options_.headless = true;
  options_.level = first_.level;
  options_.seed = first_.seed;
  options_.assets = first_.assets;
  options_.width = first_.width;
  options_.height = first_.height;

  std::string error;
  surface_ = engine::Surface::create(options_.width, options_.height, error);
  if (!surface_) {
    failure.error = "no surface: " + error;
    return false;
  }
  engine::Texture2D::setDecodeWhenDrawn(true);  // pictures are decoded only for the screenshot
  session_ = std::make_unique<GameSession>(options_);
  session_->prepare(nullptr);
  trace::setSink([this](const trace::Event& ev) {
    if (!opened_) return;
    if (ev.kind == "destroyed") {
      const int type = static_cast<int>(std::get<std::int64_t>(ev.fields.at(0).value));
      if (Item::isEnemy(type)) {
        ++shared_.enemiesDied;
      } else if (type != ITEM_COIN) {
        ++shared_.othersDestroyed;
      }
    } else if (ev.kind == "built") {
      const int type = static_cast<int>(std::get<std::int64_t>(ev.fields.at(0).value));
      if (type == ITEM_COIN) ++shared_.giftsOpened;
    }
  });
  session_->start(&surface_->renderer(), options_.width, options_.height);

  director_ = engine::Director::sharedDirector();
  director_->setDrawOnDemand(true);  // only the screenshot is ever drawn
  pm_ = PhysicManager::sharedPhysicManager();
  long frame = 0;
  for (; frame < kOpenWithin && !opened_; ++frame) {
    // A lesson over the level is closed by its next button as soon as the player can press it.
    Tutorial* lesson = lessonShown();
    if (lesson && lesson->readyForNext()) {
      const ScriptedTap tap = nextButtonTap(lesson, frame + 1);
      shared_.lessonTaps.push_back(tap);
      HostOptions input;
      input.taps = {tap};
      FrameScript(input).deliverInput(frame + 1);
    }
    session_->beginFrame(frame + 1);
    director_->step(kFrameSeconds);
    opened_ = pm_->levels && !pm_->stopped && !pm_->gameObjects.empty() && !lessonShown();
  }
  if (!opened_) {
    failure.error = "the level did not open";
    return false;
  }
  shared_.openFrame = frame;
  if (!first_.screenshot.empty()) {
    surface_->renderer().captureNextFrame();
    director_->drawNextFrame();
    session_->beginFrame(++frame);
    director_->step(kFrameSeconds);
    if (!engine::saveScreenshot(surface_->renderer(), first_.screenshot, error)) {
      failure.error = "screenshot: " + error;
      return false;
    }
  }
  frame_ = frame;
  start_ = freeBodies(pm_);
  // What the settling steps did to the file's layout: a stack that cannot stand has fallen already.
  for (const auto& [go, p] : start_) {
    const Item* item = go->item();
    const float d =
        std::hypot(p.x * PhysicManager::kPtmRatio - item->x, p.y * PhysicManager::kPtmRatio - item->y);
    if (d > shared_.settleDrift) {
      shared_.settleDrift = d;
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s at %g,%g", itemTypeName(item->type) ? itemTypeName(item->type) : "?",
                    item->x, -item->y);
      shared_.settleWorst = buf;
    }
  }
  return true;
}

std::vector<TapTarget> SharedPlay::listTargets(bool offCentre) const {
  std::vector<TapTarget> out;
  if (!pm_->itemsLayer) return out;
  const engine::Size points = director_->getWinSize();
  const engine::Size pixels = director_->getWinSizeInPixels();
  const float px = points.width > 0 ? pixels.width / points.width : 1.0f;
  for (const auto& go : pm_->gameObjects) {
    const Item* item = go->item();
    const b2Body* body = go->body();
    if (!go->isAlive || !item || !body || !tappable(item)) continue;
    const b2Vec2 p = body->GetPosition();
    const engine::Vec2 centre(p.x * PhysicManager::kPtmRatio, p.y * PhysicManager::kPtmRatio);
    std::vector<engine::Vec2> points{centre};
    // A cut lands where the finger does, so a third of the way along a board is another move.
    if (offCentre && item->material == MATERIAL_WOOD && item->width + item->height >= kSmallestCut) {
      const bool lying = item->width >= item->height;
      const float along = (lying ? item->width : item->height) / 6;  // centre to a third
      const float a = body->GetAngle();
      const engine::Vec2 axis =
          lying ? engine::Vec2(std::cos(a), std::sin(a)) : engine::Vec2(-std::sin(a), std::cos(a));
      points.push_back(centre - axis * along);
      points.push_back(centre + axis * along);
    }
    for (const engine::Vec2& local : points) {
      const engine::Vec2 w = pm_->itemsLayer->convertToWorldSpace(local);
      const int x = static_cast<int>(std::lround(w.x * px));
      const int y = static_cast<int>(std::lround(pixels.height - w.y * px));
      if (x < 0 || y < 0 || x >= options_.width || y >= options_.height) continue;
      out.push_back({x, y, item->material});
    }
  }
  return out;
}

void SharedPlay::stepFrame(long f, const std::vector<ScriptedTap>& taps) {
  HostOptions input;
  input.taps = taps;
  FrameScript(input).deliverInput(f);
  session_->beginFrame(f);
  director_->step(kFrameSeconds);
  const RunSummary s = session_->summary();
  if (s.won && shared_.wonFrame < 0) shared_.wonFrame = f;
  // The level-end popup adds the taps bonus to the running score; what the level itself scored
  // is the score as it stood before the win.
  if (!s.won) basicScore_ = s.score.value_or(0);
}

RunResult SharedPlay::resultOf(const Pending& p) const {
  RunResult result = shared_;
  const RunSummary s = session_->summary();
  result.ok = true;
  result.won = s.won;
  result.score = s.won ? basicScore_ : s.score.value_or(0);
  result.taps = s.taps.value_or(0);
  result.enemies = s.enemies.value_or(0);
  result.targets = p.targets;
  for (const auto& [go, p0] : start_) {
    bool alive = false;
    for (const auto& g : pm_->gameObjects) alive = alive || g.get() == go;
    if (!alive || !go->isAlive || !go->body()) continue;
    const b2Vec2 d = go->body()->GetPosition() - p0;
    result.maxDrift = std::max(result.maxDrift, d.Length() * PhysicManager::kPtmRatio);
  }
  return result;
}

void SharedPlay::play(std::vector<Pending> lines) {
  // Taps and the target list are timed in the host's own frame numbers, as --tap is.
  for (Pending& p : lines) {
    p.targetsAt = p.request->targetsAtFrame;
    if (p.request->targetsAfterOpen >= 0) p.targetsAt = frame_ + p.request->targetsAfterOpen;
    p.last = frame_;
    for (const ScriptedTap& t : p.request->taps) p.last = std::max(p.last, t.frame);
    p.last = std::max(p.last, p.targetsAt);
    p.end = p.last + p.request->framesAfterOpen;
  }
  bool forked = false;
  for (auto it = lines.begin(); it != lines.end();) {
    if (it->end <= frame_) {
      report_(it->index, resultOf(*it));  // nothing to play after the opening
      it = lines.erase(it);
    } else {
      ++it;
    }
  }
  for (long f = frame_ + 1; !lines.empty(); ++f) {
    for (Pending& p : lines) {
      if (f == p.targetsAt) p.targets = listTargets(p.request->offCentreCuts);
    }
    // Lines that tap differently in this frame part here: each group but the last goes on in a
    // process of its own, forked from this very state.
    std::vector<std::vector<Pending>> groups;
    for (Pending& p : lines) {
      const std::vector<ScriptedTap> taps = tapsAt(*p.request, f);
      auto g = std::find_if(groups.begin(), groups.end(), [&](const std::vector<Pending>& x) {
        return sameTaps(tapsAt(*x[0].request, f), taps);
      });
      if (g == groups.end()) {
        groups.push_back({std::move(p)});
      } else {
        g->push_back(std::move(p));
      }
    }
    for (size_t k = 0; k + 1 < groups.size(); ++k) {
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid == 0) {
        forked = true;
        lines = std::move(groups[k]);
        groups.clear();
        break;
      }
      if (pid < 0) {
        RunResult failed;
        failed.error = std::string("no worker: ") + std::strerror(errno);
        for (const Pending& p : groups[k]) report_(p.index, failed);
        continue;
      }
      // One line of the tree at a time: the machine's cores go to other chunks.
      const int status = waitFor(pid);
      if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        RunResult dead;
        dead.error = status >= 0 && WIFSIGNALED(status)
                         ? std::string("worker died: ") + strsignal(WTERMSIG(status))
                         : std::string("worker ended without a report");
        for (const Pending& p : groups[k]) report_(p.index, dead);
      }
    }
    if (!groups.empty()) lines = std::move(groups.back());
    if (lines.empty()) break;
    stepFrame(f, tapsAt(*lines[0].request, f));
    const bool won = session_->summary().won;
    for (auto it = lines.begin(); it != lines.end();) {
      if (f >= it->end || (won && it->request->stopWhenWon && f >= it->last)) {
        report_(it->index, resultOf(*it));
        it = lines.erase(it);
      } else {
        ++it;
      }
    }
  }
  // A forked part ends with its lines; only the first process goes back to its caller.
  if (forked) _exit(0);
}

}  // namespace

void runLevelsHere(const std::vector<RunRequest>& requests, const std::vector<size_t>& indices,
                   const RunReport& report) {
  if (indices.empty()) return;
  const RunRequest& first = requests[indices[0]];
  RunResult failure;
  SharedPlay play(first, report);
  if (!play.open(failure)) {
    for (size_t i : indices) report(i, failure);
    trace::setSink({});
    return;
  }
  std::vector<Pending> lines;
  for (size_t i : indices) {
    Pending p;
    p.index = i;
    p.request = &requests[i];
    lines.push_back(std::move(p));
  }
  play.play(std::move(lines));
  trace::setSink({});
}

RunResult runLevelHere(const RunRequest& request) {
  RunResult result;
  runLevelsHere({request}, {0}, [&](size_t, const RunResult& r) { result = r; });
  return result;
}

bool canShareAPlay(const RunRequest& a, const RunRequest& b) {
  return a.level == b.level && a.seed == b.seed && a.assets == b.assets && a.width == b.width &&
         a.height == b.height && a.screenshot.empty() && b.screenshot.empty();
}

std::string encodeResult(const RunResult& r) {
  std::ostringstream out;
  out << "ok " << r.ok << " won " << r.won << " score " << r.score << " taps " << r.taps << " enemies "
      << r.enemies << " died " << r.enemiesDied << " others " << r.othersDestroyed << " gifts "
      << r.giftsOpened << " settle " << r.settleDrift << " drift " << r.maxDrift << " open " << r.openFrame
      << " wonframe " << r.wonFrame << " targets " << r.targets.size();
  for (const TapTarget& t : r.targets) out << " " << t.x << " " << t.y << " " << t.material;
  out << " lessons " << r.lessonTaps.size();
  for (const ScriptedTap& t : r.lessonTaps) out << " " << t.frame << " " << t.x << " " << t.y;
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
  in >> key >> n;
  for (size_t i = 0; in && i < n && i < 100; ++i) {
    ScriptedTap t;
    in >> t.frame >> t.x >> t.y;
    r.lessonTaps.push_back(t);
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
