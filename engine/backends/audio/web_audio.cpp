// The browser's sound backend: the shipped .mp3 and .m4a files are decoded by Web Audio's
// decodeAudioData and played as buffer sources, music through one gain node and effects through
// another, so effects overlap freely and music loops without a gap. The JavaScript side lives in
// the EM_JS functions below and keeps its state in Module.vantorraAudio, which the browser test
// reads (stats and state()).
//
// Web Audio decodes asynchronously: a sound asked for before its buffer is ready starts when the
// buffer arrives (unless it was stopped or paused meanwhile). A page's audio context starts
// suspended until the player's first click, tap or key; effects asked for while it is suspended
// are dropped (they would otherwise all sound at once at the first click), music waits and starts
// from its beginning. Buffer sources cannot pause, so pausing keeps the play position and resuming
// starts a new source from there.
#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "engine/log.h"
#include "engine/sound_engine.h"

// clang-format off
EM_JS(int, vantorra_audio_init, (), {
  if (Module.vantorraAudio) return 1;
  var AC = window.AudioContext || window.webkitAudioContext;
  if (!AC) return 0;
  var a = { ctx: new AC(), buffers: {}, voices: {},
            stats: { decoded: 0, failed: 0, effectsStarted: 0, effectsDropped: 0, musicStarted: 0 } };
  a.musicGain = a.ctx.createGain();
  a.fxGain = a.ctx.createGain();
  a.musicGain.connect(a.ctx.destination);
  a.fxGain.connect(a.ctx.destination);
  a.unlock = function() { if (a.ctx.state !== 'running') a.ctx.resume(); };
  ['pointerdown', 'mousedown', 'touchend', 'keydown'].forEach(function(kind) {
    window.addEventListener(kind, a.unlock, true);
  });
  a.load = function(path) {
    var entry = a.buffers[path];
    if (entry) return entry;
    var bytes;
    try { bytes = FS.readFile(path); } catch (e) { return null; }
    entry = { buffer: null, failed: false, waiters: [] };
    a.buffers[path] = entry;
    var data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    a.ctx.decodeAudioData(data, function(buffer) {
      entry.buffer = buffer;
      a.stats.decoded++;
      var waiters = entry.waiters;
      entry.waiters = [];
      waiters.forEach(function(f) { f(); });
    }, function() {
      entry.failed = true;
      entry.waiters = [];
      a.stats.failed++;
      console.log('sound: the browser cannot decode ' + path);
    });
    return entry;
  };
  a.startNow = function(v) {
    var src = a.ctx.createBufferSource();
    src.buffer = v.entry.buffer;
    src.loop = v.loop;
    src.connect(v.music ? a.musicGain : a.fxGain);
    src.onended = function() {
      if (v.source !== src) return;
      v.source = null;
      v.ended = true;
      if (a.voices[v.id] === v) delete a.voices[v.id];
    };
    var duration = v.entry.buffer.duration;
    var offset = duration > 0 ? v.offset % duration : 0;
    v.startedAt = a.ctx.currentTime - offset;
    src.start(0, offset);
    v.source = src;
    if (v.music) a.stats.musicStarted++; else a.stats.effectsStarted++;
  };
  a.play = function(id, path, name, loop, music) {
    var entry = a.load(path);
    if (!entry || entry.failed) return 0;
    a.stop(id);
    var v = { id: id, name: name, entry: entry, loop: loop, music: music, offset: 0, source: null,
              paused: false, stopped: false, ended: false, startedAt: 0 };
    a.voices[id] = v;
    if (entry.buffer) a.startNow(v);
    else entry.waiters.push(function() { if (!v.stopped && !v.paused && a.voices[id] === v) a.startNow(v); });
    return 1;
  };
  a.halt = function(v) {
    if (!v.source) return;
    v.source.onended = null;
    try { v.source.stop(); } catch (e) {}
    v.source = null;
  };
  a.stop = function(id) {
    var v = a.voices[id];
    if (!v) return;
    v.stopped = true;
    a.halt(v);
    delete a.voices[id];
  };
  a.pause = function(v) {
    if (v.paused || v.ended) return;
    if (v.source) v.offset = a.ctx.currentTime - v.startedAt;
    a.halt(v);
    v.paused = true;
  };
  a.resume = function(v) {
    if (!v.paused) return;
    v.paused = false;
    if (v.entry.buffer) a.startNow(v);
    else v.entry.waiters.push(function() { if (!v.stopped && !v.paused && a.voices[v.id] === v) a.startNow(v); });
  };
  a.state = function() {
    var m = a.voices[0];
    var effects = 0;
    for (var id in a.voices) if (id !== '0' && a.voices[id].source) effects++;
    return { context: a.ctx.state, stats: a.stats, effectsPlaying: effects,
             music: m ? { name: m.name, loop: m.loop, sounding: !!m.source, paused: m.paused } : null };
  };
  Module.vantorraAudio = a;
  return 1;
});

