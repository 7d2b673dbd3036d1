/*
 * Runs the synthesiser's building blocks sample by sample and measures the output: zero crossings
 * for pitch, peaks and RMS for level, impulses for delay and reverb. The helpers turn an
 * oscillator into a buffer and a filter into a gain in decibels. Times are given in seconds and
 * become sample counts through kSampleRate, and the expected indices of the delay test rest on a
 * rate of 44100.
 */
#include "dsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "synth.h"

using namespace synth;

namespace {

// Counts one per period. The strict test on the left and the inclusive one on the right count a
// sample that is exactly zero once, not twice.
int risingZeroCrossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
  return n;
}

std::vector<float> tone(Wave wave, double freq, int samples) {
  Oscillator osc(wave);
  std::vector<float> out(samples);
  for (float& s : out) s = osc.next(freq);
  return out;
}

// Sends one second of sine through the filter but takes the peak from the second half only, after
// the start-up swing has died down. The input peaks at 1, so the output peak is the gain itself.
float gainThrough(FilterMode mode, float cutoff, double freq) {
  Filter filter(mode);
  Oscillator osc(Wave::Sine);
  float peak = 0.0f;
  for (int i = 0; i < kSampleRate; ++i) {
    const float y = filter.process(osc.next(freq), cutoff, 0.707f);
    if (i > kSampleRate / 2) peak = std::max(peak, std::abs(y));
  }
  return 20.0f * std::log10(peak);
}

}  // namespace

TEST(Oscillator, EveryPitchedWaveRunsAtItsFrequency) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    for (double freq : {55.0, 440.0, 1234.0, 5000.0}) {
      // One second of sound, so the number of crossings is the frequency in hertz. The tolerance
      // covers an incomplete period at either end.
      const auto s = tone(wave, freq, kSampleRate);
      EXPECT_NEAR(risingZeroCrossings(s), freq, 1.5) << "wave " << static_cast<int>(wave) << " at " << freq;
    }
  }
}

TEST(Oscillator, StaysWithinFullScaleAndNoiseIsNotPitched) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle, Wave::Noise}) {
    const auto s = tone(wave, 3000.0, kSampleRate / 4);
    EXPECT_LE(peakOf(s), 1.3f);
    // An ideal saw or triangle has an RMS of about 0.577, so this catches only waves that are far
    // too quiet.
    EXPECT_GT(rmsOf(s), 0.3f);
  }
  // White noise crosses zero about every second sample, whatever pitch it is given.
  const auto noise = tone(Wave::Noise, 100.0, kSampleRate);
  // With independent random signs one step in four rises through zero, well above the one in six
  // asked for here.
  EXPECT_GT(risingZeroCrossings(noise), kSampleRate / 6);
}

TEST(Envelope, RisesHoldsAndFallsToExactlyZero) {
  // The gate runs from the start of the note and includes attack and decay, so the whole envelope
  // lasts 0.2 + 0.1 = 0.3 s.
  const float attack = 0.01f, decay = 0.05f, sustain = 0.5f, release = 0.1f, gate = 0.2f;
  Envelope env(attack, decay, sustain, release, gate);
  std::vector<float> v;
  while (!env.finished()) v.push_back(env.next());
  const auto at = [](double seconds) { return static_cast<size_t>(seconds * kSampleRate); };
  // Stops the test on a wrong length, before the indices below are used.
  ASSERT_NEAR(static_cast<double>(v.size()), (gate + release) * kSampleRate, 2.0);
  // Attack: rising to the top.
  for (size_t i = 1; i < at(attack); ++i) ASSERT_GE(v[i], v[i - 1]);
  EXPECT_NEAR(v[at(attack) - 1], 1.0f, 0.01f);
  // Decay settles on the sustain level and holds it until the gate closes.
  EXPECT_NEAR(v[at(attack + decay) + 10], sustain, 0.01f);
  EXPECT_NEAR(v[at(gate) - 1], sustain, 0.001f);
  // Release: falling, never below zero, and silent at the end without a step.
  for (size_t i = at(gate) + 1; i < v.size(); ++i) {
    ASSERT_LE(v[i], v[i - 1] + 1e-7f);
    ASSERT_GE(v[i], 0.0f);
  }
  EXPECT_LT(v.back(), 1e-4f);
  // A drop of 30 dB is a factor of about 0.03, which makes 0.015 from the sustain level of 0.5.
  EXPECT_NEAR(v[at(gate + release / 2)], sustain * 0.03f, 0.003f);  // -30 dB halfway down
}

