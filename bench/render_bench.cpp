// A busy level's frame drawn by the engine against raw SDL of the same visible picture.
//
//   RenderFrame/L/W/H: level L played with its committed solution to 20 frames after its last tap
//   (the pieces in the air) in a W × H window, then that frame drawn again and again on the headless
//   surface (SDL's software renderer): "engine_ms" is the scene graph's visit plus the backend. "raw_ms"
//   draws the very quads the engine sent (captured once) with plain SDL_RenderGeometry, two
//   triangles a quad and one call per run of a texture, on a renderer of its own of the same
//   kind, copying what the engine copies (quads over opaque texels only) and blending the rest.
//   "ratio" = engine_ms / raw_ms (the goal: at most 1.5). "window_areas" is how many windows of
//   pixels the blended quads cover (each quad's box clipped to the window and its scissor; the goal:
//   about 1.5 at most), "covered_areas" the same for all quads, copied ones included; "quads" and
//   "draw_calls" what the frame sent.
//
//   Backends/L: the same frame drawn by the SDL backend (software, headless) and by the GL ES 2
//   backend on an offscreen EGL context (Mesa's llvmpipe here, which rasterises on threads of its
//   own): "sdl_ms" and "gles2_ms" are wall time a frame, the last frame read back so that GL has
//   finished; "sdl_cpu_ms" and "gles2_cpu_ms" the process's CPU time a frame (all threads);
//   "ratio" = gles2_ms / sdl_ms; "sdl_calls" and "gles2_calls" the draw calls of the frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "bench_child.h"
#include "engine/director.h"
#include "engine/gles2.h"
#include "engine/occlusion_culler.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "frame_script.h"
#include "game_session.h"
#include "physics/physic_manager.h"
#include "solutions.h"

namespace {

// The window the frame is drawn in: 960 × 640 unless a run names another size.
int windowWidth = 960;
int windowHeight = 640;

// Passes every call on to the real backend and keeps what was drawn, in order.
class CapturingRenderer : public engine::Renderer {
 public:
  struct Run {
    const engine::Texture2D* texture = nullptr;      // null: flat colour
    bool copied = false;                             // drawn without blending (opaque texels only)
    SDL_Rect clip{0, 0, windowWidth, windowHeight};  // the scissor in force: window pixels, y down
    std::vector<engine::Quad> quads;
  };
  explicit CapturingRenderer(engine::Renderer& target) : target_(target) {}
  void beginFrame(const engine::Color4F& c) override {
    runs.clear();
    target_.beginFrame(c);
  }
  void endFrame() override { target_.endFrame(); }
  void drawSolidRect(const engine::AffineTransform& t, const engine::Rect& r,
                     const engine::Color4B& c) override {
    engine::Quad q;
    q.bl = {t.apply({r.getMinX(), r.getMinY()}), c};
    q.br = {t.apply({r.getMaxX(), r.getMinY()}), c};
    q.tl = {t.apply({r.getMinX(), r.getMaxY()}), c};
    q.tr = {t.apply({r.getMaxX(), r.getMaxY()}), c};
    add(nullptr, false, &q, 1);
    target_.drawSolidRect(t, r, c);
  }
  void drawQuads(const engine::Texture2D& texture, const engine::Quad* quads, std::size_t count) override {
    add(&texture, false, quads, count);
    target_.drawQuads(texture, quads, count);
  }
  void drawOpaqueQuads(const engine::Texture2D& texture, const engine::Quad* quads,
                       std::size_t count) override {
    add(&texture, true, quads, count);
    target_.drawOpaqueQuads(texture, quads, count);
  }
  bool clipsExactly(const engine::Quad& q) const override { return target_.clipsExactly(q); }
  void pushScissor(int x, int y, int w, int h) override {
    const SDL_Rect asked{x, windowHeight - (y + h), w, h};
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&clips_.back(), &asked, &inside)) inside = {0, 0, 0, 0};
    clips_.push_back(inside);
    target_.pushScissor(x, y, w, h);
  }
  void popScissor() override {
    if (clips_.size() > 1) clips_.pop_back();
    target_.popScissor();
  }
  std::vector<Run> runs;

 private:
  void add(const engine::Texture2D* texture, bool copied, const engine::Quad* quads, std::size_t count) {
    const SDL_Rect& clip = clips_.back();
    if (runs.empty() || runs.back().texture != texture || runs.back().copied != copied ||
        !SDL_RectEquals(&runs.back().clip, &clip))
      runs.push_back({texture, copied, clip, {}});
    runs.back().quads.insert(runs.back().quads.end(), quads, quads + count);
  }
  engine::Renderer& target_;
  std::vector<SDL_Rect> clips_{SDL_Rect{0, 0, windowWidth, windowHeight}};
};

