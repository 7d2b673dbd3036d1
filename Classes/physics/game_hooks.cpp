/*
 * Keeps one global pointer to the installed hooks and falls back to a static default object, so
 * get() always has something to return.
 */
#include "physics/game_hooks.h"

#include <string>

#include "engine/sound_engine.h"

namespace {
GameHooks defaultHooks;
GameHooks* installed = nullptr;
}  // namespace

GameHooks& GameHooks::get() { return installed ? *installed : defaultHooks; }

void GameHooks::install(GameHooks* hooks) { installed = hooks; }

void GameHooks::playEffect(std::string_view file) {
  engine::SoundEngine::sharedSoundEngine()->playEffect(std::string(file), false);
}
