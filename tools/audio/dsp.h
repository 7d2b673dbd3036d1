// The synthesiser's building blocks: oscillators, envelopes, filters, distortion, delay and
// reverb. Every block works on mono float samples at a fixed sample rate and keeps its own state,
// so a voice is just a chain of these objects stepped once per sample.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace synth {

/// Sample rate of everything the synthesiser renders.
inline constexpr int kSampleRate = 44100;

/// The basic waveforms.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Parses "sine", "square", "saw", "triangle" or "noise"; false for anything else.
bool parseWave(std::string_view text, Wave& out);

/// Small, fast, reproducible random numbers (xorshift32), so that a recipe renders the same
/// samples on every machine.
class Random {
 public:
  explicit Random(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 0x9e3779b9u) {}
  uint32_t next();
  /// Uniform in [-1, 1).
  float bipolar();
  /// Uniform in [0, 1).
  float unit();

 private:
  uint32_t state_;
};

/// A band-limited oscillator. Saw and square use PolyBLEP corrections, which keeps high notes
/// from aliasing into the harsh inharmonic whine a naive saw makes.
class Oscillator {
 public:
  Oscillator(Wave wave, uint32_t seed = 1) : wave_(wave), noise_(seed) {}
  /// Pulse width of the square wave, 0.05-0.95 (0.5 is a plain square).
  void setPulseWidth(float width);
  /// Starting phase in cycles (0-1).
  void setPhase(double phase) { phase_ = phase; }
  /// One sample at `freq` Hz; `phaseOffset` (in cycles) is added for frequency modulation.
  float next(double freq, double phaseOffset = 0.0);

 private:
  Wave wave_;
  Random noise_;
  double phase_ = 0.0;
  float width_ = 0.5f;
};

/// Attack-decay-sustain-release envelope. The gate opens at sample 0 and closes after
/// `gateSeconds`; attack is linear, decay and release fall exponentially (each reaches within
/// 0.1% of its target at the end of its time), which sounds natural and never steps.
class Envelope {
 public:
  Envelope(float attack, float decay, float sustain, float release, float gateSeconds);
  /// Level for the next sample (0-1).
  float next();
  /// True once the release has run its course.
  bool finished() const { return done_; }
  /// Samples from the gate opening until the envelope is silent.
  int64_t lengthInSamples() const;

 private:
  float sustain_;
  int64_t attackLen_, decayLen_, releaseLen_, gate_;
  int64_t pos_ = 0;
  float releaseStart_ = 0.0f;
  // The exponential segments are stepped by one multiplication per sample.
  double decayExp_ = 1.0, decayMul_ = 1.0, releaseExp_ = 1.0, releaseMul_ = 1.0;
  bool done_ = false;
};

/// Filter responses.
enum class FilterMode { None, LowPass, HighPass, BandPass };

/// Parses "lp", "hp", "bp" (or "none").
bool parseFilterMode(std::string_view text, FilterMode& out);

/// A state-variable filter in the topology-preserving form: its cutoff can sweep every sample
/// without zipper noise or blowing up. 12 dB per octave; band pass has unit gain at the centre.
class Filter {
 public:
  explicit Filter(FilterMode mode = FilterMode::LowPass) : mode_(mode) {}
  /// Cutoff in Hz (clamped below Nyquist) and resonance Q (0.5 gentle, 10 ringing).
  float process(float in, float cutoff, float q);
  void reset() { s1_ = s2_ = 0.0f; }

 private:
  FilterMode mode_;
  float s1_ = 0.0f, s2_ = 0.0f;
  // Coefficients of the last cutoff and Q: most filters hold still, and tan() is not cheap.
  float lastCutoff_ = -1.0f, lastQ_ = -1.0f;
  float k_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
};

/// Soft clipping; `drive` 0 leaves the signal alone, 1-10 adds ever more harmonics while the
/// peak level stays roughly where it was.
float distort(float in, float drive);

/// A feedback echo with a darkening loop, as a tape delay would.
class Delay {
 public:
  Delay(float seconds, float feedback, float damping);
  /// Wet output for one input sample.
  float process(float in);

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float feedback_, damping_, lowState_ = 0.0f;
};

/// A small room/hall reverb: eight parallel damped comb filters into four series all-passes.
class Reverb {
 public:
  /// `room` 0-1 sets the decay length, `damping` 0-1 how fast the highs die.
  Reverb(float room, float damping);
  /// Wet output for one input sample.
  float process(float in);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> buf;
    size_t pos = 0;
  };
  Comb combs_[8];
  AllPass allPasses_[4];
  float feedback_, damping_;
};

/// Frequency of a note name such as "A4" (440 Hz), "C#5", "Eb3"; false when it is no note.
bool noteFrequency(std::string_view name, double& freq);

/// dB to linear gain.
float dbToGain(float db);

}  // namespace synth