// The captured picture drawn with plain SDL on a software renderer of its own.
class RawPicture {
 public:
  explicit RawPicture(const std::vector<CapturingRenderer::Run>& runs) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::map<const engine::Texture2D*, SDL_Texture*> made;
    for (const auto& run : runs) {
      Batch b;
      if (run.texture && !made.count(run.texture)) {
        const engine::DecodedImage* px = run.texture->pixelsForUpload();
        SDL_Texture* t = px ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                px->width, px->height)
                            : nullptr;
        if (t) {
          SDL_UpdateTexture(t, nullptr, px->rgba.data(), px->width * 4);
          SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        made[run.texture] = t;
      }
      b.texture = run.texture ? made[run.texture] : nullptr;
      b.blend = run.copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      b.clip = run.clip;
      for (const engine::Quad& q : run.quads) {
        const int base = static_cast<int>(b.vertices.size());
        for (const engine::QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
          b.vertices.push_back({{v->position.x, windowHeight - v->position.y},
                                {v->color.r, v->color.g, v->color.b, v->color.a},
                                {v->u, v->v}});
        }
        for (int k : {0, 1, 2, 2, 1, 3}) b.indices.push_back(base + k);
      }
      batches_.push_back(std::move(b));
    }
    for (auto& [tex, t] : made) textures_.push_back(t);
  }
  ~RawPicture() {
    for (SDL_Texture* t : textures_)
      if (t) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return renderer_ != nullptr; }
  void draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Batch& b : batches_) {
      SDL_RenderSetClipRect(renderer_, &b.clip);
      if (b.texture) SDL_SetTextureBlendMode(b.texture, b.blend);
      SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                         b.indices.data(), static_cast<int>(b.indices.size()));
    }
    SDL_RenderFlush(renderer_);
  }

 private:
  struct Batch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Batch> batches_;
  std::vector<SDL_Texture*> textures_;
};

// The window areas the quads cover, of all runs or only of the blended ones.
double windowAreas(const std::vector<CapturingRenderer::Run>& runs, bool blendedOnly) {
  double area = 0;
  for (const auto& run : runs) {
    if (blendedOnly && run.copied) continue;
    for (const engine::Quad& q : run.quads) {
      float x0 = std::min({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x});
      float x1 = std::max({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x});
      float y0 = std::min({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y});
      float y1 = std::max({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y});
      // The scissor, in world points (y up).
      const float left = float(run.clip.x), right = float(run.clip.x + run.clip.w);
      const float bottom = float(windowHeight - (run.clip.y + run.clip.h)),
                  top = float(windowHeight - run.clip.y);
      x0 = std::clamp(x0, left, right), x1 = std::clamp(x1, left, right);
      y0 = std::clamp(y0, bottom, top), y1 = std::clamp(y1, bottom, top);
      area += double(x1 - x0) * double(y1 - y0);
    }
  }
  return area / (double(windowWidth) * windowHeight);
}

double wallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

