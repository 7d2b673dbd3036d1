// SDL2_mixer playback of sounds decoded by FFmpeg. Music plays as a chunk on a reserved channel,
// which gives looping, pausing and its own volume without a second decoding path; effects share
// the other channels. Decoded effects stay cached by path until unloaded.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio_decode.h"
#include "engine/log.h"
#include "engine/sound_engine.h"

namespace engine {

namespace {

// Has to be 0: Mix_ReserveChannels sets aside channels from the first one up, and the effect loops
// below start at 1.
constexpr int kMusicChannel = 0;
constexpr int kChannels = 32;

// The chunk points into pcm's buffer, so pcm must not be resized or reassigned while the chunk
// exists. The destructor body runs before the members are destroyed, so the chunk goes first and
// the samples after it.
struct Sound {
  std::vector<int16_t> pcm;
  Mix_Chunk* chunk = nullptr;
  ~Sound() {
    if (chunk) Mix_FreeChunk(chunk);  // a QuickLoad chunk does not own pcm
  }
};

// Maps 0..1 to SDL_mixer's 0..128, clamping first: 0.5 gives 64, and 1.7 gives 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerSoundBackend : public SoundBackend {
 public:
  MixerSoundBackend(int rate, int channels) : rate_(rate), channels_(channels), ids_(kChannels, 0) {}

  ~MixerSoundBackend() override {
    // Chunks must be freed while the mixer is still open. Left to the members' own destruction,
    // which follows this body, they would be freed after Mix_CloseAudio.
    Mix_HaltChannel(-1);
    music_.reset();
    effects_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // The old track is dropped before the new one loads, so a failed load leaves silence. Music is
  // not cached: each call decodes the file again.
  bool playMusic(const std::string& path, const std::string& name, bool loop) override {
    Mix_HaltChannel(kMusicChannel);
    music_.reset();
    musicPaused_ = false;
    music_ = load(path, name);
    if (!music_) return false;
    Mix_Volume(kMusicChannel, mixVolume(musicVolume_));
    if (Mix_PlayChannel(kMusicChannel, music_->chunk, loop ? -1 : 0) < 0) {
      log("sound: cannot play music %s: %s", name.c_str(), Mix_GetError());
      music_.reset();
      return false;
    }
    return true;
  }
  void stopMusic() override {
    Mix_HaltChannel(kMusicChannel);
    music_.reset();
    musicPaused_ = false;
  }
  void pauseMusic() override {
    if (music_) {
      Mix_Pause(kMusicChannel);
      musicPaused_ = true;
    }
  }
  void resumeMusic() override {
    if (music_) {
      Mix_Resume(kMusicChannel);
      musicPaused_ = false;
    }
  }
  bool isMusicPlaying() const override {
    // Mix_Playing also counts a paused channel as playing, hence the separate pause checks.
    return music_ && !musicPaused_ && Mix_Playing(kMusicChannel) && !Mix_Paused(kMusicChannel);
  }
  void setMusicVolume(float volume) override {
    // Kept even when no music is loaded, because playMusic applies it to the next track.
    musicVolume_ = volume;
    Mix_Volume(kMusicChannel, mixVolume(volume));
  }

  bool preloadEffect(const std::string& path, const std::string& name) override {
    return effect(path, name) != nullptr;
  }
  void unloadEffect(const std::string& path, const std::string&) override {
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    // Channels still using this chunk are halted before the erase frees its samples.
    for (int ch = 1; ch < kChannels; ++ch) {
      if (Mix_GetChunk(ch) == it->second->chunk) Mix_HaltChannel(ch);
    }
    effects_.erase(it);
  }
  bool playEffect(unsigned id, const std::string& path, const std::string& name, bool loop) override {
    Sound* s = effect(path, name);
    if (!s) return false;
    // -1 picks a free unreserved channel, so at most 31 effects sound at once; a further one is
    // refused rather than cutting another off.
    int ch = Mix_PlayChannel(-1, s->chunk, loop ? -1 : 0);
    if (ch < 0) {
      log("sound: no free channel for %s", name.c_str());
      return false;
    }
    Mix_Volume(ch, mixVolume(effectsVolume_));
    ids_[static_cast<size_t>(ch)] = id;
    return true;
  }
  void stopEffect(unsigned id) override {
    for (int ch = 1; ch < kChannels; ++ch) {
      // A slot keeps its id after its effect has ended, so Mix_Playing tells live effects from
      // stale entries. Every channel playing under this id stops.
      if (ids_[static_cast<size_t>(ch)] == id && Mix_Playing(ch)) Mix_HaltChannel(ch);
    }
  }
  void stopAllEffects() override {
    for (int ch = 1; ch < kChannels; ++ch) Mix_HaltChannel(ch);
  }
  void pauseAllEffects(bool pause) override {
    for (int ch = 1; ch < kChannels; ++ch) pause ? Mix_Pause(ch) : Mix_Resume(ch);
  }
  void setEffectsVolume(float volume) override {
    effectsVolume_ = volume;
    for (int ch = 1; ch < kChannels; ++ch) Mix_Volume(ch, mixVolume(volume));
  }

 private:
  std::unique_ptr<Sound> load(const std::string& path, const std::string& name) {
    std::string error;
    // Decodes straight to the device's rate and channel count, because Mix_QuickLoad_RAW converts
    // nothing.
    auto audio = decodeAudioFile(path, error, rate_, channels_);
    if (!audio) {
      log("sound: cannot load %s: %s", name.c_str(), error.c_str());
      return nullptr;
    }
    auto s = std::make_unique<Sound>();
    s->pcm = std::move(audio->samples);
    s->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s->pcm.data()),
                                 static_cast<Uint32>(s->pcm.size() * sizeof(int16_t)));
    if (!s->chunk) {
      log("sound: cannot load %s: %s", name.c_str(), Mix_GetError());
      return nullptr;
    }
    return s;
  }
  // Finds or loads the sound for a path. Failures are not cached, so a later call tries again. The
  // pointer survives rehashing, since the map holds unique_ptrs, and stays valid until the path is
  // unloaded.
  Sound* effect(const std::string& path, const std::string& name) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second.get();
    auto s = load(path, name);
    if (!s) return nullptr;
    return effects_.emplace(path, std::move(s)).first->second.get();
  }

  int rate_;
  int channels_;
  std::vector<unsigned> ids_;  // effect id per channel
  std::unordered_map<std::string, std::unique_ptr<Sound>> effects_;
  std::unique_ptr<Sound> music_;
  bool musicPaused_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace

std::unique_ptr<SoundBackend> createMixerSoundBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("sound: no audio device (%s); playing silently", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log("sound: cannot open the audio device (%s); playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with another rate or channel count than requested, so the actual values go
  // to the backend. More than two channels are refused because decodeAudioFile yields at most
  // stereo.
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels < 1 || channels > 2) {
    log("sound: the audio device offers an unusable format; playing silently");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // channel 0 is the music's
  // From here the backend's destructor closes the audio and the SDL subsystem; the failure paths
  // above undo their own steps.
  return std::make_unique<MixerSoundBackend>(rate, channels);
}

}  // namespace engine
