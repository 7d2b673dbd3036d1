// Turning a parsed recipe into samples: voices, the shared reverb and echo, the sequencer, and
// the level the finished sound is brought to.
#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "synth.h"

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

int64_t samplesOf(double seconds) {
  return static_cast<int64_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

// Position along a sweep from a to b after `t` of `length` seconds.
double along(double a, double b, double t, double length, bool linear) {
  if (length <= 0.0 || a == b) return b;
  const double x = std::min(t / length, 1.0);
  if (linear || a <= 0.0 || b <= 0.0) return a + (b - a) * x;
  return a * std::exp(std::log(b / a) * x);
}

// The buses every voice feeds: dry (the left channel in stereo), the right channel in stereo,
// reverb send, echo send.
struct Mix {
  std::vector<float> dry, dryRight, rev, echo;
  bool stereo = false;

  void ensure(size_t n) {
    if (dry.size() < n) {
      dry.resize(n, 0.0f);
      if (stereo) dryRight.resize(n, 0.0f);
      rev.resize(n, 0.0f);
      echo.resize(n, 0.0f);
    }
  }

  void add(const std::vector<float>& voice, int64_t start, const VoiceParams& p) {
    if (start < 0) start = 0;
    ensure(static_cast<size_t>(start) + voice.size());
    // Equal-power panning, at unity in the centre so a centred voice sounds as it does in mono.
    const double angle = (std::clamp(p.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float left = stereo ? static_cast<float>(std::cos(angle) * std::numbers::sqrt2) : 1.0f;
    const float right = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
    for (size_t i = 0; i < voice.size(); ++i) {
      const size_t at = static_cast<size_t>(start) + i;
      dry[at] += voice[i] * left;
      if (stereo) dryRight[at] += voice[i] * right;
      if (p.rev > 0.0f) rev[at] += voice[i] * p.rev;
      if (p.echo > 0.0f) echo[at] += voice[i] * p.echo;
    }
  }
};

// Runs the shared reverb and echo over the send buses and adds their output to the dry bus.
// For a loop the buses are fed twice and only the second pass is kept, so the effect tails of
// the end are already ringing at the start: the loop joins without a seam. In stereo the right
// channel hears the reverb 13 ms and the echo half a delay later than the left, round the loop,
// which spreads both across the field.
void applyBuses(const Recipe& r, Mix& mix, bool loop) {
  const size_t n = mix.dry.size();
  const int passes = loop ? 2 : 1;
  auto run = [&](auto& effect, const std::vector<float>& send, size_t spread) {
    std::vector<float> wet(n, 0.0f);
    for (int pass = 0; pass < passes; ++pass) {
      for (size_t i = 0; i < n; ++i) {
        const float out = effect.process(send[i]);
        if (pass == passes - 1) wet[i] = out;
      }
    }
    for (size_t i = 0; i < n; ++i) mix.dry[i] += wet[i];
    if (mix.stereo && n > 0) {
      for (size_t i = 0; i < n; ++i) mix.dryRight[(i + spread) % n] += wet[i];
    }
  };
  if (r.hasReverb) {
    Reverb reverb(r.room, r.roomDamp);
    run(reverb, mix.rev, static_cast<size_t>(samplesOf(0.013)));
  }
  if (r.hasDelay) {
    Delay delay(r.delayTime, r.delayFeedback, r.delayDamp);
    run(delay, mix.echo, static_cast<size_t>(samplesOf(r.delayTime * 0.5)));
  }
}

void scale(std::vector<float>& samples, float gain) {
  for (float& s : samples) s *= gain;
}

std::vector<float> renderEffect(const Recipe& r) {
  Random random(r.seed);
  Mix mix;
  for (const Tone& tone : r.tones) {
    for (int k = 0; k < tone.voice.repeat; ++k) {
      VoiceParams v = tone.voice;
      const double semis = k * v.step + (v.jitter > 0.0 ? v.jitter * random.bipolar() : 0.0);
      const double ratio = std::pow(2.0, semis / 12.0);
      v.freq.from *= ratio;
      v.freq.to *= ratio;
      v.gain += static_cast<float>(k) * v.fade;
      const double start = v.at + k * v.every + (v.scatter > 0.0 ? v.scatter * random.unit() : 0.0);
      mix.add(renderVoice(v, 0.0, v.dur, random), samplesOf(start), v);
    }
  }
  if (r.hasReverb || r.hasDelay) {
    double tail = r.hasReverb ? r.reverbTail : 0.0;
    if (r.hasDelay) tail = std::max(tail, r.delayTime * 4.0);
    mix.ensure(mix.dry.size() + static_cast<size_t>(samplesOf(tail)));
  }
  applyBuses(r, mix, false);
  std::vector<float> out = std::move(mix.dry);

  // No silence before the sound: the game plays it the moment the event happens.
  const float peak = peakOf(out);
  if (peak <= 0.0f) return out;
  size_t first = 0;
  while (first < out.size() && std::abs(out[first]) < peak * 0.003f) ++first;
  out.erase(out.begin(), out.begin() + static_cast<long>(first));

  if (r.length > 0.0) {
    const size_t wanted = static_cast<size_t>(samplesOf(r.length));
    if (out.size() > wanted) {
      // Cutting into a ringing tail: let it die away over the last quarter second.
      const size_t fadeLength = std::min<size_t>(wanted / 4, kSampleRate / 4);
      for (size_t i = 0; i < fadeLength; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(fadeLength);
        out[wanted - fadeLength + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * x));
      }
    }
    out.resize(wanted, 0.0f);
  } else {
    size_t last = out.size();
    while (last > 0 && std::abs(out[last - 1]) < peak * 0.0003f) --last;
    out.resize(last);
  }
  // A short fade so a cut tail ends at zero instead of with a click.
  const size_t fade = std::min<size_t>(out.size(), kSampleRate / 100);
  for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
  scale(out, dbToGain(r.peakDb) / peakOf(out));
  return out;
}

struct NoteEvent {
  double time;
  double freq;
  double gate;
  bool accent;
  const VoiceParams* voice;
  uint32_t seed;
};

// Every note draws its random choices from its own place in the song, so a section sounds the
// same each time it comes round and a loop rendered twice repeats itself exactly.
uint32_t noteSeed(uint32_t songSeed, const std::string& section, size_t part, int64_t step, size_t voice) {
  uint32_t h = 2166136261u ^ songSeed;
  auto mix = [&h](uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint32_t>(v & 0xff);
      h *= 16777619u;
      v >>= 8;
    }
  };
  for (char c : section) mix(static_cast<unsigned char>(c));
  mix(part);
  mix(static_cast<uint64_t>(step));
  mix(voice);
  return h;
}

std::vector<NoteEvent> sequence(const Recipe& r) {
  std::vector<NoteEvent> events;
  const double bar = barLength(r);
  const double gridStep = bar / r.steps;
  double sectionStart = 0.0;
  for (const std::string& name : r.song) {
    const Section& section = r.sections.at(name);
    for (size_t partIndex = 0; partIndex < section.parts.size(); ++partIndex) {
      const SectionPart& part = section.parts[partIndex];
      const Pattern& p = r.patterns.at(part.pattern);
      for (const std::string& layer : splitLayers(p.instrument)) {
        const VoiceParams& voice = r.instruments.at(layer);
        const int64_t total = static_cast<int64_t>(section.bars) * p.res;
        const int64_t size = static_cast<int64_t>(p.steps.size());
        const double ratio = std::pow(2.0, part.transpose / 12.0);
        for (int64_t i = 0; i < total; ++i) {
          const Step& step = p.steps[static_cast<size_t>(i % size)];
          if (step.kind != Step::Kind::Hit) continue;
          int64_t held = 1;
          while (i + held < total && p.steps[static_cast<size_t>((i + held) % size)].kind == Step::Kind::Hold)
            ++held;
          const double pos = static_cast<double>(i) / p.res * bar;
          // Swing pushes every second step of the song's grid late.
          const double grid = pos / gridStep;
          const double nearest = std::round(grid);
          double t = sectionStart + pos;
          if (std::abs(grid - nearest) < 1e-6 && static_cast<int64_t>(nearest) % 2 == 1)
            t += (r.swing - 0.5) * 2.0 * gridStep;
          Random random(noteSeed(r.seed, name, partIndex, i, 0));
          if (voice.human > 0.0) t += voice.human * random.bipolar();
          const double length = static_cast<double>(held) / p.res * bar;
          const double gate = voice.durGiven ? voice.dur : length * voice.gateShare;
          if (step.freqs.empty()) {
            events.push_back({t, 0.0, gate, step.accent, &voice, random.next()});
          } else {
            for (double f : step.freqs)
              events.push_back({t, f * ratio, gate, step.accent, &voice, random.next()});
          }
        }
      }
    }
    sectionStart += section.bars * bar;
  }
  return events;
}

// Running minimum over a window of 2 * half + 1 samples of a looping signal.
std::vector<float> loopMinimum(const std::vector<float>& v, size_t half) {
  const size_t n = v.size();
  std::vector<float> out(n);
  std::deque<std::pair<int64_t, float>> window;  // increasing values, their positions
  const int64_t h = static_cast<int64_t>(half);
  const int64_t len = static_cast<int64_t>(n);
  auto at = [&](int64_t i) { return v[static_cast<size_t>(((i % len) + len) % len)]; };
  for (int64_t i = -h; i < len + h; ++i) {
    const float x = at(i);
    while (!window.empty() && window.back().second >= x) window.pop_back();
    window.emplace_back(i, x);
    const int64_t centre = i - h;
    while (window.front().first < centre - h) window.pop_front();
    if (centre >= 0 && centre < len) out[static_cast<size_t>(centre)] = window.front().second;
  }
  return out;
}

// A look-ahead peak limiter for a loop: wherever a peak would pass the ceiling the level dips
// smoothly around it (over a few milliseconds) instead of the whole track being turned down
// for the sake of one pluck. Works round the loop's end so the seam stays untouched.
// In stereo both channels take the same gain, from the louder of the two.
void limitLoop(std::vector<float>& out, std::vector<float>* right, float ceiling) {
  auto loudest = [&](size_t i) { return std::max(std::abs(out[i]), right ? std::abs((*right)[i]) : 0.0f); };
  float top = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) top = std::max(top, loudest(i));
  if (out.empty() || top <= ceiling) return;
  std::vector<float> need(out.size());
  for (size_t i = 0; i < out.size(); ++i) need[i] = loudest(i) > ceiling ? ceiling / loudest(i) : 1.0f;
  const size_t half = kSampleRate / 200;  // 5 ms
  const std::vector<float> held = loopMinimum(need, half);
  // Each average below takes values whose windows all cover the sample, so the smoothed gain
  // never exceeds what the sample needs.
  const size_t avg = half / 2;
  const int64_t len = static_cast<int64_t>(out.size());
  double sum = 0.0;
  for (int64_t j = -static_cast<int64_t>(avg); j <= static_cast<int64_t>(avg); ++j)
    sum += held[static_cast<size_t>(((j % len) + len) % len)];
  const double count = 2.0 * avg + 1.0;
  for (int64_t i = 0; i < len; ++i) {
    out[static_cast<size_t>(i)] *= static_cast<float>(sum / count);
    if (right) (*right)[static_cast<size_t>(i)] *= static_cast<float>(sum / count);
    const int64_t leaving = i - static_cast<int64_t>(avg);
    const int64_t entering = i + static_cast<int64_t>(avg) + 1;
    sum += held[static_cast<size_t>(((entering % len) + len) % len)] -
           held[static_cast<size_t>(((leaving % len) + len) % len)];
  }
}

