// The incremental build of every recipe in a folder: render, encode, check the level of the
// encoded file, and remember what was built from which sources so that an unchanged recipe is
// left alone next time.
#pragma once

#include <ostream>
#include <string>

namespace synth {

struct BuildOptions {
  std::string src;    // folder of recipes (searched recursively)
  std::string out;    // where the encoded files go (flat)
  std::string state;  // where the build remembers what it made; temporary WAVs go here too
  std::string ffmpeg = "ffmpeg";
  std::string toolId;  // changes whenever the synthesiser changes; everything is rebuilt then
  int jobs = 0;        // 0: one per usable core
  bool force = false;
};

struct BuildResult {
  int built = 0;
  int upToDate = 0;
  int failed = 0;
  int removed = 0;
};

/// Builds what is out of date. Failures are reported to `log` and counted; the others still build.
BuildResult runBuild(const BuildOptions& options, std::ostream& log);

/// 64-bit FNV-1a of a byte string, as 16 hex digits.
std::string hashText(const std::string& text);

}  // namespace synth
