// The files the build made: every recipe's sound is there, decodes, has a sensible length,
// never clips, starts at once, and the music sits under the effects. Also: the asset list and
// the recipes name the same sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio_decode.h"
#include "synth.h"

namespace fs = std::filesystem;
using namespace synth;

namespace {

// One recipe's result: the output name, relative to the asset folder, and whether the rules for
// music or for effects apply to it.
struct Sound {
  std::string name;
  bool music;
};

// The quoted name is an environment variable, the bare one a macro holding a path fixed at compile
// time. The variable wins when it is set, so a test binary can be pointed at another tree without
// a rebuild.
std::string sourceDir() {
  const char* env = std::getenv("VANTORRA_SOURCE_DIR");
  return env ? env : VANTORRA_SOURCE_DIR;
}

std::string assetDir() {
  const char* env = std::getenv("VANTORRA_ASSETS");
  return env ? env : VANTORRA_TEST_ASSETS;
}

// Walks the folder with error codes instead of exceptions: a missing folder gives an empty list,
// which the sound test rejects. The result is sorted because directory order is unspecified.
std::vector<Sound> recipes() {
  std::vector<Sound> out;
  const fs::path dir = fs::path(sourceDir()) / "assets" / "audio";
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path().extension() != ".recipe") continue;
    Recipe r;
    std::vector<Diagnostic> errors;
    // A recipe that does not parse fails the running test, but the walk goes on and reports the
    // others as well.
    EXPECT_TRUE(parseRecipeFile(it->path().string(), r, errors))
        << (errors.empty() ? it->path().string() : errors[0].text());
    out.push_back({r.output, r.isMusic()});
  }
  std::sort(out.begin(), out.end(), [](const Sound& a, const Sound& b) { return a.name < b.name; });
  return out;
}

bool isJingle(const std::string& name) {
  // rfind limited to position 0 is a prefix test, so any name after "LevelCleared-" matches.
  for (const char* prefix : {"LevelCleared-", "NewBestScore", "NewComicsUnlock", "OpenTreasure"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

// Floats through the engine's own decoder, as the game will hear the file: mono, or (channels
// 2) interleaved stereo.
bool decode(const std::string& path, std::vector<float>& pcm, bool& clipped, std::string& error,
            int channels = 1) {
  auto audio = engine::decodeAudioFile(path, error, kSampleRate, channels);
  // A different channel count would make the sample count, and so every length computed from it,
  // wrong; it is an error even though the file decoded.
  if (audio && audio->channels != channels) {
    error = "decoded in " + std::to_string(audio->channels) + " channels";
    return false;
  }
  if (!audio) return false;
  pcm.resize(audio->samples.size());
  clipped = false;
  for (size_t i = 0; i < pcm.size(); ++i) {
    const int16_t s = audio->samples[i];
    // Touching either end of the 16-bit range counts as clipping. Dividing by 32768 maps the
    // samples to -1 up to just under 1.
    if (s == 32767 || s == -32768) clipped = true;
    pcm[i] = static_cast<float>(s) / 32768.0f;
  }
  return true;
}

// The floor keeps the logarithm finite: pure silence gives -180 dB.
float db(float v) { return 20.0f * std::log10(std::max(v, 1e-9f)); }

// Loudest 100 ms of a sound, as RMS: how loud it is when it speaks.
float loudestWindow(const std::vector<float>& s) {
  // A running sum of squares: each step adds the newest sample and drops the one that left the
  // window, so the cost does not grow with the window. A sound no longer than the window is
  // measured as a whole.
  const size_t w = kSampleRate / 10;
  if (s.size() <= w) return rmsOf(s);
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
    // The sum covers a full window only from index w - 1 on; earlier sums are partial.
    if (i + 1 >= w) best = std::max(best, sum);
  }
  return static_cast<float>(std::sqrt(best / w));
}

// Expands one asset-list line such as "red blink %d.mp3 | 1-2" or "%s.m4a | basic,snow".
std::vector<std::string> expand(const std::string& line) {
  // Splits the line into a pattern and its value lists. The first example above gives "red blink
  // 1.mp3" and "red blink 2.mp3"; a line without a bar is a pattern with no lists and, lacking a
  // percent sign, names itself.
  const size_t bar = line.find(" | ");
  const std::string pattern = line.substr(0, bar);
  std::vector<std::vector<std::string>> lists;
  if (bar != std::string::npos) {
    std::string rest = line.substr(bar + 3);
    size_t start = 0;
    while (true) {
      // Lists are separated by " ; " and matched by position: the first belongs to the first
      // percent sign, the second to the next.
      const size_t semi = rest.find(" ; ", start);
      const std::string list =
          rest.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
      std::vector<std::string> values;
      std::stringstream items(list);
      std::string item;
      while (std::getline(items, item, ',')) {
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        const size_t dash = item.find('-');
        // Only an item that starts with a digit is a range, both ends included: "1-3" gives 1, 2,
        // 3, while a word with a hyphen stays whole.
        if (dash != std::string::npos && dash > 0 && std::isdigit(static_cast<unsigned char>(item[0]))) {
          for (int v = std::stoi(item.substr(0, dash)); v <= std::stoi(item.substr(dash + 1)); ++v)
            values.push_back(std::to_string(v));
        } else {
          values.push_back(item);
        }
      }
      lists.push_back(values);
      if (semi == std::string::npos) break;
      start = semi + 3;
    }
  }
  // Starts with one empty name, so that literal characters have something to be appended to and
  // the first list multiplies by one.
  std::vector<std::string> names = {""};
  size_t list = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      for (auto& n : names) n += pattern[i];
      continue;
    }
    size_t j = i + 1;
    while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) ++j;
    // Takes the conversion with its width, so "%02d" turns 5 into "05". After the digits, j stands
    // on the conversion letter.
    const std::string conversion = pattern.substr(i, j - i + 1);
    std::vector<std::string> next;
    // Combines every name so far with every value: two values followed by three give six names. A
    // percent sign without a list leaves no names at all.
    for (const auto& n : names) {
      for (const auto& v : list < lists.size() ? lists[list] : std::vector<std::string>{}) {
        char buf[256];
        if (pattern[j] == 'd')
          std::snprintf(buf, sizeof buf, conversion.c_str(), std::stoi(v));
        else
          std::snprintf(buf, sizeof buf, "%s", v.c_str());
        next.push_back(n + buf);
      }
    }
    names = next;
    ++list;
    // The loop's own increment then steps past the conversion letter.
    i = j;
  }
  return names;
}

