/*
 * Connects the engine's shared singletons to one host's options, then starts the app and reports
 * on it. The store, host services, asset paths and hooks are installed by prepare, so it must run
 * before start launches the app. During the run a notification hook records a win in winPosted_,
 * which summary combines with the live level state. The destructor takes the hooks out again,
 * since the singletons are not owned here.
 */
#include "game_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>
#include <utility>

#include "app/app_delegate.h"
#include "app/trace.h"
#include "app/trace_json.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/language.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "game/score_manager.h"
#include "level/item_types.h"
#include "physics/physic_manager.h"
#include "scene_trace_name.h"

GameSession::GameSession(HostOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
  // The trace stops first, so events raised while the director ends below do not reach the sink.
  trace::setSink({});
  // The scenes go before the renderer they draw with, which the host destroys after the session.
  engine::Director::sharedDirector()->end();
  engine::Director::sharedDirector()->setRenderer(nullptr);
  // This hook captures the session, so it must not stay installed once winPosted_ is gone.
  engine::NotificationCenter::sharedNotificationCenter()->setPostHook({});
  engine::Director::sharedDirector()->setSceneObserver({});
  engine::SoundEngine::sharedSoundEngine()->setListener({});
  // host_ is freed only after this body, so the global pointer is cleared while the object still
  // exists.
  setHost(nullptr);
}

void GameSession::prepare(std::unique_ptr<engine::SoundBackend> sound) {
  if (options_.seed) srand48(*options_.seed);

  std::unique_ptr<ProgressStore> store;
  // A given profile wins over headless, so a scripted run with --profile reads and writes that
  // folder's stored progress.
  if (options_.profile) {
    store = ProgressStore::open(*options_.profile);
  } else if (options_.headless) {
    store = ProgressStore::openInMemory();
  } else {
    store = ProgressStore::open(defaultProfileDir());
  }
  host_ = std::make_unique<PcHost>(std::move(store), options_.moreGamesUrl,
                                   options_.headless ? Spawner([](const std::vector<std::string>& argv) {
                                     // Scripted runs never start a browser; the request is logged.
                                     engine::log("headless: not opening %s", argv.back().c_str());
                                     // True makes openWebLink report success, as if the browser
                                     // had started.
                                     return true;
                                   })
                                                     : Spawner(spawnDetached));
  setHost(host_.get());

  engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
  // Each folder goes in front of the earlier ones, so walking backwards keeps the command line's
  // order: for A then B, B is added first and A ends up ahead of it.
  for (auto it = options_.assets.rbegin(); it != options_.assets.rend(); ++it) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(*it, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
      engine::log("asset folder %s is not a folder; ignored", it->c_str());
      continue;
    }
    files->addSearchPath(dir.lexically_normal().string(), true);
  }
  if (options_.lang) engine::setLanguageOverride(*options_.lang);

  engine::SoundEngine* soundEngine = engine::SoundEngine::sharedSoundEngine();
  soundEngine->setBackend(std::move(sound));

  engine::NotificationCenter::sharedNotificationCenter()->setPostHook(
      [this](const std::string& name, engine::Ref*) {
        // No method here resets the flag, so a win still counts after another level has begun.
        if (name == "WIN_LEVEL") winPosted_ = true;
        trace::notify(name);
      });
  engine::Director::sharedDirector()->setSceneObserver(
      [](engine::Scene* s) { trace::scene(sceneTraceName(s)); });
  if (options_.trace) {
    trace::setSink(trace::jsonLinesSink(stdout));
    soundEngine->setListener([](engine::SoundKind kind, const std::string& file) {
      if (kind == engine::SoundKind::Music) {
        trace::music(file);
      } else {
        trace::sound(file);
      }
    });
  }
}

void GameSession::start(engine::Renderer* renderer, int width, int height) {
  engine::Director::sharedDirector()->setRenderer(renderer);
  LaunchOptions launch;
  launch.level = options_.level;
  appLibraryLoaded(launch);
  appRendererInit(width, height);
}

void GameSession::beginFrame(std::int64_t frame) {
  trace::setFrame(frame);
  // Values kept while another game held the store locked go to disk once it lets go.
  if (ProgressStore* store = host_ ? host_->store() : nullptr) store->retryPending();
}

RunSummary GameSession::summary() const {
  RunSummary s;
  s.won = winPosted_;
  const PhysicManager* pm = PhysicManager::sharedPhysicManager();
  // With no level loaded only the win flag is filled in; the rest keeps its defaults.
  if (!pm->levels) return s;
  s.level = pm->levels->level;
  s.score = ScoreManager::sharedScoreManager()->getScore();
  s.taps = pm->tapsCount;
  int enemies = 0, coins = 0;
  for (const auto& go : pm->gameObjects) {
    if (!go->isAlive || !go->item()) continue;
    if (go->item()->isEnemy()) ++enemies;
    if (go->item()->type == ITEM_COIN) ++coins;
  }
  s.enemies = enemies;
  s.coins = coins;
  return s;
}