// Music in two channels, interleaved left, right.
std::vector<float> renderMusic(const Recipe& r) {
  const auto events = sequence(r);
  const size_t loop = static_cast<size_t>(samplesOf(songLength(r)));
  Mix mix;
  mix.stereo = true;
  mix.ensure(loop);
  for (const NoteEvent& e : events) {
    VoiceParams v = *e.voice;
    if (e.accent) v.gain += 4.0f;
    const double t = std::max(0.0, e.time);
    Random random(e.seed);
    mix.add(renderVoice(v, e.freq, e.gate, random), samplesOf(t), v);
  }
  // Whatever rings past the end belongs to the start of the next time round.
  for (std::vector<float>* bus : {&mix.dry, &mix.dryRight, &mix.rev, &mix.echo}) {
    for (size_t i = loop; i < bus->size(); ++i) (*bus)[i % loop] += (*bus)[i];
    bus->resize(loop);
  }
  applyBuses(r, mix, true);
  std::vector<float> left = std::move(mix.dry);
  std::vector<float> right = std::move(mix.dryRight);
  auto mono = [&] {
    std::vector<float> m(left.size());
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (left[i] + right[i]);
    return m;
  };
  auto both = [&](float gain) {
    scale(left, gain);
    scale(right, gain);
  };
  if (rmsOf(mono()) > 0.0f) {
    const float ceiling = dbToGain(r.peakDb);
    if (r.loudnessDb) {
      // Limiting takes a little level away; a few rounds bring the RMS back to the aim.
      const float target = dbToGain(*r.loudnessDb);
      for (int round = 0; round < 4; ++round) {
        const float now = rmsOf(mono());
        if (round > 0 && now >= target * 0.97f) break;
        both(target / now);
        limitLoop(left, &right, ceiling * 0.94f);  // headroom for the codec's ringing
      }
    }
    const float peak = std::max(peakOf(left), peakOf(right));
    if (!r.loudnessDb || peak > ceiling) both(ceiling / peak);
  }
  std::vector<float> out(2 * left.size());
  for (size_t i = 0; i < left.size(); ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  return out;
}

}  // namespace

