/*
 * Builds sound files from recipes and redoes only those whose stored hash no longer matches.
 * runBuild finds and parses the recipes, sorts them longest first, deletes outputs whose recipe is
 * gone, and starts threads that take jobs from a shared counter. buildOne renders a job that is
 * out of date and, for encoded formats, lowers the level until the decoded result fits. The
 * threads share the stamps, the counts and the log under one mutex, and the stamps are saved once,
 * after all threads have joined.
 */
#include "build.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "encode.h"
#include "synth.h"

namespace fs = std::filesystem;

namespace synth {

namespace {

constexpr const char* kRecipeSuffix = ".recipe";
constexpr const char* kStampFile = "stamps";
constexpr int kLevelTries = 4;

// The affinity mask comes first, so a process pinned to 2 cores of 16 counts 2.
// hardware_concurrency may return 0, hence the lower bound.
int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Each line holds a hash, a tab and an output name, and the map is keyed by the name. A missing
// file gives an empty map, so every recipe is built.
std::map<std::string, std::string> readStamps(const fs::path& file) {
  std::map<std::string, std::string> stamps;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) stamps[line.substr(tab + 1)] = line.substr(0, tab);
  }
  return stamps;
}

bool writeStamps(const fs::path& file, const std::map<std::string, std::string>& stamps) {
  // The block below closes the stream before the rename, so the buffered lines have reached the
  // temporary by then.
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp);
    for (const auto& [name, hash] : stamps) out << hash << '\t' << name << '\n';
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  return !ec;
}

// One recipe on its way through the build. runBuild fills it in before the threads start, and they
// only read it.
struct Job {
  fs::path recipe;
  std::string output;
  Recipe parsed;
  std::vector<Diagnostic> errors;
  std::string sources;
  bool ok = false;
};

