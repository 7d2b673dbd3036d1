/*
 * Makes and shapes sound one sample per call: an Oscillator supplies a wave, an Envelope gives a
 * level to scale it by, and Filter, distort, Delay and Reverb turn one sample into another. The
 * objects keep phase, position, filter state or delay lines between calls, so calls must come in
 * sample order, with a separate object for each signal. Times in seconds become sample counts in
 * the constructors, through toSamples. The text readers return false and leave their output
 * untouched when the text does not match.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

bool parseWave(std::string_view text, Wave& out) {
  static constexpr std::pair<std::string_view, Wave> kNames[] = {{"sine", Wave::Sine},
                                                                 {"square", Wave::Square},
                                                                 {"saw", Wave::Saw},
                                                                 {"triangle", Wave::Triangle},
                                                                 {"noise", Wave::Noise}};
  for (const auto& [name, wave] : kNames) {
    if (name == text) {
      out = wave;
      return true;
    }
  }
  return false;
}

// Xorshift maps zero to zero and non-zero states to non-zero ones, so the constructor's refusal of
// a zero seed is what keeps the sequence from sticking.
uint32_t Random::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216, so
// 1.0 is not reached through rounding.
float Random::unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }

float Random::bipolar() { return unit() * 2.0f - 1.0f; }

namespace {

// Residual of a band-limited step, applied around each discontinuity of saw and square.
double polyBlep(double t, double dt) {
  // Both `t` and `dt` are in cycles. Only the last and first `dt` of a cycle are corrected. At t =
  // 0 the result is -1, so the saw gives -1 + 1 = 0, the middle of its jump, instead of its lowest
  // value.
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

void Oscillator::setPulseWidth(float width) { width_ = std::clamp(width, 0.05f, 0.95f); }

float Oscillator::next(double freq, double phaseOffset) {
  // The correction width depends on the size of the step, not its direction, so negative
  // frequencies work too. The cap at half a cycle keeps the two corrected zones of polyBlep from
  // overlapping.
  const double dt = std::min(std::abs(freq) / kSampleRate, 0.5);
  const double t = phaseOffset == 0.0 ? phase_ : wrap(phase_ + phaseOffset);
  double value = 0.0;
  switch (wave_) {
    case Wave::Sine:
      value = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Wave::Saw:
      value = 2.0 * t - 1.0 - polyBlep(t, dt);
      break;
    case Wave::Square:
      value = t < width_ ? 1.0 : -1.0;
      value += polyBlep(t, dt);
      // The falling edge sits at t = width_; the shift moves it to 0, where polyBlep expects a
      // jump. With width 0.25, t = 0.25 becomes wrap(1.0) = 0.
      value -= polyBlep(wrap(t + 1.0 - width_), dt);
      break;
    case Wave::Triangle:
      value = 4.0 * std::abs(t - 0.5) - 1.0;
      break;
    case Wave::Noise:
      value = noise_.bipolar();
      break;
  }
  // `phaseOffset` is left out of the stored phase, so modulation does not build up from sample to
  // sample.
  phase_ += freq / kSampleRate;
  if (phase_ >= 1.0 || phase_ < 0.0) phase_ = wrap(phase_);
  return static_cast<float>(value);
}

namespace {

// ln(1000): an exponential segment of this many time constants ends 60 dB below its start.
constexpr float kSixtyDb = 6.9077553f;

int64_t toSamples(float seconds) {
  return static_cast<int64_t>(std::llround(std::max(0.0f, seconds) * kSampleRate));
}

// The floor an exponential segment reaches at its end; subtracting it makes the segment end
// at exactly zero, so a tail never steps.
const double kFloor = std::exp(-static_cast<double>(kSixtyDb));

double segmentLevel(double e) { return std::max(0.0, (e - kFloor) / (1.0 - kFloor)); }

// Factor that takes 1.0 down to 0.001 in `length` multiplications; for 1000 samples it is about
// 0.9931. A zero length gives 0 and avoids the division.
double stepOf(int64_t length) { return length > 0 ? std::exp(-kSixtyDb / static_cast<double>(length)) : 0.0; }

}  // namespace

Envelope::Envelope(float attack, float decay, float sustain, float release, float gateSeconds)
    : sustain_(std::clamp(sustain, 0.0f, 1.0f)),
      attackLen_(toSamples(attack)),
      decayLen_(toSamples(decay)),
      releaseLen_(toSamples(release)),
      gate_(toSamples(gateSeconds)),
      decayMul_(stepOf(decayLen_)),
      releaseMul_(stepOf(releaseLen_)) {}

int64_t Envelope::lengthInSamples() const { return gate_ + releaseLen_; }

// Attack, decay and sustain run while the gate is open, then the release. `done_` is set by the
// first call after the release, that is after lengthInSamples() calls, and that call already
// returns 0.
float Envelope::next() {
  if (done_) return 0.0f;
  float level;
  if (pos_ < gate_) {
    if (pos_ < attackLen_) {
      // The +1 on both sides avoids a wasted silent sample and a doubled peak: an attack of 3
      // samples gives 0.25, 0.5, 0.75, and the decay then starts at 1.0.
      level = static_cast<float>(pos_ + 1) / static_cast<float>(attackLen_ + 1);
    } else {
      const bool decaying = decayLen_ > 0 && pos_ - attackLen_ < decayLen_;
      level = sustain_ + (1.0f - sustain_) * (decaying ? static_cast<float>(segmentLevel(decayExp_)) : 0.0f);
      decayExp_ *= decayMul_;
    }
    // Remembered on each gated sample, so a gate that closes in mid-attack or mid-decay releases
    // from the level actually reached, without a jump.
    releaseStart_ = level;
  } else if (pos_ - gate_ < releaseLen_) {
    level = releaseStart_ * static_cast<float>(segmentLevel(releaseExp_));
    releaseExp_ *= releaseMul_;
  } else {
    level = 0.0f;
    done_ = true;
  }
  ++pos_;
  return level;
}

bool parseFilterMode(std::string_view text, FilterMode& out) {
  if (text == "lp")
    out = FilterMode::LowPass;
  else if (text == "hp")
    out = FilterMode::HighPass;
  else if (text == "bp")
    out = FilterMode::BandPass;
  else if (text == "none")
    out = FilterMode::None;
  else
    return false;
  return true;
}

float Filter::process(float in, float cutoff, float q) {
  if (mode_ == FilterMode::None) return in;
  if (cutoff != lastCutoff_ || q != lastQ_) {
    lastCutoff_ = cutoff;
    lastQ_ = q;
    // The upper limit, 19845 Hz at this sample rate, keeps the tangent below its pole at half the
    // sample rate.
    const float fc = std::clamp(cutoff, 10.0f, 0.45f * kSampleRate);
    k_ = 1.0f / std::max(q, 0.1f);
    const float g = std::tan(std::numbers::pi_v<float> * fc / kSampleRate);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  const float k = k_, a1 = a1_, a2 = a2_, a3 = a3_;
  // s1_ and s2_ are the integrator states; v1 is the band-pass output before scaling and v2 the
  // low-pass output. High pass is what remains of the input after both are taken away, so one pass
  // serves the three responses.
  const float v3 = in - s2_;
  const float v1 = a1 * s1_ + a2 * v3;
  const float v2 = s2_ + a2 * s1_ + a3 * v3;
  s1_ = 2.0f * v1 - s1_;
  s2_ = 2.0f * v2 - s2_;
  switch (mode_) {
    case FilterMode::LowPass:
      return v2;
    case FilterMode::HighPass:
      return in - k * v1 - v2;
    case FilterMode::BandPass:
      return k * v1;
    case FilterMode::None:
      break;
  }
  return in;
}

float distort(float in, float drive) {
  if (drive <= 0.0f) return in;
  const float d = 1.0f + drive;
  // Dividing by tanh(d) maps an input of 1 back to 1. With drive 1, an input of 0.5 becomes
  // tanh(1)/tanh(2), about 0.79.
  return std::tanh(in * d) / std::tanh(d);
}

Delay::Delay(float seconds, float feedback, float damping)
    : line_(static_cast<size_t>(std::max<int64_t>(1, toSamples(seconds))), 0.0f),
      feedback_(std::clamp(feedback, 0.0f, 0.95f)),
      damping_(std::clamp(damping, 0.0f, 0.99f)) {}

float Delay::process(float in) {
  // Read before write: the slot holds what was stored one full line length ago. The returned echo
  // is the undamped value; damping acts on what goes back into the loop, so each further repeat is
  // darker.
  const float out = line_[pos_];
  lowState_ += (1.0f - damping_) * (out - lowState_);
  line_[pos_] = in + lowState_ * feedback_;
  if (++pos_ == line_.size()) pos_ = 0;
  return out;
}

Reverb::Reverb(float room, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f)),
      damping_(0.4f * std::clamp(damping, 0.0f, 1.0f)) {
  // Mutually prime lengths (in samples at 44.1 kHz) so the echoes never line up into a pitch.
  static constexpr int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr int kAllPasses[4] = {556, 441, 341, 225};
  for (int i = 0; i < 8; ++i) combs_[i].buf.assign(kCombs[i], 0.0f);
  for (int i = 0; i < 4; ++i) allPasses_[i].buf.assign(kAllPasses[i], 0.0f);
}

float Reverb::process(float in) {
  // Eight combs with feedback up to 0.98 are summed, so the input is scaled down first. The output
  // stays silent for the first 1116 samples, the length of the shortest comb.
  const float input = in * 0.015f;
  float out = 0.0f;
  for (Comb& c : combs_) {
    const float y = c.buf[c.pos];
    c.store = y * (1.0f - damping_) + c.store * damping_;
    c.buf[c.pos] = input + c.store * feedback_;
    if (++c.pos == c.buf.size()) c.pos = 0;
    out += y;
  }
  for (AllPass& a : allPasses_) {
    const float b = a.buf[a.pos];
    a.buf[a.pos] = out + b * 0.5f;
    if (++a.pos == a.buf.size()) a.pos = 0;
    out = b - out;
  }
  return out * 3.0f;
}

bool noteFrequency(std::string_view name, double& freq) {
  if (name.size() < 2) return false;
  static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return false;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semi;
    ++i;
  } else if (name[i] == 'b') {
    --semi;
    ++i;
  }
  if (i >= name.size()) return false;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
  // Octaves are a single digit, counted so that C-1 is MIDI note 0. "C#5" gives 12 * 6 + 1 = 73,
  // about 554.4 Hz; "Cb4" has semitone -1 and gives 59, the same as B3.
  const int octave = (negative ? -1 : 1) * (name[i] - '0');
  const int midi = 12 * (octave + 1) + semi;
  freq = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace synth
