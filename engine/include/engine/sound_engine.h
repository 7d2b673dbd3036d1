#pragma once
/// @file
/// The sound engine: one looping background-music track at a time and fire-and-forget effects,
/// each group with its own volume from 0 to 1. Files are named as the game names them ("main.m4a",
/// "buttontap.mp3") and found through the path resolver. What actually makes the sound is a
/// backend chosen by the host: the SDL2_mixer backend with FFmpeg decoding for real play, or the
/// null backend, which plays nothing and records every call for tests and headless runs.
///
/// Single-threaded: call from the engine thread only (the real backend mixes on its own thread).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// What a backend is asked to do. Backends receive resolved paths and the game's own file name.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  /// Starts a music track, replacing any other; false (and a log line) when it cannot be played.
  virtual bool playMusic(const std::string& path, const std::string& name, bool loop) = 0;
  /// Stops the music.
  virtual void stopMusic() = 0;
  /// Pauses the music where it is.
  virtual void pauseMusic() = 0;
  /// Resumes paused music.
  virtual void resumeMusic() = 0;
  /// Whether music is audible now (started, not stopped, not paused, not run out).
  virtual bool isMusicPlaying() const = 0;
  /// Sets the music volume, 0 to 1.
  virtual void setMusicVolume(float volume) = 0;
  /// Loads an effect into memory; false when it cannot be decoded.
  virtual bool preloadEffect(const std::string& path, const std::string& name) = 0;
  /// Forgets a loaded effect.
  virtual void unloadEffect(const std::string& path, const std::string& name) = 0;
  /// Plays an effect under the given id; false when it cannot be played.
  virtual bool playEffect(unsigned id, const std::string& path, const std::string& name, bool loop) = 0;
  /// Stops one effect if it still plays.
  virtual void stopEffect(unsigned id) = 0;
  /// Stops every effect.
  virtual void stopAllEffects() = 0;
  /// Pauses or resumes every effect (the app going to the background and back).
  virtual void pauseAllEffects(bool pause) = 0;
  /// Sets the effects volume, 0 to 1, for playing and future effects.
  virtual void setEffectsVolume(float volume) = 0;
};

/// One call that reached the null backend.
struct SoundCall {
  std::string op;     ///< "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "musicVolume",
                      ///< "preloadEffect", "unloadEffect", "playEffect", "stopEffect",
                      ///< "stopAllEffects", "pauseAllEffects", "resumeAllEffects", "effectsVolume"
  std::string file;   ///< the game's file name, where the call has one
  bool loop = false;  ///< for playMusic and playEffect
  unsigned id = 0;    ///< effect id, for playEffect and stopEffect
  float value = 0;    ///< the volume, for the two volume calls
};

/// The backend of headless runs and tests: silent, and it remembers every call in order.
class NullSoundBackend : public SoundBackend {
 public:
  bool playMusic(const std::string& path, const std::string& name, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override { return musicOn_ && !musicPaused_; }
  void setMusicVolume(float volume) override;
  bool preloadEffect(const std::string& path, const std::string& name) override;
  void unloadEffect(const std::string& path, const std::string& name) override;
  bool playEffect(unsigned id, const std::string& path, const std::string& name, bool loop) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects(bool pause) override;
  void setEffectsVolume(float volume) override;

  /// Every call so far, oldest first.
  const std::vector<SoundCall>& calls() const { return calls_; }
  /// Forgets the record.
  void clear() { calls_.clear(); }

 private:
  std::vector<SoundCall> calls_;
  bool musicOn_ = false;
  bool musicPaused_ = false;
};

/// The real backend: opens the default audio device through SDL2_mixer and decodes .mp3 and .m4a
/// with FFmpeg. Returns null (and a log line) when no audio device can be opened; the host then
/// falls back to the null backend.
std::unique_ptr<SoundBackend> createMixerSoundBackend();

/// The browser build's backend: Web Audio decodes and plays the files. Returns null (and a log
/// line) when the browser has no Web Audio. Exists only in the web build.
std::unique_ptr<SoundBackend> createWebAudioSoundBackend();

/// What started, for the listener.
enum class SoundKind { Effect, Music };

/// The game's sound interface (a process-wide singleton).
class SoundEngine {
 public:
  /// The singleton; it starts with a null backend.
  static SoundEngine* sharedSoundEngine();

  /// Installs a backend (null = a fresh NullSoundBackend). Stops what the old one played. The
  /// current volumes are handed to the new backend.
  void setBackend(std::unique_ptr<SoundBackend> backend);
  /// The backend in use (never null).
  SoundBackend& backend() { return *backend_; }
  /// Turns a file name into the path handed to the backend; by default (or after passing an empty
  /// function) the engine's file search, FileUtils::fullPathForFilename. A resolver returning an
  /// empty string means "not found": the call logs and fails.
  void setPathResolver(std::function<std::string(const std::string& name)> resolver);
  /// Called with the file name whenever an effect or a music track starts (after the backend
  /// accepted it). Empty function = none. The headless host traces sounds through it.
  void setListener(std::function<void(SoundKind kind, const std::string& file)> listener);

  /// Starts a music track, replacing the one playing (the same name starts again from the top).
  void playBackgroundMusic(const std::string& file, bool loop = true);
  /// Stops the music.
  void stopBackgroundMusic();
  /// Pauses the music.
  void pauseBackgroundMusic();
  /// Resumes paused music.
  void resumeBackgroundMusic();
  /// Whether music is audible now.
  bool isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }
  /// The file name of the last track started (empty after stopBackgroundMusic).
  const std::string& currentMusic() const { return music_; }

  /// Plays an effect once (or looping); returns its id, 1 and up, or 0 when it could not start.
  unsigned playEffect(const std::string& file, bool loop = false);
  /// Stops an effect by id.
  void stopEffect(unsigned id);
  /// Stops every effect.
  void stopAllEffects();
  /// Pauses every effect.
  void pauseAllEffects();
  /// Resumes every effect.
  void resumeAllEffects();
  /// Loads an effect ahead of use; an effect not preloaded is loaded when first played.
  void preloadEffect(const std::string& file);
  /// Forgets a preloaded effect.
  void unloadEffect(const std::string& file);

  /// Effects volume, 0 to 1 (1 by default).
  float getEffectsVolume() const { return effectsVolume_; }
  /// Sets the effects volume; values outside 0..1 are clamped, NaN is ignored.
  void setEffectsVolume(float volume);
  /// Music volume, 0 to 1 (1 by default).
  float getBackgroundMusicVolume() const { return musicVolume_; }
  /// Sets the music volume; values outside 0..1 are clamped, NaN is ignored.
  void setBackgroundMusicVolume(float volume);

 private:
  SoundEngine();
  std::string resolve(const std::string& file) const;

  std::unique_ptr<SoundBackend> backend_;
  std::function<std::string(const std::string&)> resolver_;
  std::function<void(SoundKind, const std::string&)> listener_;
  std::string music_;
  unsigned nextEffectId_ = 1;
  float effectsVolume_ = 1;
  float musicVolume_ = 1;
};

}  // namespace engine
