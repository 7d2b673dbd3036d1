// The sound engine over the recording null backend, the FFmpeg decoder on real .mp3/.m4a files,
// and the SDL2_mixer backend writing into SDL's disk audio driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio_decode.h"
#include "engine/log.h"
#include "engine/sound_engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Installs a fresh null backend for one test and gives access to its record.
struct NullSound {
  // Non-owning: the unique_ptr itself is moved into the engine, so a test that installs another
  // backend must not read rec afterwards.
  NullSoundBackend* rec;
  std::vector<std::string> logs;
  std::vector<std::string> started;
  NullSound() {
    auto b = std::make_unique<NullSoundBackend>();
    rec = b.get();
    SoundEngine* se = SoundEngine::sharedSoundEngine();
    // Names pass through unchanged, so no sound file has to exist and the record can be compared
    // with the plain names a test used.
    se->setPathResolver([](const std::string& n) { return n; });
    // The engine is one shared object and keeps its volumes between tests, so both are put back to
    // full here; otherwise a test that ended with volume 0 would affect the next one.
    se->setEffectsVolume(1);
    se->setBackgroundMusicVolume(1);
    se->setBackend(std::move(b));
    // Installing a backend hands it both volumes, which it records as calls. Clearing them makes
    // index 0 of the record the test's own first call.
    rec->clear();
    se->setListener([this](SoundKind k, const std::string& f) {
      started.push_back((k == SoundKind::Music ? "music:" : "effect:") + f);
    });
    setLogSink([this](const std::string& l) { logs.push_back(l); });
  }
  ~NullSound() {
    // The log sink and the listener both capture this object, while the places holding them
    // outlive it, so they are detached before it goes.
    setLogSink(nullptr);
    SoundEngine::sharedSoundEngine()->setListener(nullptr);
    SoundEngine::sharedSoundEngine()->setPathResolver(nullptr);
    SoundEngine::sharedSoundEngine()->setBackend(nullptr);
  }
};

// Flattens the record into one line: each op, its file in brackets if it has one, then a blank.
// Expected strings therefore end with a blank too, as in "stopEffect stopMusic ".
std::string ops(const NullSoundBackend& b) {
  std::string s;
  for (const auto& c : b.calls()) s += c.op + (c.file.empty() ? "" : "(" + c.file + ")") + " ";
  return s;
}

// Makes a sound file with the ffmpeg command line (the asset build's own encoder).
bool makeTone(const fs::path& out, double seconds, double amplitude) {
  // The amplitude is a fraction of full scale, so a tone made with 0.5 should decode to a peak
  // near 0.5. The same expression is given twice below, split by "|", which makes the file stereo.
  std::string wave = std::to_string(amplitude) + "*sin(2*PI*440*t)";
  std::string cmd = "ffmpeg -nostdin -loglevel error -y -f lavfi -i \"aevalsrc=" + wave + "|" + wave +
                    ":s=44100:d=" + std::to_string(seconds) + "\" \"" + out.string() + "\"";
  // A failed command or an absent file both give false, which callers turn into a skipped test,
  // not a failed one.
  return std::system(cmd.c_str()) == 0 && fs::exists(out);
}

