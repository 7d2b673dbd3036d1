// The game in a web page: the browser's animation frames drive the director, the canvas is its
// drawing surface, html5 events are its input, and the page's visibility is its lifecycle.
// The page passes its query as the command line (?level=3&lang=de: --level 3 --lang de; see
// web_page.js); options that only the desktop or headless hosts know are ignored. ?frames=N runs
// N frames of exactly 1/60 s each, one per animation frame, and then stops with the last picture
// on the canvas: with the same --seed it shows what the headless host's frame N shows. ?tap=F:X,Y
// (repeatable) and ?back=F are delivered in frame F, as the headless host does.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/trace.h"
#include "app/trace_json.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/language.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/sound_engine.h"
#include "engine/touch_dispatcher.h"
#include "frame_script.h"
#include "frame_stats.h"
#include "host_options.h"
#include "key_value_store.h"
#include "scene_trace_name.h"
#include "web_canvas.h"
#include "web_host.h"
#include "web_input.h"

// clang-format off
EM_JS(void, vantorra_persist, (), { if (Module.vantorraPage) Module.vantorraPage.persist(); });
EM_JS(void, vantorra_page_ready, (), { if (Module.vantorraPage) Module.vantorraPage.ready(); });
// clang-format on

namespace {

// Everything the page keeps between animation frames (main returns once the loop is set).
struct WebApp {
  HostOptions options;
  std::unique_ptr<WebHost> host;
  std::unique_ptr<WebCanvas> canvas;
  WebInput input;
  std::unique_ptr<FrameScript> script;
  FrameStats stats;
  long frame = 0;
  double lastFrameMs = 0;
  bool won = false;
};

WebApp* app = nullptr;

void deliver(const engine::InputEvent& ev) {
  engine::Director* director = engine::Director::sharedDirector();
  engine::TouchDispatcher* touches = director->getTouchDispatcher();
  using T = engine::InputEvent::Type;
  switch (ev.type) {
    case T::TouchDown:
      touches->handleTouch(engine::TouchPhase::Began, ev.finger, ev.x, ev.y);
      break;
    case T::TouchMove:
      touches->handleTouch(engine::TouchPhase::Moved, ev.finger, ev.x, ev.y);
      break;
    case T::TouchUp:
      touches->handleTouch(engine::TouchPhase::Ended, ev.finger, ev.x, ev.y);
      break;
    case T::TouchCancel:
      touches->handleTouch(engine::TouchPhase::Cancelled, ev.finger, ev.x, ev.y);
      break;
    case T::Back:
      touches->dispatchBackKey();
      break;
    default:
      break;
  }
}

void frame() {
  const double now = emscripten_get_now();
  const double intervalMs = app->lastFrameMs > 0 ? now - app->lastFrameMs : 1000.0 / 60.0;
  app->lastFrameMs = now;
  float dt = static_cast<float>(intervalMs / 1000.0);
  if (app->options.frames) {
    if (app->frame >= *app->options.frames) {
      emscripten_pause_main_loop();
      return;
    }
    dt = 1.0f / 60.0f;
  }
  engine::Director* director = engine::Director::sharedDirector();
  if (app->canvas->followPageSize()) {
    director->setWinSizeInPixels(
        engine::Size(static_cast<float>(app->canvas->width()), static_cast<float>(app->canvas->height())));
  }
  if (app->canvas->takeRestored()) appRendererInit(app->canvas->width(), app->canvas->height());
  for (const engine::InputEvent& ev : app->input.take()) deliver(ev);
  if (!director->isAnimating() || app->canvas->lost()) return;
  ++app->frame;
  trace::setFrame(app->frame);
  app->script->deliverInput(app->frame);
  // A tab left in the background and a debugger's pause must not jump the game forward.
  director->step(dt > 0.25f ? 0.25f : dt);
  app->stats.add(intervalMs, emscripten_get_now() - now);
}

void installTrace() {
  engine::NotificationCenter::sharedNotificationCenter()->setPostHook(
      [](const std::string& name, engine::Ref*) {
        if (name == "WIN_LEVEL") app->won = true;
        trace::notify(name);
      });
  engine::Director::sharedDirector()->setSceneObserver(
      [](engine::Scene* s) { trace::scene(sceneTraceName(s)); });
  if (!app->options.trace) return;
  // One JSON line per game event on the console, as the headless host's --trace prints them.
  trace::setSink(trace::jsonLinesSink(stdout));
  engine::SoundEngine::sharedSoundEngine()->setListener([](engine::SoundKind kind, const std::string& file) {
    if (kind == engine::SoundKind::Music) {
      trace::music(file);
    } else {
      trace::sound(file);
    }
  });
}

}  // namespace

// Read by the page and its test: the value the game stored under a key (fallback when none).
extern "C" EMSCRIPTEN_KEEPALIVE int vantorra_get_int(const char* key, int fallback) {
  if (!app || !app->host) return fallback;
  return app->host->getInt(key, fallback).value_or(fallback);
}

// Read by the page and its test: frames run, whether a level was won, and the frame times.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantorra_status() {
  static std::string text;
  if (!app) return "{}";
  text = "{\"frames\":" + std::to_string(app->frame) + ",\"won\":" + (app->won ? "true" : "false") +
         ",\"stopped\":" + (app->options.frames && app->frame >= *app->options.frames ? "true" : "false") +
         ",\"width\":" + std::to_string(app->canvas->width()) +
         ",\"height\":" + std::to_string(app->canvas->height()) + ",\"stats\":" + app->stats.json() + "}";
  return text.c_str();
}

// Forgets the frame times gathered so far (the test measures a level from its start).
extern "C" EMSCRIPTEN_KEEPALIVE void vantorra_reset_stats() {
  if (app) app->stats = FrameStats();
}

int main(int argc, char** argv) {
  app = new WebApp();
  std::string error;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto parsed = parseHostOptions(args, error)) {
    app->options = *parsed;
  } else {
    engine::log("page options: %s; playing with the defaults", error.c_str());
    app->options = *parseHostOptions({}, error);
  }
  if (app->options.seed) srand48(*app->options.seed);
  if (app->options.lang) engine::setLanguageOverride(*app->options.lang);
  app->script = std::make_unique<FrameScript>(app->options);

  app->host = std::make_unique<WebHost>(
      std::make_unique<KeyValueStore>(kProgressDir, [] { vantorra_persist(); }), app->options.moreGamesUrl);
  setHost(app->host.get());
  engine::SoundEngine::sharedSoundEngine()->setBackend(engine::createWebAudioSoundBackend());
  installTrace();

  app->canvas = WebCanvas::create(error);
  if (!app->canvas) {
    engine::log("the page cannot draw: %s", error.c_str());
    return 1;
  }
  app->input.attach(*app->canvas, [](bool hidden) {
    if (hidden) {
      engine::log("page hidden: the game goes to the background");
      appDidEnterBackground();
    } else {
      engine::log("page shown: the game comes to the foreground");
      // The time away is no frame interval.
      app->lastFrameMs = 0;
      appWillEnterForeground();
    }
  });

  engine::Director::sharedDirector()->setRenderer(&app->canvas->renderer());
  LaunchOptions launch;
  launch.level = app->options.level;
  appLibraryLoaded(launch);
  appRendererInit(app->canvas->width(), app->canvas->height());
  vantorra_page_ready();
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
