// vantorra-synth build --src DIR --out DIR [--state DIR] [--jobs N] [--ffmpeg PATH] [--force]
// vantorra-synth render RECIPE OUT.wav      (one recipe, for listening while designing)
// vantorra-synth check RECIPE...            (parse only; errors with their lines)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "build.h"
#include "encode.h"
#include "synth.h"

namespace {

int usage() {
  std::cerr << "usage: vantorra-synth build --src DIR --out DIR [--state DIR] [--jobs N] [--ffmpeg PATH] "
               "[--force]\n"
               "       vantorra-synth render RECIPE OUT.wav\n"
               "       vantorra-synth check RECIPE...\n";
  // Status 2 means a wrong command line; faults in recipes or files give 1.
  return 2;
}

// The executable's own bytes identify the synthesiser: a rebuilt tool rebuilds every sound.
std::string toolIdentity() {
  // On Linux this path leads to the file of the running process, so the identity does not depend
  // on the name or folder the tool was started from.
  std::ifstream in("/proc/self/exe", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return synth::hashText(bytes.str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command == "build") {
    synth::BuildOptions o;
    for (int i = 2; i < argc; ++i) {
      const std::string a = argv[i];
      // Takes the next argument and moves the loop index past it. When an option comes last, its
      // value is empty: "--src" then ends in the usage text, and "--jobs" becomes 0, which means
      // one job per core.
      auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
      if (a == "--src")
        o.src = value();
      else if (a == "--out")
        o.out = value();
      else if (a == "--state")
        o.state = value();
      else if (a == "--ffmpeg")
        o.ffmpeg = value();
      else if (a == "--jobs")
        o.jobs = std::atoi(value().c_str());
      else if (a == "--force")
        o.force = true;
      else
        return usage();
    }
    if (o.src.empty() || o.out.empty()) return usage();
    // The default lies beside the output folder, not in it: "gen/audio" leads to
    // "gen/audio-state". This keeps the build's own files apart from the encoded ones.
    if (o.state.empty()) o.state = o.out + "/../audio-state";
    o.toolId = toolIdentity();
    const synth::BuildResult r = synth::runBuild(o, std::cerr);
    std::cout << "audio: " << r.built << " built, " << r.upToDate << " up to date, " << r.removed
              << " removed, " << r.failed << " failed\n";
    return r.failed == 0 ? 0 : 1;
  }
  if (command == "render" && argc == 4) {
    synth::Recipe recipe;
    std::vector<synth::Diagnostic> errors;
    if (!synth::parseRecipeFile(argv[2], recipe, errors)) {
      for (const auto& d : errors) std::cerr << d.text() << "\n";
      return 1;
    }
    const auto samples = synth::renderChannels(recipe);
    const int channels = synth::channelsOf(recipe);
    if (!synth::writeWav(argv[3], samples, channels)) {
      std::cerr << argv[3] << ": cannot write\n";
      return 1;
    }
    // The sample count covers both channels, so 88200 stereo samples are 1 second. The floor of
    // 1e-9 makes a silent recipe print -180 dBFS instead of minus infinity.
    std::printf("%s: %.3f s, peak %.2f dBFS, rms %.2f dBFS\n", argv[3],
                static_cast<double>(samples.size()) / channels / synth::kSampleRate,
                20.0 * std::log10(std::max(1e-9f, synth::peakOf(samples))),
                20.0 * std::log10(std::max(1e-9f, synth::rmsOf(samples))));
    return 0;
  }
  if (command == "check" && argc >= 3) {
    // Each recipe starts with a fresh Recipe and error list, and a faulty one does not stop the
    // loop, so one call reports on the whole list.
    int bad = 0;
    for (int i = 2; i < argc; ++i) {
      synth::Recipe recipe;
      std::vector<synth::Diagnostic> errors;
      if (!synth::parseRecipeFile(argv[i], recipe, errors)) {
        for (const auto& d : errors) std::cerr << d.text() << "\n";
        ++bad;
      }
    }
    return bad == 0 ? 0 : 1;
  }
  return usage();
}