// Sound names of the [sound] and [music] sections of an asset list file.
std::set<std::string> listedSounds(const fs::path& file) {
  // A file that cannot be opened gives an empty set, so without a MISSING file every listed sound
  // needs a recipe.
  std::set<std::string> listed;
  std::ifstream in(file);
  std::string line, section;
  while (std::getline(in, line)) {
    // A hash starts a comment anywhere in the line, so a sound name cannot contain one. The
    // trimming after it also removes a carriage return.
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line;
      continue;
    }
    if (section == "[sound]" || section == "[music]")
      for (const auto& n : expand(line)) listed.insert(n);
  }
  return listed;
}

}  // namespace

// Checks in both directions: a listed sound has a recipe or stands in MISSING, never both, and
// each recipe's output is in the list.
TEST(AssetList, EverySoundItNamesHasARecipeOrIsStillMissing) {
  const fs::path assets = fs::path(sourceDir()) / "assets";
  if (!fs::exists(assets / "MANIFEST")) GTEST_SKIP() << "no assets/MANIFEST yet";
  const auto listed = listedSounds(assets / "MANIFEST");
  const auto missing = listedSounds(assets / "MISSING");
  EXPECT_GE(listed.size(), 76u);  // 69 effects and 7 tracks
  std::set<std::string> made;
  for (const Sound& s : recipes()) made.insert(s.name);
  for (const auto& n : listed) {
    if (made.count(n))
      EXPECT_FALSE(missing.count(n)) << "'" << n << "' has a recipe but is listed as missing";
    else
      EXPECT_TRUE(missing.count(n)) << "no recipe for '" << n << "'";
  }
  for (const auto& n : made) EXPECT_TRUE(listed.count(n)) << "'" << n << "' is not in the asset list";
}