TEST(Envelope, GateShorterThanAttackReleasesFromWhereItGot) {
  // The gate closes after 0.02 s of a 0.1 s attack, a fifth of the way up, and the release has to
  // start from there without jumping to the top.
  Envelope env(0.1f, 0.1f, 1.0f, 0.05f, 0.02f);
  float top = 0.0f;
  while (!env.finished()) top = std::max(top, env.next());
  EXPECT_NEAR(top, 0.2f, 0.02f);
}

TEST(Filter, AttenuatesOutsideItsBand) {
  // Ten times the cutoff is about 3.3 octaves, so a 12 dB slope loses some 40 dB. The band-pass
  // falls half as steeply on each side, about 20 dB, which explains its milder limits.
  struct Case {
    FilterMode mode;
    double freq;
    float minDb, maxDb;
  };
  // Cutoff 1 kHz, 12 dB per octave.
  const Case cases[] = {
      {FilterMode::LowPass, 100.0, -0.5f, 0.5f},      {FilterMode::LowPass, 1000.0, -4.0f, -2.0f},
      {FilterMode::LowPass, 10000.0, -60.0f, -35.0f}, {FilterMode::HighPass, 10000.0, -0.5f, 0.5f},
      {FilterMode::HighPass, 100.0, -60.0f, -35.0f},  {FilterMode::BandPass, 1000.0, -0.5f, 0.5f},
      {FilterMode::BandPass, 100.0, -30.0f, -15.0f},  {FilterMode::BandPass, 10000.0, -30.0f, -15.0f},
  };
  for (const Case& c : cases) {
    const float db = gainThrough(c.mode, 1000.0f, c.freq);
    EXPECT_GE(db, c.minDb) << static_cast<int>(c.mode) << " at " << c.freq;
    EXPECT_LE(db, c.maxDb) << static_cast<int>(c.mode) << " at " << c.freq;
  }
}

TEST(Effects, DistortionDelayAndReverbDoWhatTheySay) {
  // Soft clipping keeps the peak and flattens the top.
  EXPECT_NEAR(distort(1.0f, 4.0f), 1.0f, 1e-5f);
  EXPECT_GT(distort(0.3f, 4.0f), 0.6f);
  EXPECT_EQ(distort(0.3f, 0.0f), 0.3f);
  // An impulse comes back after the delay time, quieter each time.
  Delay delay(0.01f, 0.5f, 0.0f);
  std::vector<float> out;
  for (int i = 0; i < 2000; ++i) out.push_back(delay.process(i == 0 ? 1.0f : 0.0f));
  // 0.01 s is 441 samples. The first echo arrives at full level, the second at 882 is halved by
  // the feedback of 0.5, and the sample just before the first must still be silent.
  EXPECT_NEAR(out[441], 1.0f, 1e-6f);
  EXPECT_NEAR(out[882], 0.5f, 1e-6f);
  EXPECT_EQ(out[440], 0.0f);
  // Reverb: an impulse rings on and dies away.
  Reverb reverb(0.5f, 0.5f);
  double early = 0.0, late = 0.0;
  // Compares the energy of the first quarter second with that of the fourth second; a ratio of
  // 1e-4 is a decay of 40 dB.
  for (int i = 0; i < 4 * kSampleRate; ++i) {
    const float y = reverb.process(i == 0 ? 1.0f : 0.0f);
    if (i < kSampleRate / 4)
      early += y * y;
    else if (i > 3 * kSampleRate)
      late += y * y;
  }
  EXPECT_GT(early, 1e-4);
  EXPECT_LT(late, early * 1e-4);
}

TEST(Notes, NamesGiveEqualTemperedPitches) {
  double f = 0.0;
  ASSERT_TRUE(noteFrequency("A4", f));
  EXPECT_DOUBLE_EQ(f, 440.0);
  ASSERT_TRUE(noteFrequency("C4", f));
  // Nine semitones below A4: 440 * 2^(-9/12).
  EXPECT_NEAR(f, 261.626, 0.001);
  ASSERT_TRUE(noteFrequency("C#5", f));
  EXPECT_NEAR(f, 554.365, 0.001);
  ASSERT_TRUE(noteFrequency("Eb3", f));
  EXPECT_NEAR(f, 155.563, 0.001);
  // A name needs a capital from A to G and an octave of one digit, with or without an accidental
  // between them.
  for (const char* bad : {"", "H4", "A", "A#", "a4", "A44", "C#"}) EXPECT_FALSE(noteFrequency(bad, f)) << bad;
}