std::vector<ScriptedTap> solutionOf(int level) {
  Solutions s;
  std::ifstream in(std::string(VANTORRA_SOURCE_DIR) + "/assets/levels/solutions.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  parseSolutions(text.str(), s, error);
  auto it = s.find(level);
  return it == s.end() ? std::vector<ScriptedTap>{} : it->second;
}

HostOptions levelOptions(int level) {
  HostOptions options;
  options.headless = true;
  options.level = level;
  options.seed = 1;
  options.taps = solutionOf(level);
  return options;
}

// Plays the level with its solution to 20 frames after its last tap; the scene then shown.
engine::Scene* playToBusyFrame(GameSession& session, const HostOptions& options, engine::Renderer& renderer) {
  long until = 200;
  for (const ScriptedTap& t : options.taps) until = std::max(until, t.frame + 20);
  session.prepare(nullptr);
  session.start(&renderer, windowWidth, windowHeight);
  engine::Director* director = engine::Director::sharedDirector();
  director->setDrawOnDemand(true);
  FrameScript script(options);
  for (long f = 1; f <= until; ++f) {
    session.beginFrame(f);
    script.deliverInput(f);
    director->step(1.0f / 60);
  }
  return director->getRunningScene();
}

void RenderFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  windowWidth = static_cast<int>(state.range(1));
  windowHeight = static_cast<int>(state.range(2));
  for (auto _ : state) {
    const benchchild::Outcome o = benchchild::run([level] {
      std::string error;
      auto surface = engine::Surface::create(windowWidth, windowHeight, error);
      if (!surface) return std::vector<double>{};
      HostOptions options = levelOptions(level);
      GameSession session(options);
      engine::Scene* scene = playToBusyFrame(session, options, surface->renderer());
      if (!scene) return std::vector<double>{};
      engine::Renderer& backend = surface->renderer();
      const engine::Rect view(0, 0, windowWidth, windowHeight);
      // As the director draws a frame: through the occlusion culler.
      engine::OcclusionCuller culler;
      auto drawOnce = [&](engine::Renderer& r) {
        r.setViewBounds(view);
        r.beginFrame({0, 0, 0, 1});
        culler.begin(view, engine::Director::sharedDirector()->getContentScaleFactor());
        scene->visit(culler, engine::AffineTransform::identity());
        culler.replayInto(r);
        r.endFrame();
      };
      CapturingRenderer capture(backend);
      drawOnce(capture);
      const unsigned drawCalls = backend.getDrawCallCount();
      RawPicture raw(capture.runs);
      if (!raw.ok()) return std::vector<double>{};
      constexpr int kRounds = 40;
      raw.draw();
      // Taken in turns, so that a busy spell of a shared machine weighs on both alike.
      double engineSeconds = 0, rawSeconds = 0;
      for (int i = 0; i < kRounds; ++i) {
        const double t0 = benchchild::cpuSeconds();
        drawOnce(backend);
        const double t1 = benchchild::cpuSeconds();
        raw.draw();
        engineSeconds += t1 - t0;
        rawSeconds += benchchild::cpuSeconds() - t1;
      }
      size_t quads = 0;
      for (const auto& run : capture.runs) quads += run.quads.size();
      return std::vector<double>{engineSeconds / kRounds,         rawSeconds / kRounds,
                                 windowAreas(capture.runs, true), static_cast<double>(quads),
                                 static_cast<double>(drawCalls),  windowAreas(capture.runs, false)};
    });
    if (!o.ok || o.values.size() != 6) {
      state.SkipWithError("the level did not draw");
      return;
    }
    state.SetIterationTime(o.values[0]);
    state.counters["engine_ms"] = o.values[0] * 1e3;
    state.counters["raw_ms"] = o.values[1] * 1e3;
    state.counters["ratio"] = o.values[0] / o.values[1];
    state.counters["window_areas"] = o.values[2];
    state.counters["covered_areas"] = o.values[5];
    state.counters["quads"] = o.values[3];
    state.counters["draw_calls"] = o.values[4];
  }
}
BENCHMARK(RenderFrame)
    ->Args({13, 960, 640})
    ->Args({22, 960, 640})
    ->Args({24, 960, 640})
    ->Args({13, 800, 480})
    ->Args({13, 1024, 768})
    ->Args({13, 1136, 640})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void Backends(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  windowWidth = 960, windowHeight = 640;
  for (auto _ : state) {
    const benchchild::Outcome o = benchchild::run([level] {
      std::string error;
      auto sdl = engine::Surface::create(windowWidth, windowHeight, error);
      auto gles2 = engine::createGles2Surface(windowWidth, windowHeight, error);
      if (!sdl || !gles2) return std::vector<double>{};
      HostOptions options = levelOptions(level);
      GameSession session(options);
      engine::Scene* scene = playToBusyFrame(session, options, sdl->renderer());
      if (!scene) return std::vector<double>{};
      const engine::Rect view(0, 0, windowWidth, windowHeight);
      std::vector<double> out;
      for (engine::Surface* surface : {sdl.get(), gles2.get()}) {
        engine::Renderer& r = surface->renderer();
        engine::Director::sharedDirector()->setRenderer(&r);
        auto drawOnce = [&] {
          r.setViewBounds(view);
          r.beginFrame({0, 0, 0, 1});
          scene->visit(r, engine::AffineTransform::identity());
          r.endFrame();
        };
        drawOnce();  // uploads the textures
        if (!r.readPixels()) return std::vector<double>{};
        constexpr int kRounds = 40;
        const double w0 = wallSeconds(), c0 = benchchild::cpuSeconds();
        for (int i = 0; i < kRounds; ++i) drawOnce();
        if (!r.readPixels()) return std::vector<double>{};
        const double w1 = wallSeconds(), c1 = benchchild::cpuSeconds();
        out.insert(out.end(), {(w1 - w0) / kRounds, (c1 - c0) / kRounds, double(r.getDrawCallCount())});
      }
      engine::Director::sharedDirector()->setRenderer(nullptr);
      return out;
    });
    if (!o.ok || o.values.size() != 6) {
      state.SkipWithError("the level did not draw on both backends");
      return;
    }
    state.SetIterationTime(o.values[3]);
    state.counters["sdl_ms"] = o.values[0] * 1e3;
    state.counters["sdl_cpu_ms"] = o.values[1] * 1e3;
    state.counters["sdl_calls"] = o.values[2];
    state.counters["gles2_ms"] = o.values[3] * 1e3;
    state.counters["gles2_cpu_ms"] = o.values[4] * 1e3;
    state.counters["gles2_calls"] = o.values[5];
    state.counters["ratio"] = o.values[3] / o.values[0];
  }
}
BENCHMARK(Backends)->Arg(1)->Arg(13)->Arg(22)->Arg(24)->UseManualTime()->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