TEST(BuiltSounds, DecodeWithTheRightLengthNoClippingAndNoLeadingSilence) {
  const auto sounds = recipes();
  ASSERT_FALSE(sounds.empty());
  size_t present = 0;
  // Skips only when no sound is there at all. Once one exists, the build is taken to have run and
  // each absent file is a failure.
  for (const Sound& s : sounds) present += fs::exists(fs::path(assetDir()) / s.name);
  if (present == 0) GTEST_SKIP() << "the sounds were not built here";

  std::vector<float> effectLevels, musicLevels;
  for (const Sound& s : sounds) {
    SCOPED_TRACE(s.name);
    const fs::path path = fs::path(assetDir()) / s.name;
    ASSERT_TRUE(fs::exists(path));
    std::vector<float> pcm;
    std::string error;
    bool clipped = false;
    ASSERT_TRUE(decode(path.string(), pcm, clipped, error)) << error;
    EXPECT_FALSE(clipped);
    const double seconds = static_cast<double>(pcm.size()) / kSampleRate;
    const float peak = peakOf(pcm);
    // Allows for 0.01 dB of rounding; the limit is about 0.89 of full scale.
    EXPECT_LE(db(peak), -1.0f + 0.01f) << "peak " << db(peak);
    if (s.music) {
      // Exactly one loop: no codec padding to stumble over at every turn.
      EXPECT_EQ(pcm.size() % kCodecFrame, 0u) << pcm.size() << " samples";
      EXPECT_GE(seconds, 45.0);
      EXPECT_LE(seconds, 90.5);
      musicLevels.push_back(db(rmsOf(pcm)));
      // The loop's seam: going from the last sample back to the first is no bigger a
      // step than the music takes anywhere inside.
      float largest = 0.0f;
      // The largest step inside the track is the yardstick, so the test adapts to how lively the
      // music is.
      for (size_t i = 1; i < pcm.size(); ++i) largest = std::max(largest, std::abs(pcm[i] - pcm[i - 1]));
      EXPECT_LE(std::abs(pcm.front() - pcm.back()), largest);
      // In stereo: the instruments have their places, so the sides differ (side against mid
      // energy), and each channel joins its loop as smoothly.
      std::vector<float> stereo;
      ASSERT_TRUE(decode(path.string(), stereo, clipped, error, 2)) << error;
      EXPECT_FALSE(clipped);
      ASSERT_EQ(stereo.size(), 2 * pcm.size());
      double mid = 0.0, side = 0.0;
      for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        // Half the sum is what both sides share, half the difference what sets them apart. Equal
        // channels would give a side energy of 0.
        const double m = 0.5 * (stereo[i] + stereo[i + 1]), d = 0.5 * (stereo[i] - stereo[i + 1]);
        mid += m * m;
        side += d * d;
      }
      // The root turns the energy ratio into a level ratio; 0.08 puts the sides about 22 dB under
      // the middle.
      EXPECT_GT(std::sqrt(side / mid), 0.08) << "the music is not spread across the stereo field";
      for (size_t c = 0; c < 2; ++c) {
        float step = 0.0f;
        // Samples of one channel are two apart. The first is at c and the last at size - 2 + c,
        // which are the two ends compared at the seam.
        for (size_t i = 2 + c; i < stereo.size(); i += 2)
          step = std::max(step, std::abs(stereo[i] - stereo[i - 2]));
        EXPECT_LE(std::abs(stereo[c] - stereo[stereo.size() - 2 + c]), step) << "channel " << c << " seam";
      }
    } else {
      EXPECT_GT(seconds, 0.02);
      EXPECT_LE(seconds, isJingle(s.name) ? 4.0 : 2.0);
      effectLevels.push_back(db(loudestWindow(pcm)));
    }
    // Sound within the first 20 ms.
    const size_t onset =
        std::find_if(pcm.begin(), pcm.end(), [&](float x) { return std::abs(x) > 0.05f * peak; }) -
        pcm.begin();
    // The onset is the first sample above 5 percent of the sound's own peak, so quiet sounds are
    // judged like loud ones. In a silent file none qualifies and the onset equals its length.
    EXPECT_LT(onset, static_cast<size_t>(kSampleRate / 50)) << "starts after " << onset << " samples";
  }
  if (!effectLevels.empty() && !musicLevels.empty()) {
    std::sort(effectLevels.begin(), effectLevels.end());
    // The median keeps a few very loud or very soft effects from moving the reference.
    const float effects = effectLevels[effectLevels.size() / 2];
    std::printf("effects speak at %.1f dBFS (median of the loudest 100 ms); music:", effects);
    for (float m : musicLevels) std::printf(" %.1f", m);
    std::printf(" dBFS RMS\n");
    for (float m : musicLevels) {
      // Each track has to lie 3 to 10 dB below that: with effects at -12 dBFS, music may be
      // between -22 and -15.
      EXPECT_GE(effects - m, 3.0f) << "music at " << m << " dBFS, effects at " << effects;
      EXPECT_LE(effects - m, 10.0f) << "music at " << m << " dBFS, effects at " << effects;
    }
  }
}
