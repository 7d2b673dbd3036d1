// vantorra-synth: every effect and music track of the game, rendered from text recipes.
//
// RECIPES
// One file per sound in assets/audio/, named after the file it makes plus ".recipe":
// "red blink 1.mp3.recipe" makes "red blink 1.mp3". The ending of that name picks the encoder
// (.mp3: MP3, .m4a: AAC, .wav: left as it is). Files ending in ".inc" hold shared definitions
// (a chicken's voice, a drum kit) and are pulled in with `include`.
//
// One statement per line; a "#" at the start of a word starts a comment (F#4 is a note); words are separated
// by blanks; parameters are key=value; a value "A>B" sweeps from A to B. Frequencies are Hz or note names (A4
// = 440 Hz, C#5, Eb3), times are seconds, levels are dB.
//
//   include "voices/red.inc"       read another file here (path relative to this one)
//   instrument NAME key=value...   a named set of voice parameters; like=OTHER starts from OTHER
//   tone [NAME] key=value...       one sound event of an effect, from instrument NAME (optional;
//                                  NAME+OTHER sounds both, the parameters applied to each)
//   peak DB                        peak level after normalising (default -1; never above 0)
//   loudness DB                    music: RMS level to aim for (the peak stays under `peak`)
//   length SECONDS                 effect: cut here with a short fade (default: when all is quiet)
//   seed N                         seed of the noise and of every random choice
//   reverb room=0-1 damp=0-1 tail=S     the shared reverb; voices feed it with rev=SEND
//   delay time=S feedback=0-1 damp=0-1  the shared echo; voices feed it with echo=SEND
//
// Voice parameters (for `instrument` and `tone`):
//   wave=sine|square|saw|triangle|noise   width=0.05-0.95 (square pulse width)
//   freq=HZ|NOTE[>HZ|NOTE]  sweep=S  curve=exp|lin      pitch, and how long its sweep takes
//   from=SEMITONES          music: start this far from the note and slide to it over `sweep`
//   at=S  dur=S             start time and how long the gate stays open
//   a=S d=S s=0-1 r=S       attack, decay, sustain level, release
//   gain=DB  drive=0-10     level, soft-clipping distortion
//   filter=lp|hp|bp  cut=HZ[>HZ]  fsweep=S  q=Q             filter and its sweep
//   fm=RATIO  index=I[>I]   sine modulator at RATIO x the pitch, modulation index (sweeps over dur)
//   vib=HZ vibdepth=SEMITONES   trem=HZ tremdepth=0-1       vibrato and tremolo
//   detune=CENTS            a second oscillator this far above (and a third as far below)
//   sub=DB                  a sine one octave down, at this level against the main oscillator
//   rev=0-1  echo=0-1       how much goes to the shared reverb and echo
//   pan=-1-1                music: place in the stereo field, -1 left, 0 centre, 1 right
//   repeat=N every=S step=SEMITONES fade=DB jitter=SEMITONES scatter=S
//                           N copies, each `every` later, `step` higher and `fade` quieter,
//                           with random pitch (jitter) and time (scatter) offsets
//   gate=0-1  human=S       music: share of a note's length the gate is open; random timing
//
// Music (a recipe with a `song` is music; it loops, its end joining its start seamlessly, and
// is a whole number of 1024-sample AAC frames long so that decoders give back exactly one loop):
//   tempo BPM  swing 0.5-0.75  steps N         a bar is four beats of N/4 steps; swing delays
//                                              every second step
//   pattern NAME INSTRUMENT [res=N]            followed by grid lines starting with "|"; the
//                                              instrument may be layered: kick+thud plays both
//   | C5 - E5 . | G5 . x X |                   one token per step: a note (C5), a chord
//                                              (C4+E4+G4), x (the instrument's own pitch), X or
//                                              a note ending in "!" (accented), "-" (hold the
//                                              previous note), "." (rest). "|" marks bars, each
//                                              of which must hold res steps (default: steps).
//   pattern NAME [INSTRUMENT] = P1 P2@5 P3@-2  patterns played one after another, transposed
//                                              (on another instrument when one is named)
//   section NAME bars=N P1 P2@7 ...            patterns played together, each repeated to fill
//   song S1 S2 S1 S3                           the sections in order; the end loops to the start
//
// Errors name the file and line and never stop at the first; a recipe with errors makes nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

/// A value that may sweep from `from` to `to`.
struct Sweep {
  double from = 0.0;
  double to = 0.0;
};