std::vector<float> renderVoice(const VoiceParams& v, double freq, double gate, Random& random) {
  Envelope env(v.attack, v.decay, v.sustain, v.release, static_cast<float>(gate));
  const int64_t n = env.lengthInSamples();
  std::vector<float> out(static_cast<size_t>(std::max<int64_t>(n, 0)));
  double f0 = v.freq.from, f1 = v.freq.to;
  if (freq > 0.0) f0 = f1 = freq;
  if (v.from != 0.0) f0 = f1 * std::pow(2.0, v.from / 12.0);
  const double sweepTime = v.sweep > 0.0 ? v.sweep : gate;
  const double filterTime = v.fsweep > 0.0 ? v.fsweep : gate;
  Oscillator main(v.wave, random.next());
  Oscillator up(v.wave, random.next()), down(v.wave, random.next());
  up.setPhase(random.unit());
  down.setPhase(random.unit());
  main.setPulseWidth(v.width);
  up.setPulseWidth(v.width);
  down.setPulseWidth(v.width);
  Oscillator modulator(Wave::Sine);
  Oscillator subOsc(Wave::Sine);
  Filter filter(v.filter);
  const double detuneUp = std::pow(2.0, v.detune / 1200.0);
  const float subGain = v.sub ? dbToGain(*v.sub) : 0.0f;
  const float gain = dbToGain(v.gain);
  for (int64_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double f = along(f0, f1, t, sweepTime, v.linearSweep);
    if (v.vib > 0.0f && v.vibDepth > 0.0f)
      f *= std::pow(2.0, v.vibDepth / 12.0 * std::sin(kTwoPi * v.vib * t));
    double offset = 0.0;
    if (v.fmRatio > 0.0) {
      const double index = along(v.fmIndex.from, v.fmIndex.to, t, gate, true);
      offset = index * modulator.next(f * v.fmRatio) / kTwoPi;
    }
    float s = main.next(f, offset);
    if (v.detune > 0.0f) {
      s += up.next(f * detuneUp, offset) + down.next(f / detuneUp, offset);
      s *= 0.5f;
    }
    if (v.sub) s += subGain * subOsc.next(f * 0.5);
    if (v.filter != FilterMode::None)
      s = filter.process(s, static_cast<float>(along(v.cut.from, v.cut.to, t, filterTime, false)), v.q);
    s = distort(s, v.drive);
    float amp = env.next() * gain;
    if (v.trem > 0.0f && v.tremDepth > 0.0f)
      amp *= 1.0f - v.tremDepth * (0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * v.trem * t)));
    out[static_cast<size_t>(i)] = s * amp;
  }
  return out;
}

