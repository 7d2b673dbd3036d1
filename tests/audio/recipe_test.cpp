/*
 * Checks the path from recipe text to sound: most tests parse a short recipe held in a string,
 * then look at the parsed Recipe, the collected diagnostics or the rendered samples. Parsing comes
 * first because render and renderChannels take the Recipe it fills in. A recipe with tones is a
 * mono effect, while one with a song is stereo music. Expected line numbers count from the first
 * character of the string, so adding or removing a line in a recipe shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "synth.h"

using namespace synth;

namespace {

// Fixes the source name that the diagnostics are expected to carry and passes no include reader.
// Tests that need files from an include call parseRecipe directly with fromMap.
bool parse(const std::string& text, Recipe& r, std::vector<Diagnostic>& errors) {
  return parseRecipe(text, "test.recipe", r, errors);
}

// Include files served from memory.
bool fromMap(const std::string&, const std::string& path, std::string& text, std::string& name,
             void* context) {
  // The context arrives as an untyped pointer, so the caller must pass a map of exactly this type.
  // A path missing from it returns false and leaves text and name alone. On a hit the key becomes
  // the name that diagnostics from the include show.
  auto* files = static_cast<std::map<std::string, std::string>*>(context);
  auto it = files->find(path);
  if (it == files->end()) return false;
  text = it->second;
  name = path;
  return true;
}

// Has no song line on purpose: the loop test appends its own order of sections. At tempo 120 a bar
// of four beats lasts 2 s, so each two-bar section lasts 4 s, and the pad's 1.5 s release and the
// echoes can ring past the end.
const char* kLoop = R"(
tempo 120
reverb room=0.7 damp=0.4
delay time=0.375 feedback=0.4 damp=0.3
instrument pad wave=saw detune=12 a=0.3 d=0.2 s=0.8 r=1.5 filter=lp cut=1800 rev=0.5 echo=0.3 gain=-6
instrument pluck wave=square a=0.001 d=0.2 s=0 r=0.3 echo=0.6
pattern chords pad res=4
| C4+E4+G4 - - - | A3+C4+E4 - - - |
pattern notes pluck res=8
| C5 E5 G5 C6 . G5 E5 - | A5 . E5 . C5 - - D5 |
section a bars=2 chords notes
section b bars=2 chords@5 notes@5
)";

}  // namespace

TEST(RecipeParser, ReadsAnEffectWithInstrumentsSweepsAndRepeats) {
  Recipe r;
  std::vector<Diagnostic> errors;
  ASSERT_TRUE(parse(R"(
# comment
instrument cluck wave=saw freq=400>250 sweep=0.05 filter=bp cut=1200 q=3 a=0.002 d=0.04 s=0 r=0.03
tone cluck at=0.1 gain=-3      # trailing comment
tone wave=noise repeat=4 every=0.05 step=2 fade=-3 dur=0.01
peak -2
length 0.8
)",
                    r, errors))
      << (errors.empty() ? "" : errors[0].text());
  // The instrument line only defines a voice, and repeat=4 stays a count within one tone, so three
  // statements give two tones.
  ASSERT_EQ(r.tones.size(), 2u);
  const VoiceParams& v = r.tones[0].voice;
  EXPECT_EQ(v.wave, Wave::Saw);
  EXPECT_DOUBLE_EQ(v.freq.from, 400.0);
  EXPECT_DOUBLE_EQ(v.freq.to, 250.0);
  EXPECT_EQ(v.filter, FilterMode::BandPass);
  EXPECT_DOUBLE_EQ(v.at, 0.1);
  EXPECT_FLOAT_EQ(v.gain, -3.0f);
  EXPECT_EQ(r.tones[1].voice.repeat, 4);
  EXPECT_EQ(r.tones[1].line, 5);
  EXPECT_FLOAT_EQ(r.peakDb, -2.0f);
  EXPECT_FALSE(r.isMusic());
  const auto samples = render(r);
  EXPECT_EQ(samples.size(), static_cast<size_t>(0.8 * kSampleRate));
  // The peak is given in decibels and compared as a linear level: -2 dB is 10^(-0.1), about 0.794.
  EXPECT_NEAR(peakOf(samples), std::pow(10.0f, -2.0f / 20.0f), 1e-4f);
  // The first sample is already sound: no leading silence.
  EXPECT_GT(std::abs(samples[0]) + std::abs(samples[1]) + std::abs(samples[2]), 0.0f);
}

TEST(RecipeParser, ReportsEveryErrorWithItsLine) {
  struct Case {
    const char* text;
    int line;
    const char* words;
  };
  const Case cases[] = {
      {"tone wave=sine\nbogus 3\n", 2, "unknown statement 'bogus'"},
      {"tone wave=sin\n", 1, "unknown wave 'sin'"},
      {"\n\ntone freq=H9\n", 3, "bad pitch 'H9'"},
      {"tone gain=loud\n", 1, "'gain' needs a number"},
      {"tone gain=-3 zap=1\n", 1, "unknown parameter 'zap'"},
      {"tone at=0 gain\n", 1, "expected key=value"},
      {"tone nosuch at=0\n", 1, "unknown instrument 'nosuch'"},
      {"tone a=0.1\npeak 3\n", 2, "'peak' needs a number from -60 to 0"},
      {"tone\nlength\n", 2, "'length' takes one number"},
      {"tone repeat=100000\n", 1, "'repeat' needs a number"},
      {"tone\ninclude nofile\n", 2, "include needs one quoted file name"},
      {"tone\ninclude \"missing.inc\"\n", 2, "cannot read include 'missing.inc'"},
      {"instrument p wave=sine\npattern a p\n| C4 D4 |\n", 3, "has 2 steps, the pattern has 16"},
      {"instrument p\npattern a p res=4\n| C4 D4 Q4 . |\nsection s bars=1 a\nsong s\n", 3, "bad step 'Q4'"},
      {"| C4 |\ntone\n", 1, "a grid line must follow a pattern line"},
      {"instrument p\npattern a p res=1\n| C4 |\nsection s bars=1 a nope\nsong s\n", 4,
       "unknown pattern 'nope'"},
      {"instrument p\npattern a p res=1\n| C4 |\nsection s bars=1 a\nsong s t\n", 5, "unknown section 't'"},
      {"instrument p\npattern a p res=1\n| C4 |\npattern b = a zz\n", 4, "unknown pattern 'zz'"},
      {"reverb room=2 hall=1\ntone\n", 1, "'reverb' does not know 'hall=1'"},
      {"delay time=0.001\ntone\n", 1, "delay needs time of at least 0.01"},
      {"", 0, "nothing to play"},
  };
  for (const Case& c : cases) {
    Recipe r;
    std::vector<Diagnostic> errors;
    EXPECT_FALSE(parse(c.text, r, errors)) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    // One mistake may lead to further errors, so the expected one may stand anywhere in the list.
    bool found = false;
    for (const Diagnostic& d : errors)
      if (d.line == c.line && d.message.find(c.words) != std::string::npos) found = true;
    EXPECT_TRUE(found) << c.text << "\nfirst error: " << errors[0].text();
    EXPECT_EQ(errors[0].file, "test.recipe");
  }
}

TEST(RecipeParser, KeepsGoingAfterAnErrorAndReportsThemAll) {
  Recipe r;
  std::vector<Diagnostic> errors;
  EXPECT_FALSE(parse("tone wave=sin\ntone q=0\ntone\nfoo\n", r, errors));
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].line, 1);
  EXPECT_EQ(errors[1].line, 2);
  EXPECT_EQ(errors[2].line, 4);
  EXPECT_EQ(errors[2].text(), "test.recipe:4: unknown statement 'foo'");
}

TEST(RecipeParser, IncludesShareInstrumentsAndNameTheirOwnLines) {
  std::map<std::string, std::string> files = {
      {"voice.inc", "instrument cluck wave=saw freq=300\n\ninstrument bad wave=zig\n"},
      {"self.inc", "include \"self.inc\"\n"},
  };
  Recipe r;
  std::vector<Diagnostic> errors;
  std::string sources;
  // The bad wave in the include makes the parse fail, yet the tones are still filled in and can be
  // checked. The line's freq=200 replaces the instrument's 300 in both layers.
  EXPECT_FALSE(parseRecipe("include \"voice.inc\"\ntone cluck+cluck gain=-1 freq=200\n", "main.recipe", r,
                           errors, fromMap, &files, &sources));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "voice.inc");
  EXPECT_EQ(errors[0].line, 3);
  ASSERT_EQ(r.tones.size(), 2u);  // a layered tone: both layers, each with the line's parameters
  EXPECT_EQ(r.tones[1].voice.wave, Wave::Saw);
  EXPECT_DOUBLE_EQ(r.tones[1].voice.freq.from, 200.0);
  EXPECT_FLOAT_EQ(r.tones[1].voice.gain, -1.0f);
  EXPECT_NE(sources.find("instrument cluck"), std::string::npos);  // includes count as sources

  Recipe loop;
  // The list is shared with the first parse and is emptied so that the checks below see only the
  // file that includes itself. That recursion has to end in a diagnostic.
  errors.clear();
  EXPECT_FALSE(parseRecipe("include \"self.inc\"\ntone\n", "main.recipe", loop, errors, fromMap, &files));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().message.find("nest deeper"), std::string::npos);
}

TEST(RecipeParser, SurvivesGarbage) {
  // Byte soup and cut-off statements: errors, never a crash.
  Random random(7);
  const std::string alphabet =
      "tone pattern section song | = > @ + ! - . x X C#4 res=0 bars=9 wave=saw \" \n#\t\r";
  // Characters are drawn one at a time, up to 119 a round, so whole words turn up only by chance.
  // Every third round adds one byte of any value, which may lie outside ASCII.
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int n = static_cast<int>(random.next() % 120);
    for (int i = 0; i < n; ++i) text += alphabet[random.next() % alphabet.size()];
    if (round % 3 == 0) text += static_cast<char>(random.next() % 256);
    Recipe r;
    std::vector<Diagnostic> errors;
    // Text that happens to parse is rendered as well, so the renderer also has to cope with odd
    // but accepted recipes.
    if (parse(text, r, errors)) render(r);
  }
}

TEST(Sequencer, ComposesTransposesAndTimesNotes) {
  Recipe r;
  std::vector<Diagnostic> errors;
  // At tempo 60 with res=4 each step lasts one second. Sections s and t make 2 + 3 = 5 bars, or 20
  // s. The failure text indexes errors only when the assertion fails, so a good parse with an
  // empty list is not touched.
  ASSERT_TRUE(parse(R"(
tempo 60
instrument p wave=sine
instrument q wave=saw
pattern a p res=4
| C4 - . x |  # the sharp below is a note, this is a comment
pattern b = a a@12
pattern c q = a@1
pattern d q res=4
| F#4 . . . |
section s bars=2 b
section t bars=3 a@-12 c d
song s t
)",
                    r, errors))
      << errors[0].text();
  EXPECT_EQ(r.patterns.at("c").instrument, "q");
  double cSharp = 0.0, fSharp = 0.0;
  ASSERT_TRUE(noteFrequency("C#4", cSharp));
  ASSERT_TRUE(noteFrequency("F#4", fSharp));
  EXPECT_NEAR(r.patterns.at("c").steps[0].freqs[0], cSharp, 1e-9);
  EXPECT_NEAR(r.patterns.at("d").steps[0].freqs[0], fSharp, 1e-9);
  // Pattern b is a followed by a raised 12 semitones: 4 + 4 steps, with step 4 the first C4 again
  // at twice the frequency. Step 3 is the x, which carries no pitch.
  ASSERT_EQ(r.patterns.at("b").steps.size(), 8u);
  EXPECT_NEAR(r.patterns.at("b").steps[4].freqs[0], 2.0 * r.patterns.at("a").steps[0].freqs[0], 1e-9);
  EXPECT_TRUE(r.patterns.at("b").steps[3].freqs.empty());
  // Five bars of four one-second beats, stretched to a whole number of codec frames.
  EXPECT_NEAR(songLength(r), 5 * 4.0, static_cast<double>(kCodecFrame) / kSampleRate);
  // Together with the tolerance above, this allows the length to be rounded up by at most one
  // codec frame, never down.
  EXPECT_GE(songLength(r), 5 * 4.0);
  const auto samples = render(r);
  EXPECT_EQ(samples.size() % kCodecFrame, 0u);
  EXPECT_NEAR(static_cast<double>(samples.size()), songLength(r) * kSampleRate, 0.5);
}

TEST(Sequencer, LoopJoinsWithoutAClick) {
  Recipe once, twice;
  std::vector<Diagnostic> errors;
  ASSERT_TRUE(parse(std::string(kLoop) + "song a b\n", once, errors)) << errors[0].text();
  ASSERT_TRUE(parse(std::string(kLoop) + "song a b a b\n", twice, errors));
  const auto one = render(once);
  const auto two = render(twice);
  ASSERT_EQ(two.size(), 2 * one.size());
  // The pad and the echoes ring across the end into the start, and the reverb tail is folded
  // in: the step from the last sample to the first is no larger than the steps inside.
  float largestStep = 0.0f;
  // The largest jump between neighbours inside the loop is the yardstick for the seam, so the test
  // needs no fixed threshold for a click.
  for (size_t i = 1; i < one.size(); ++i) largestStep = std::max(largestStep, std::abs(one[i] - one[i - 1]));
  EXPECT_LE(std::abs(one.front() - one.back()), largestStep);
  EXPECT_GT(std::abs(one.front()), 1e-4f);  // the tails really are there at the start
  // Stronger: played round and round, the one-loop file is exactly what a listener hears the
  // second time round a twice-as-long rendering.
  const float scale = peakOf(two) / peakOf(one);
  float worst = 0.0f;
  // Compares the single loop with the second half of the double one, where the tails of the first
  // pass are already sounding. The scale evens out a difference in overall level between the two
  // renderings.
  for (size_t i = 0; i < one.size(); ++i)
    worst = std::max(worst, std::abs(one[i] * scale - two[one.size() + i]));
  EXPECT_LT(worst, 2e-3f);
}

namespace {

// Energy of one channel of interleaved stereo.
double channelEnergy(const std::vector<float>& stereo, int channel) {
  double sum = 0.0;
  // Samples alternate left and right, so channel 0 reads indices 0, 2, 4 and channel 1 reads 1, 3,
  // 5. Summing in double keeps small squares from being lost in a long rendering.
  for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2)
    sum += double(stereo[i]) * stereo[i];
  return sum;
}

// The argument ends the instrument line, so it must be key=value words without a line break; an
// empty string leaves the voice as it is. Statements such as reverb go in front of the whole text.
std::string oneVoice(const std::string& voice) {
  return "tempo 120\ninstrument v wave=sine freq=440 a=0.01 d=0.1 s=0.8 r=0.1 gain=-6 " + voice +
         "\npattern a v res=4\n| x . x . |\nsection s bars=1 a\nsong s\n";
}

}  // namespace

TEST(Stereo, MusicIsPlacedInTheFieldAndMixesBackToMono) {
  struct Case {
    const char* voice;
    double leftShare;  // share of the energy in the left channel
  };
  // With equal-power panning the left share is the squared cosine of an angle from 0 to 90
  // degrees. A pan of -0.5 is a quarter of the way, 22.5 degrees, which gives 0.854, and the
  // centre at 45 degrees gives 0.5.
  for (const Case& c : {Case{"pan=-1", 1.0}, Case{"pan=1", 0.0}, Case{"", 0.5}, Case{"pan=-0.5", 0.854}}) {
    SCOPED_TRACE(c.voice);
    Recipe r;
    std::vector<Diagnostic> errors;
    ASSERT_TRUE(parse(oneVoice(c.voice), r, errors)) << errors[0].text();
    EXPECT_EQ(channelsOf(r), 2);
    const std::vector<float> stereo = renderChannels(r);
    ASSERT_EQ(stereo.size(), 2 * render(r).size());
    const double left = channelEnergy(stereo, 0), right = channelEnergy(stereo, 1);
    ASSERT_GT(left + right, 0.0);
    EXPECT_NEAR(left / (left + right), c.leftShare, 0.01) << "equal-power panning";
    // The mono rendering is the two channels mixed.
    const std::vector<float> mono = render(r);
    // Mono sample i belongs to stereo samples 2i and 2i + 1. Every 97th one is compared, as a spot
    // check.
    for (size_t i = 0; i < mono.size(); i += 97)
      EXPECT_NEAR(mono[i], 0.5f * (stereo[2 * i] + stereo[2 * i + 1]), 1e-6f);
  }
}

TEST(Stereo, EffectsStayMonoAndTheReverbSpreadsACentredVoice) {
  Recipe effect, music;
  std::vector<Diagnostic> errors;
  // The tone asks for pan=1 and must still come out as one channel, identical to the mono
  // rendering.
  ASSERT_TRUE(parse("tone wave=sine freq=440 dur=0.1 pan=1\n", effect, errors)) << errors[0].text();
  EXPECT_EQ(channelsOf(effect), 1);
  EXPECT_EQ(renderChannels(effect), render(effect));
  ASSERT_TRUE(parse("reverb room=0.6 damp=0.4\n" + oneVoice("rev=0.5"), music, errors)) << errors[0].text();
  const std::vector<float> stereo = renderChannels(music);
  double difference = 0.0;
  // Averages the gap between the sides per stereo pair. The voice has no pan, so the gap is put
  // down to the reverb.
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) difference += std::abs(stereo[i] - stereo[i + 1]);
  EXPECT_GT(difference / (stereo.size() / 2.0), 1e-4) << "the reverb reaches the two sides apart";
}