/// Everything one sound event can be told.
struct VoiceParams {
  Wave wave = Wave::Sine;
  float width = 0.5f;
  Sweep freq{440.0, 440.0};
  double sweep = -1.0;  // seconds; negative: the gate length
  bool linearSweep = false;
  double from = 0.0;
  double at = 0.0;
  double dur = 0.2;
  bool durGiven = false;
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.08f;
  float gain = 0.0f;
  float drive = 0.0f;
  FilterMode filter = FilterMode::None;
  Sweep cut{2000.0, 2000.0};
  double fsweep = -1.0;
  float q = 0.707f;
  double fmRatio = 0.0;
  Sweep fmIndex{0.0, 0.0};
  float vib = 0.0f, vibDepth = 0.0f;
  float trem = 0.0f, tremDepth = 0.0f;
  float detune = 0.0f;
  std::optional<float> sub;
  float rev = 0.0f, echo = 0.0f;
  float pan = 0.0f;  // music only: -1 left .. 1 right
  int repeat = 1;
  double every = 0.1;
  double step = 0.0;
  float fade = 0.0f;
  double jitter = 0.0;
  double scatter = 0.0;
  double gateShare = 0.85;
  double human = 0.0;
};

/// One `tone` line of an effect.
struct Tone {
  VoiceParams voice;
  int line = 0;
};

/// One step of a pattern.
struct Step {
  enum class Kind { Rest, Hold, Hit };
  Kind kind = Kind::Rest;
  std::vector<double> freqs;  // empty: the instrument's own pitch
  bool accent = false;
};

struct Pattern {
  std::string instrument;
  int res = 16;
  std::vector<Step> steps;
  std::string file;
  int line = 0;
};

struct SectionPart {
  std::string pattern;
  int transpose = 0;
};

struct Section {
  int bars = 0;
  std::vector<SectionPart> parts;
  std::string file;
  int line = 0;
};

/// A parsed recipe: an effect (tones) or a piece of music (song).
struct Recipe {
  std::string output;  // the file it makes, e.g. "red blink 1.mp3"
  float peakDb = -1.0f;
  std::optional<float> loudnessDb;
  double length = 0.0;
  uint32_t seed = 1;
  bool hasReverb = false;
  float room = 0.5f, roomDamp = 0.5f, reverbTail = 0.8f;
  bool hasDelay = false;
  float delayTime = 0.25f, delayFeedback = 0.3f, delayDamp = 0.3f;
  std::map<std::string, VoiceParams> instruments;
  std::vector<Tone> tones;
  double tempo = 120.0;
  double swing = 0.5;
  int steps = 16;
  std::map<std::string, Pattern> patterns;
  std::map<std::string, Section> sections;
  std::vector<std::string> song;

  bool isMusic() const { return !song.empty(); }
};

/// A parse error at a place in a recipe.
struct Diagnostic {
  std::string file;
  int line = 0;
  std::string message;
  std::string text() const;
};

/// Reads recipe text. `name` is shown in errors; `loadInclude` resolves `include` lines (given
/// the path as written, it fills the text and the name to show, or returns false). Everything
/// read, includes too, is appended to `sources` for change detection. False when any error
/// was found; all of them are in `errors`.
using IncludeLoader = bool (*)(const std::string& from, const std::string& path, std::string& text,
                               std::string& name, void* context);
bool parseRecipe(const std::string& text, const std::string& name, Recipe& out,
                 std::vector<Diagnostic>& errors, IncludeLoader loadInclude = nullptr,
                 void* context = nullptr, std::string* sources = nullptr);

/// Reads the recipe file at `path` (includes relative to it).
bool parseRecipeFile(const std::string& path, Recipe& out, std::vector<Diagnostic>& errors,
                     std::string* sources = nullptr);

/// Renders one voice for a gate of `gate` seconds at pitch `freq` (0: the voice's own sweep).
std::vector<float> renderVoice(const VoiceParams& voice, double freq, double gate, Random& random);

/// Renders a recipe to mono samples at kSampleRate, levels applied. Music comes out exactly one
/// loop long, with the tails of its end folded onto its start (the two channels of
/// renderStereo mixed to one).
std::vector<float> render(const Recipe& recipe);

/// Channels a recipe is made in: music is stereo, effects mono.
int channelsOf(const Recipe& recipe);

/// Renders a recipe in its channels (channelsOf), interleaved left, right for music. The
/// loudness of music is measured on the two channels mixed to one, so a stereo track sits at
/// the same level a mono one did; the peak ceiling holds on each channel.
std::vector<float> renderChannels(const Recipe& recipe);

/// The instruments of a pattern's "a+b" instrument field.
std::vector<std::string> splitLayers(const std::string& instrument);

/// Samples in one frame of the AAC codec; music loops are a whole number of them.
inline constexpr int kCodecFrame = 1024;

/// Length of one loop of the song, in seconds (0 for an effect): the bars at the tempo, made a
/// whole number of codec frames long by stretching the tempo by under a frame per loop.
double songLength(const Recipe& recipe);

/// Length of one bar of the song as played, in seconds.
double barLength(const Recipe& recipe);

/// Largest absolute sample.
float peakOf(const std::vector<float>& samples);

/// Root mean square level.
float rmsOf(const std::vector<float>& samples);

}  // namespace synth