// The process id in the name keeps test processes running at the same time out of each other's
// folders.
fs::path tempDir(const char* name) {
  fs::path d =
      fs::temp_directory_path() / ("vantorra_" + std::string(name) + "_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

}  // namespace

TEST(PresentSound, NullBackendRecordsEveryCallInOrder) {
  NullSound ns;
  SoundEngine* se = SoundEngine::sharedSoundEngine();
  se->playBackgroundMusic("main.m4a");
  EXPECT_TRUE(se->isBackgroundMusicPlaying());
  se->pauseBackgroundMusic();
  EXPECT_FALSE(se->isBackgroundMusicPlaying());
  se->resumeBackgroundMusic();
  EXPECT_TRUE(se->isBackgroundMusicPlaying());
  se->playBackgroundMusic("submenu.m4a");  // replaces main.m4a
  EXPECT_EQ(se->currentMusic(), "submenu.m4a");
  se->preloadEffect("glass_breaking.mp3");
  unsigned a = se->playEffect("buttontap.mp3");
  unsigned b = se->playEffect("red blink 1.mp3", true);
  // Ids are handed out one after another and start above 0, because 0 is what playEffect returns
  // when nothing was started.
  EXPECT_EQ(b, a + 1);
  EXPECT_GE(a, 1u);
  se->stopEffect(a);
  se->setEffectsVolume(0);
  se->stopBackgroundMusic();
  EXPECT_FALSE(se->isBackgroundMusicPlaying());
  EXPECT_EQ(se->currentMusic(), "");
  // Replacing the music shows as a second playMusic with no stopMusic before it, and asking
  // whether music is playing leaves no entry.
  EXPECT_EQ(
      ops(*ns.rec),
      "playMusic(main.m4a) pauseMusic resumeMusic playMusic(submenu.m4a) preloadEffect(glass_breaking.mp3) "
      "playEffect(buttontap.mp3) playEffect(red blink 1.mp3) stopEffect effectsVolume stopMusic ");
  // Indices follow the line above: 0 is the first playMusic, 5 and 6 are the two effects, 7 is
  // stopEffect and 8 is effectsVolume. Music loops without being asked to; an effect loops only
  // when its second argument says so.
  const auto& c = ns.rec->calls();
  EXPECT_TRUE(c[0].loop);
  EXPECT_FALSE(c[5].loop);
  EXPECT_TRUE(c[6].loop);
  EXPECT_EQ(c[6].id, b);
  EXPECT_EQ(c[7].id, a);
  EXPECT_EQ(c[8].value, 0.0f);
  // The listener hears of started sounds only: preloading, pausing, resuming and stopping add
  // nothing here.
  EXPECT_EQ(ns.started, (std::vector<std::string>{"music:main.m4a", "music:submenu.m4a",
                                                  "effect:buttontap.mp3", "effect:red blink 1.mp3"}));
}

TEST(PresentSound, VolumesAreClampedAndHandedToANewBackend) {
  NullSound ns;
  SoundEngine* se = SoundEngine::sharedSoundEngine();
  se->setEffectsVolume(1.5f);
  EXPECT_EQ(se->getEffectsVolume(), 1.0f);
  se->setBackgroundMusicVolume(-2);
  EXPECT_EQ(se->getBackgroundMusicVolume(), 0.0f);
  // Every comparison with NaN is false, so a range check written as comparisons can let it
  // through; it has to end as 0 like other values below the range.
  se->setBackgroundMusicVolume(std::nanf(""));
  EXPECT_EQ(se->getBackgroundMusicVolume(), 0.0f);
  auto fresh = std::make_unique<NullSoundBackend>();
  NullSoundBackend* f = fresh.get();
  se->setBackend(std::move(fresh));
  // A new backend starts without knowing the current levels, so it must receive exactly two calls,
  // music first and then effects, carrying the clamped values.
  ASSERT_EQ(f->calls().size(), 2u);
  EXPECT_EQ(f->calls()[0].op, "musicVolume");
  EXPECT_EQ(f->calls()[0].value, 0.0f);
  EXPECT_EQ(f->calls()[1].op, "effectsVolume");
  EXPECT_EQ(f->calls()[1].value, 1.0f);
}

TEST(PresentSound, MissingFilesLogAndStartNothing) {
  NullSound ns;
  SoundEngine* se = SoundEngine::sharedSoundEngine();
  se->setPathResolver([](const std::string& n) { return n == "here.mp3" ? "/sounds/here.mp3" : ""; });
  EXPECT_EQ(se->playEffect("gone.mp3"), 0u);
  EXPECT_NE(se->playEffect("here.mp3"), 0u);
  se->playBackgroundMusic("gone.m4a");
  EXPECT_FALSE(se->isBackgroundMusicPlaying());
  // The listener is given the name the caller used, not the resolved path "/sounds/here.mp3".
  EXPECT_EQ(ns.started, std::vector<std::string>{"effect:here.mp3"});
  // One line for each of the two failures, in call order; the effect that started logs nothing.
  ASSERT_EQ(ns.logs.size(), 2u);
  EXPECT_NE(ns.logs[0].find("gone.mp3"), std::string::npos);
  EXPECT_NE(ns.logs[1].find("gone.m4a"), std::string::npos);
}

TEST(PresentSound, DecodesMp3AndM4aAsNamed) {
  fs::path dir = tempDir("decode");
  if (!makeTone(dir / "tone.mp3", 0.5, 0.5) || !makeTone(dir / "tone.m4a", 0.5, 0.5))
    GTEST_SKIP() << "no ffmpeg command to make test sounds";
  for (const char* name : {"tone.mp3", "tone.m4a"}) {
    std::string err;
    auto a = decodeAudioFile((dir / name).string(), err);
    ASSERT_TRUE(a) << name << ": " << err;
    EXPECT_EQ(a->sampleRate, 44100) << name;
    EXPECT_EQ(a->channels, 2) << name;
    // Encoders add a little padding; the tone itself is half a second at half scale.
    EXPECT_NEAR(a->seconds(), 0.5, 0.06) << name;
    EXPECT_NEAR(a->peak, 0.5, 0.05) << name;
    // The last two arguments ask for a sample rate and a channel count. Half the rate means about
    // half as many frames, roughly 11025 for this tone, yet the duration must stay the same.
    auto mono = decodeAudioFile((dir / name).string(), err, 22050, 1);
    ASSERT_TRUE(mono) << err;
    EXPECT_EQ(mono->channels, 1);
    EXPECT_NEAR(mono->seconds(), a->seconds(), 0.01);
  }
  // An MP3 frame begins with a 0xFF byte, so 4000 copies of 0x5a contain no frame to find, and
  // decoding must fail with a message.
  std::ofstream(dir / "junk.mp3") << std::string(4000, '\x5a');
  std::string err;
  EXPECT_FALSE(decodeAudioFile((dir / "junk.mp3").string(), err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(decodeAudioFile((dir / "absent.m4a").string(), err));
  EXPECT_NE(err.find("absent.m4a"), std::string::npos);
  fs::remove_all(dir);
}

TEST(PresentSound, MixerBackendPlaysIntoTheAudioDevice) {
  fs::path dir = tempDir("mixer");
  if (!makeTone(dir / "music.m4a", 1.0, 0.5) || !makeTone(dir / "fx.mp3", 0.2, 0.9))
    GTEST_SKIP() << "no ffmpeg command to make test sounds";
  std::ofstream(dir / "broken.mp3") << "not a sound at all";
  // SDL's disk driver writes the mixed output into a file instead of a sound card.
  fs::path capture = dir / "out.raw";
  // SDL reads these variables when it opens the audio device, so they must be set before the mixer
  // backend is created.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  // Used here for its listener, log sink and clean-up; its null backend is replaced by the mixer
  // below. It is declared after dir, so it drops the resolver that refers to dir before dir is
  // destroyed.
  NullSound ns;
  auto mixer = createMixerSoundBackend();
  if (!mixer) GTEST_SKIP() << "SDL disk audio driver unavailable";
  SoundEngine* se = SoundEngine::sharedSoundEngine();
  se->setBackend(std::move(mixer));
  se->setPathResolver([&](const std::string& n) { return (dir / n).string(); });
  se->playBackgroundMusic("music.m4a");
  EXPECT_TRUE(se->isBackgroundMusicPlaying());
  EXPECT_NE(se->playEffect("fx.mp3"), 0u);
  // This file exists and resolves but cannot be decoded, so the failure comes from the backend: id
  // 0, no listener call and a log line naming the file.
  EXPECT_EQ(se->playEffect("broken.mp3"), 0u);
  // Mixing happens on SDL's audio thread, so the test has to wait for samples to be written.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  se->pauseBackgroundMusic();
  EXPECT_FALSE(se->isBackgroundMusicPlaying());
  se->resumeBackgroundMusic();
  EXPECT_TRUE(se->isBackgroundMusicPlaying());
  se->setBackend(nullptr);  // closes the device and flushes the capture
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(ns.started, (std::vector<std::string>{"music:music.m4a", "effect:fx.mp3"}));
  bool logged = false;
  for (const auto& l : ns.logs) logged |= l.find("broken.mp3") != std::string::npos;
  EXPECT_TRUE(logged);
  // The capture holds audible samples: music and effect were really mixed.
  std::ifstream in(capture, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(raw.size(), 4000u);
  int peak = 0;
  // Samples are read as signed 16-bit little-endian: bytes 0x00 0x40 give 16384. Going through
  // uint8_t stops a low byte of 0x80 or more from being sign-extended over the high byte. An odd
  // last byte is ignored.
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    int16_t s = static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | static_cast<uint8_t>(raw[i + 1]) << 8);
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  // Full scale is 32767, so the music at 0.5 peaks near 16384 and the effect at 0.9 near 29490;
  // 12000 leaves room for encoding losses while ruling out silence.
  EXPECT_GT(peak, 12000);
  fs::remove_all(dir);
}
