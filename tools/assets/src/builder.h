#pragma once
// `vantorra-assets build`: compiles every unit whose inputs (or the tool itself) changed since the
// last build into the flat output folder, on a pool of threads.
#include <string>
#include <vector>

namespace assets {

struct BuildOptions {
  std::vector<std::string> roots;  // source roots, searched in order
  std::string outDir;
  int jobs = 0;              // 0: one per hardware thread
  bool progress = true;      // the rewriting progress line (only on a terminal)
  std::string toolIdentity;  // hashed into every unit; normally the tool binary's own hash
};

struct BuildReport {
  int built = 0;
  int upToDate = 0;
  int removed = 0;  // stale outputs of units that no longer exist
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

/// Builds what is out of date; never touches files in outDir that it did not write itself.
BuildReport runBuild(const BuildOptions& options);

/// A hash of the running executable (changes whenever the tool is rebuilt with other code).
std::string selfIdentity();

/// The name of the cache file kept in the output folder.
constexpr const char* kCacheFile = ".vantorra-assets.cache";

}  // namespace assets