EM_JS(int, vantorra_audio_play, (unsigned id, const char* path, const char* name, int loop, int music), {
  var a = Module.vantorraAudio;
  if (!music && a.ctx.state !== 'running') { a.stats.effectsDropped++; return 1; }
  return a.play(id, UTF8ToString(path), UTF8ToString(name), !!loop, !!music);
});

EM_JS(void, vantorra_audio_stop, (unsigned id), { Module.vantorraAudio.stop(id); });

EM_JS(void, vantorra_audio_stop_effects, (), {
  var a = Module.vantorraAudio;
  Object.keys(a.voices).forEach(function(id) { if (id !== '0') a.stop(id); });
});

EM_JS(void, vantorra_audio_pause, (int music, int pause), {
  var a = Module.vantorraAudio;
  Object.keys(a.voices).forEach(function(id) {
    if ((id === '0') !== !!music) return;
    if (pause) a.pause(a.voices[id]); else a.resume(a.voices[id]);
  });
});

EM_JS(int, vantorra_audio_music_on, (), {
  var m = Module.vantorraAudio.voices[0];
  return m && !m.paused && !m.ended ? 1 : 0;
});

EM_JS(void, vantorra_audio_volume, (int music, float volume), {
  var a = Module.vantorraAudio;
  (music ? a.musicGain : a.fxGain).gain.value = volume;
});

EM_JS(int, vantorra_audio_preload, (const char* path), {
  var entry = Module.vantorraAudio.load(UTF8ToString(path));
  return entry && !entry.failed ? 1 : 0;
});

EM_JS(void, vantorra_audio_unload, (const char* path), { delete Module.vantorraAudio.buffers[UTF8ToString(path)]; });
// clang-format on

namespace engine {

namespace {

constexpr unsigned kMusicVoice = 0;  // effect ids start at 1

class WebAudioSoundBackend : public SoundBackend {
 public:
  bool playMusic(const std::string& path, const std::string& name, bool loop) override {
    if (!vantorra_audio_play(kMusicVoice, path.c_str(), name.c_str(), loop, 1)) {
      log("sound: cannot play music %s", name.c_str());
      return false;
    }
    return true;
  }
  void stopMusic() override { vantorra_audio_stop(kMusicVoice); }
  void pauseMusic() override { vantorra_audio_pause(1, 1); }
  void resumeMusic() override { vantorra_audio_pause(1, 0); }
  bool isMusicPlaying() const override { return vantorra_audio_music_on() != 0; }
  void setMusicVolume(float volume) override { vantorra_audio_volume(1, std::clamp(volume, 0.0f, 1.0f)); }
  bool preloadEffect(const std::string& path, const std::string& name) override {
    if (vantorra_audio_preload(path.c_str())) return true;
    log("sound: cannot load %s", name.c_str());
    return false;
  }
  void unloadEffect(const std::string& path, const std::string&) override {
    vantorra_audio_unload(path.c_str());
  }
  bool playEffect(unsigned id, const std::string& path, const std::string& name, bool loop) override {
    if (id == kMusicVoice) return false;
    if (vantorra_audio_play(id, path.c_str(), name.c_str(), loop, 0)) return true;
    log("sound: cannot play %s", name.c_str());
    return false;
  }
  void stopEffect(unsigned id) override {
    if (id != kMusicVoice) vantorra_audio_stop(id);
  }
  void stopAllEffects() override { vantorra_audio_stop_effects(); }
  void pauseAllEffects(bool pause) override { vantorra_audio_pause(0, pause); }
  void setEffectsVolume(float volume) override { vantorra_audio_volume(0, std::clamp(volume, 0.0f, 1.0f)); }
};

}  // namespace

std::unique_ptr<SoundBackend> createWebAudioSoundBackend() {
  if (!vantorra_audio_init()) {
    log("sound: this browser has no Web Audio; playing without sound");
    return nullptr;
  }
  return std::make_unique<WebAudioSoundBackend>();
}

}  // namespace engine