int channelsOf(const Recipe& recipe) { return recipe.isMusic() ? 2 : 1; }

std::vector<float> renderChannels(const Recipe& recipe) {
  return recipe.isMusic() ? renderMusic(recipe) : renderEffect(recipe);
}

std::vector<float> render(const Recipe& recipe) {
  if (!recipe.isMusic()) return renderEffect(recipe);
  const std::vector<float> stereo = renderMusic(recipe);
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return out;
}

std::vector<std::string> splitLayers(const std::string& instrument) {
  std::vector<std::string> layers;
  size_t start = 0;
  while (true) {
    const size_t plus = instrument.find('+', start);
    layers.push_back(instrument.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    if (plus == std::string::npos) return layers;
    start = plus + 1;
  }
}

namespace {

double songBars(const Recipe& r) {
  double bars = 0.0;
  for (const std::string& name : r.song) {
    auto it = r.sections.find(name);
    if (it != r.sections.end()) bars += it->second.bars;
  }
  return bars;
}

}  // namespace

double songLength(const Recipe& r) {
  const double nominal = songBars(r) * 4.0 * 60.0 / r.tempo;
  // AAC codes 1024 samples a frame, and decoders hand back whole frames: a loop that is not a
  // whole number of frames comes back with a few samples of padding, a tiny gap at every turn.
  // So the tempo is nudged (by far less than anyone hears) to make the loop fit exactly.
  const double frames = std::ceil(nominal * kSampleRate / kCodecFrame - 1e-9);
  return frames * kCodecFrame / kSampleRate;
}

double barLength(const Recipe& r) {
  const double bars = songBars(r);
  return bars > 0.0 ? songLength(r) / bars : 4.0 * 60.0 / r.tempo;
}

float peakOf(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

float rmsOf(const std::vector<float>& samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace synth
