// The headless game as the tests and tools run it: each level of the first chapter played with its
// committed solution (assets/levels/solutions.txt), in a fresh process each.
//
//   HeadlessLevel/L/0: 600 frames without drawing: "fps" and "realtime_x" (frames a CPU second
//   over 60; the goal is 100 or more on one core), "startup_cpu_ms" (from making the session to
//   the first frame in which the level stands open; the process is forked, not started, so loading
//   the program is not in it; the goal is under 100) and "peak_rss_mb" (goal under 120).
//   HeadlessLevel/L/1: the same with every frame drawn (300 frames), to compare.
//   LevelSwitches: 50 switches of level (through "next level", and back to level 1 by a new game
//   screen after level 24), each drawn: resident memory after the first, the 24th and the 50th,
//   and the textures the cache holds (the goal: within 5 MB from the 24th to the 50th).
//   LongRun: 10,000 frames of level 24 (its solution, then the level-end screen), a frame in 100
//   drawn: resident memory after 1,000 and after 10,000 frames (the goal: no growth).

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_child.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/sound_engine.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "engine/window.h"
#include "frame_script.h"
#include "game/game_layer.h"
#include "game_session.h"
#include "physics/physic_manager.h"
#include "solutions.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

const Solutions& committedSolutions() {
  static const Solutions solutions = [] {
    Solutions s;
    std::ifstream in(std::string(VANTORRA_SOURCE_DIR) + "/assets/levels/solutions.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!parseSolutions(text.str(), s, error)) std::fprintf(stderr, "solutions: %s\n", error.c_str());
    return s;
  }();
  return solutions;
}

// A headless game session of one level, as vantorra-headless runs it.
class Play {
 public:
  explicit Play(int level) {
    options_.headless = true;
    options_.level = level;
    options_.seed = 1;
    if (auto it = committedSolutions().find(level); it != committedSolutions().end())
      options_.taps = it->second;
    std::string error;
    surface_ = engine::Surface::create(options_.width, options_.height, error);
    engine::Texture2D::setDecodeWhenDrawn(true);  // as vantorra-headless runs
    session_ = std::make_unique<GameSession>(options_);
    session_->prepare(nullptr);
    session_->start(&surface_->renderer(), options_.width, options_.height);
    engine::Director::sharedDirector()->setDrawOnDemand(true);
  }
  bool ok() const { return surface_ != nullptr; }
  void frame(bool draw) {
    ++frame_;
    session_->beginFrame(frame_);
    FrameScript(options_).deliverInput(frame_);
    if (draw) engine::Director::sharedDirector()->drawNextFrame();
    engine::Director::sharedDirector()->step(kFrame);
  }
  // Plays until the level stands open; false if it never does.
  bool open(bool draw) {
    PhysicManager* pm = PhysicManager::sharedPhysicManager();
    for (int i = 0; i < 600; ++i) {
      frame(draw);
      if (pm->levels && !pm->stopped && !pm->gameObjects.empty()) return true;
    }
    return false;
  }

 private:
  HostOptions options_;
  std::unique_ptr<engine::Surface> surface_;
  std::unique_ptr<GameSession> session_;
  long frame_ = 0;
};

void HeadlessLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const bool draw = state.range(1) != 0;
  const int frames = draw ? 300 : 600;
  double fps = 0, startup = 0, rss = 0;
  for (auto _ : state) {
    const benchchild::Outcome o = benchchild::run([&] {
      const double t0 = benchchild::cpuSeconds();
      Play play(level);
      if (!play.ok() || !play.open(draw)) return std::vector<double>{};
      const double t1 = benchchild::cpuSeconds();
      for (int i = 0; i < frames; ++i) play.frame(draw);
      const double t2 = benchchild::cpuSeconds();
      return std::vector<double>{t1 - t0, t2 - t1};
    });
    if (!o.ok || o.values.size() != 2) {
      state.SkipWithError("the level did not play");
      return;
    }
    state.SetIterationTime(o.values[1]);
    startup = o.values[0];
    fps = frames / o.values[1];
    rss = o.peakRssMb;
  }
  state.counters["fps"] = fps;
  state.counters["realtime_x"] = fps / 60;
  state.counters["startup_cpu_ms"] = startup * 1e3;
  state.counters["peak_rss_mb"] = rss;
}

void levelArgs(benchmark::internal::Benchmark* b) {
  for (int level = 1; level <= 24; ++level) b->Args({level, 0});
  for (int level : {1, 13, 24}) b->Args({level, 1});
}
BENCHMARK(HeadlessLevel)->Apply(levelArgs)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void LevelSwitches(benchmark::State& state) {
  for (auto _ : state) {
    const benchchild::Outcome o = benchchild::run([] {
      Play play(1);
      if (!play.ok() || !play.open(true)) return std::vector<double>{};
      std::vector<double> out;
      PhysicManager* pm = PhysicManager::sharedPhysicManager();
      for (int k = 1; k <= 50; ++k) {
        if (pm->levels && pm->levels->level < 24) {
          engine::NotificationCenter::sharedNotificationCenter()->postNotification("NEXT_LEVEL");
        } else {
          pm->selectedLevel = 1;
          engine::Director::sharedDirector()->replaceScene(GameLayer::scene());
        }
        for (int i = 0; i < 30; ++i) play.frame(i % 10 == 0);
        if (k == 1 || k == 24 || k == 50) {
          out.push_back(benchchild::rssMb());
          out.push_back(static_cast<double>(engine::TextureCache::sharedTextureCache()->count()));
        }
      }
      return out;
    });
    if (!o.ok || o.values.size() != 6) {
      state.SkipWithError("the switches did not play");
      return;
    }
    state.counters["rss_after_1_mb"] = o.values[0];
    state.counters["rss_after_24_mb"] = o.values[2];
    state.counters["rss_after_50_mb"] = o.values[4];
    state.counters["growth_24_to_50_mb"] = o.values[4] - o.values[2];
    state.counters["textures_after_1"] = o.values[1];
    state.counters["textures_after_24"] = o.values[3];
    state.counters["textures_after_50"] = o.values[5];
    state.counters["peak_rss_mb"] = o.peakRssMb;
  }
}
BENCHMARK(LevelSwitches)->Iterations(1)->Unit(benchmark::kMillisecond);

void LongRun(benchmark::State& state) {
  for (auto _ : state) {
    const benchchild::Outcome o = benchchild::run([] {
      Play play(24);
      if (!play.ok() || !play.open(true)) return std::vector<double>{};
      std::vector<double> out;
      for (int f = 1; f <= 10000; ++f) {
        play.frame(f % 100 == 0);
        if (f == 1000 || f == 10000) out.push_back(benchchild::rssMb());
      }
      return out;
    });
    if (!o.ok || o.values.size() != 2) {
      state.SkipWithError("the run did not play");
      return;
    }
    state.counters["rss_after_1000_mb"] = o.values[0];
    state.counters["rss_after_10000_mb"] = o.values[1];
    state.counters["growth_mb"] = o.values[1] - o.values[0];
  }
}
BENCHMARK(LongRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
