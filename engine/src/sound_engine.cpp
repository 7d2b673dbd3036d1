/*
 * Plays music and effects through a replaceable backend. SoundEngine turns file names into paths,
 * limits volumes and hands out effect ids, then forwards the request to backend_; the listener
 * hears of music and effects that the backend agreed to start. NullSoundBackend makes no sound but
 * records the calls it gets, and stands in whenever no other backend is set. music_ holds the name
 * of the last music started and is cleared when it is stopped or fails to start.
 */
#include "engine/sound_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

// ---- null backend ----

bool NullSoundBackend::playMusic(const std::string&, const std::string& name, bool loop) {
  calls_.push_back({"playMusic", name, loop, 0, 0});
  musicOn_ = true;
  musicPaused_ = false;
  return true;
}
void NullSoundBackend::stopMusic() {
  calls_.push_back({"stopMusic", "", false, 0, 0});
  musicOn_ = musicPaused_ = false;
}
void NullSoundBackend::pauseMusic() {
  calls_.push_back({"pauseMusic", "", false, 0, 0});
  // Pausing with no music on is recorded but does not set the flag, so a later playMusic or query
  // does not find silence marked as paused.
  if (musicOn_) musicPaused_ = true;
}
void NullSoundBackend::resumeMusic() {
  calls_.push_back({"resumeMusic", "", false, 0, 0});
  musicPaused_ = false;
}
void NullSoundBackend::setMusicVolume(float volume) {
  calls_.push_back({"musicVolume", "", false, 0, volume});
}
bool NullSoundBackend::preloadEffect(const std::string&, const std::string& name) {
  calls_.push_back({"preloadEffect", name, false, 0, 0});
  return true;
}
void NullSoundBackend::unloadEffect(const std::string&, const std::string& name) {
  calls_.push_back({"unloadEffect", name, false, 0, 0});
}
bool NullSoundBackend::playEffect(unsigned id, const std::string&, const std::string& name, bool loop) {
  calls_.push_back({"playEffect", name, loop, id, 0});
  return true;
}
void NullSoundBackend::stopEffect(unsigned id) { calls_.push_back({"stopEffect", "", false, id, 0}); }
void NullSoundBackend::stopAllEffects() { calls_.push_back({"stopAllEffects", "", false, 0, 0}); }
void NullSoundBackend::pauseAllEffects(bool pause) {
  calls_.push_back({pause ? "pauseAllEffects" : "resumeAllEffects", "", false, 0, 0});
}
void NullSoundBackend::setEffectsVolume(float volume) {
  calls_.push_back({"effectsVolume", "", false, 0, volume});
}

// ---- engine ----

SoundEngine* SoundEngine::sharedSoundEngine() {
  static SoundEngine* engine = new SoundEngine();  // lives for the process, like the other singletons
  return engine;
}

// Starting with the null backend, and never storing a null one later, lets the other methods use
// backend_ without a check.
SoundEngine::SoundEngine() : backend_(std::make_unique<NullSoundBackend>()) {}

void SoundEngine::setBackend(std::unique_ptr<SoundBackend> backend) {
  // The outgoing backend is silenced while it is still reachable. The new one plays nothing yet,
  // so music_ is cleared, and it is told the stored volumes because they were set on its
  // predecessor. Effect ids keep counting, so handles from before the change are not handed out
  // again straight away.
  backend_->stopMusic();
  backend_->stopAllEffects();
  backend_ = backend ? std::move(backend) : std::make_unique<NullSoundBackend>();
  music_.clear();
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
}

void SoundEngine::setPathResolver(std::function<std::string(const std::string&)> resolver) {
  resolver_ = std::move(resolver);
}

void SoundEngine::setListener(std::function<void(SoundKind, const std::string&)> listener) {
  listener_ = std::move(listener);
}

// Callers treat an empty result as not found. A resolver replaces the file lookup completely;
// there is no fallback to it when the resolver returns an empty path.
std::string SoundEngine::resolve(const std::string& file) const {
  if (file.empty()) return {};
  return resolver_ ? resolver_(file) : FileUtils::sharedFileUtils()->fullPathForFilename(file);
}

void SoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
  std::string path = resolve(file);
  // A missing file still ends the current music, so the old track does not run on after another
  // was asked for.
  if (path.empty()) {
    log("sound: music file not found: %s", file.c_str());
    backend_->stopMusic();
    music_.clear();
    return;
  }
  if (!backend_->playMusic(path, file, loop)) {
    music_.clear();
    return;
  }
  music_ = file;
  // Called last, so a listener that starts other music is not overwritten by this call's own
  // bookkeeping.
  if (listener_) listener_(SoundKind::Music, file);
}

void SoundEngine::stopBackgroundMusic() {
  backend_->stopMusic();
  music_.clear();
}

void SoundEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }
void SoundEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

unsigned SoundEngine::playEffect(const std::string& file, bool loop) {
  std::string path = resolve(file);
  if (path.empty()) {
    log("sound: effect file not found: %s", file.c_str());
    return 0;
  }
  // Zero is kept to mean failure. The counter moves on after the backend accepts, so a refused id
  // is offered again, and when it overflows to 0 it restarts at 1.
  unsigned id = nextEffectId_;
  if (!backend_->playEffect(id, path, file, loop)) return 0;
  if (++nextEffectId_ == 0) nextEffectId_ = 1;
  // The counter has already advanced, so a listener that plays an effect of its own gets a
  // different id.
  if (listener_) listener_(SoundKind::Effect, file);
  return id;
}

void SoundEngine::stopEffect(unsigned id) {
  // Lets callers pass on the result of a failed playEffect() unchecked.
  if (id != 0) backend_->stopEffect(id);
}
void SoundEngine::stopAllEffects() { backend_->stopAllEffects(); }
void SoundEngine::pauseAllEffects() { backend_->pauseAllEffects(true); }
void SoundEngine::resumeAllEffects() { backend_->pauseAllEffects(false); }

void SoundEngine::preloadEffect(const std::string& file) {
  std::string path = resolve(file);
  if (path.empty()) {
    log("sound: effect file not found: %s", file.c_str());
    return;
  }
  backend_->preloadEffect(path, file);
}

void SoundEngine::unloadEffect(const std::string& file) {
  std::string path = resolve(file);
  if (!path.empty()) backend_->unloadEffect(path, file);
}

void SoundEngine::setEffectsVolume(float volume) {
  // std::clamp would let NaN through, since its comparisons are all false, and the value would
  // then be stored and sent on. Ordinary values are limited: 1.5 becomes 1 and -0.2 becomes 0.
  if (std::isnan(volume)) return;
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setEffectsVolume(effectsVolume_);
}

void SoundEngine::setBackgroundMusicVolume(float volume) {
  if (std::isnan(volume)) return;
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setMusicVolume(musicVolume_);
}

}  // namespace engine