// Renders, encodes and checks one recipe; on success the file is in place under its final name.
bool buildOne(const BuildOptions& o, const Recipe& recipe, size_t index, std::string& error) {
  std::vector<float> samples = renderChannels(recipe);
  const int channels = channelsOf(recipe);
  if (samples.empty() || peakOf(samples) <= 0.0f) {
    error = "renders to silence";
    return false;
  }
  // The process id and job index keep parallel builds and parallel threads from sharing a scratch
  // file.
  const fs::path wav =
      fs::path(o.state) / ("job" + std::to_string(::getpid()) + "-" + std::to_string(index) + ".wav");
  const std::string ext = fs::path(recipe.output).extension().string();
  const fs::path finalPath = fs::path(o.out) / recipe.output;
  if (ext == ".wav") {
    if (!writeWav(finalPath.string(), samples, channels)) {
      error = "cannot write " + finalPath.string();
      return false;
    }
    return true;
  }
  // Encoded under a private name and moved into place whole, so the game never meets half a file.
  const fs::path tmpOut =
      fs::path(o.out) / (".synth-" + std::to_string(::getpid()) + "-" + std::to_string(index) + ext);
  // Removes both scratch files on every way out of the function. After a successful rename the
  // encoded one no longer exists, and removing a missing file does no harm.
  struct Cleanup {
    const fs::path& a;
    const fs::path& b;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove(a, ignored);
      fs::remove(b, ignored);
    }
  } cleanup{wav, tmpOut};
  const float ceiling = dbToGain(recipe.peakDb);
  // Lossy coding rings a little around sharp peaks; measure the decoded file and turn the
  // level down until it really stays under the ceiling.
  for (int attempt = 0;; ++attempt) {
    if (!writeWav(wav.string(), samples, channels)) {
      error = "cannot write " + wav.string();
      return false;
    }
    if (!encodeFile(o.ffmpeg, wav.string(), tmpOut.string(), error, channels)) return false;
    std::vector<float> decoded;
    if (!decodeFile(o.ffmpeg, tmpOut.string(), decoded, error, channels)) return false;
    const float peak = peakOf(decoded);
    if (peak <= ceiling) break;
    // The limit counts encodes: with 4 tries the level is lowered at most three times, and a
    // fourth result above the ceiling is an error.
    if (attempt + 1 >= kLevelTries) {
      error = "the encoded peak stays above " + std::to_string(recipe.peakDb) + " dBFS";
      return false;
    }
    // Example: a ceiling of 0.5 and a measured peak of 0.55 give a gain of 0.9, one percent below
    // the exact ratio. It is applied to samples already scaled by earlier tries, so the reductions
    // add up.
    const float gain = ceiling / peak * 0.99f;
    for (float& s : samples) s *= gain;
  }
  std::error_code ec;
  fs::rename(tmpOut, finalPath, ec);
  if (ec) {
    error = "cannot move the result into place: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

// Mixes in each byte by xor and then a multiplication that wraps at 64 bits, so the order of the
// bytes counts. The result is 16 hex digits, and the buffer has one more place for the terminator.
// Changing a constant makes every stored stamp stale and rebuilds everything.
std::string hashText(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

BuildResult runBuild(const BuildOptions& o, std::ostream& log) {
  BuildResult result;
  std::error_code ec;
  fs::create_directories(o.out, ec);
  fs::create_directories(o.state, ec);
  std::vector<Job> jobs;
  std::map<std::string, fs::path> seen;
  for (auto it = fs::recursive_directory_iterator(o.src, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string name = it->path().filename().string();
    const std::string suffix = kRecipeSuffix;
    // The size test also refuses a file named just ".recipe", which would leave an empty output
    // name.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string output = name.substr(0, name.size() - suffix.size());
    // Outputs are compared by file name alone, so recipes in different subfolders can clash; the
    // one met first is kept.
    if (seen.count(output)) {
      log << it->path().string() << ": makes '" << output << "' like " << seen[output].string() << "\n";
      ++result.failed;
      continue;
    }
    seen[output] = it->path();
    Job job;
    job.recipe = it->path();
    job.output = output;
    jobs.push_back(std::move(job));
  }
  // A walk that broke off must end the build here: with a partial list, the removal step below
  // would delete outputs whose recipes were merely not reached.
  if (ec) {
    log << o.src << ": " << ec.message() << "\n";
    ++result.failed;
    return result;
  }
  // Reading is quick; doing it first lets the long pieces (the music) start first, so that no
  // core is left rendering a whole track alone at the end.
  for (Job& job : jobs) job.ok = parseRecipeFile(job.recipe.string(), job.parsed, job.errors, &job.sources);
  // Equal lengths fall back to the output name, which is unique among the jobs, so the order does
  // not depend on the directory walk.
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    const double la = songLength(a.parsed), lb = songLength(b.parsed);
    return la != lb ? la > lb : a.output < b.output;
  });

  const fs::path stampFile = fs::path(o.state) / kStampFile;
  std::map<std::string, std::string> stamps = readStamps(stampFile);
  // Files we made from recipes that are gone now.
  for (auto it = stamps.begin(); it != stamps.end();) {
    // A recipe that no longer parses is still in this map, so its earlier output is not deleted
    // here.
    if (!seen.count(it->first)) {
      fs::remove(fs::path(o.out) / it->first, ec);
      ++result.removed;
      it = stamps.erase(it);
    } else {
      ++it;
    }
  }

  std::mutex mutex;
  std::atomic<size_t> next{0};
  auto worker = [&]() {
    // The atomic increment hands each index to exactly one thread, and a thread that draws one
    // past the end stops.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const Job& job = jobs[i];
      const Recipe& recipe = job.parsed;
      const bool parsed = job.ok;
      // The tool id is part of the hash, so a changed id rebuilds every sound even when no recipe
      // was edited.
      const std::string hash = hashText(o.toolId + '\n' + job.sources);
      std::string error;
      bool ok = false, skipped = false;
      if (parsed) {
        // The lock covers only the lookup and ends with this block, so that rendering runs in
        // parallel.
        std::lock_guard lock(mutex);
        auto it = stamps.find(job.output);
        skipped =
            !o.force && it != stamps.end() && it->second == hash && fs::exists(fs::path(o.out) / job.output);
      }
      if (parsed && !skipped) ok = buildOne(o, recipe, i, error);
      std::lock_guard lock(mutex);
      if (!parsed) {
        for (const Diagnostic& d : job.errors) log << d.text() << "\n";
        stamps.erase(job.output);
        ++result.failed;
      } else if (skipped) {
        ++result.upToDate;
      } else if (!ok) {
        log << job.recipe.string() << ": " << error << "\n";
        // Without a stamp the recipe is tried again on the next run, even if its text has not
        // changed.
        stamps.erase(job.output);
        ++result.failed;
      } else {
        // Recorded only once the file is in place, so a stamp never stands for a failed build.
        stamps[job.output] = hash;
        ++result.built;
      }
    }
  };
  // A positive request overrides the core count, within limits: asking for 200 gives 64 threads.
  const int threads = std::clamp(o.jobs > 0 ? o.jobs : usableCores(), 1, 64);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (!writeStamps(stampFile, stamps)) {
    log << stampFile.string() << ": cannot write\n";
    ++result.failed;
  }
  return result;
}

}  // namespace synth
