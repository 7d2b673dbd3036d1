// vantorra-assets: the asset compiler's command line.
//   vantorra-assets build --src DIR [--src DIR ...] --out DIR [--jobs N] [--no-progress]
//   vantorra-assets check --src DIR [--src DIR ...] --out DIR [--code DIR ...]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "builder.h"
#include "checker.h"

namespace {

// Returns 2, so that a caller can tell a wrong command line from a run that found errors, which
// gives 1.
int usage() {
  std::fprintf(stderr,
               "usage: vantorra-assets build --src DIR [--src DIR ...] --out DIR [--jobs N] [--no-progress]\n"
               "       vantorra-assets check --src DIR [--src DIR ...] --out DIR [--code DIR ...]\n");
  return 2;
}

}  // namespace

// Options are parsed the same way for both commands before the command itself is looked at. So
// check accepts --jobs without using it, and an unknown command is refused only at the very end.
int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  std::vector<std::string> roots, code;
  std::string out;
  int jobs = 0;
  bool progress = true;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on to the option's value. When an option is the last argument this returns false, no
    // later branch matches, and the chain ends in usage().
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--src" && value(v))
      roots.push_back(v);
    else if (a == "--code" && value(v))
      code.push_back(v);
    else if (a == "--out" && value(v))
      out = v;
    else if (a == "--jobs" && value(v))
      jobs = std::atoi(v.c_str());
    else if (a == "--no-progress")
      progress = false;
    else
      return usage();
  }
  if (roots.empty() || out.empty()) return usage();

  if (command == "build") {
    // A steady clock cannot jump when the system time is set, so the difference below is never
    // negative.
    auto start = std::chrono::steady_clock::now();
    assets::BuildOptions opt;
    opt.roots = roots;
    opt.outDir = out;
    opt.jobs = jobs;
    opt.progress = progress;
    opt.toolIdentity = assets::selfIdentity();
    assets::BuildReport r = assets::runBuild(opt);
    for (const std::string& w : r.warnings) std::fprintf(stderr, "vantorra-assets: warning: %s\n", w.c_str());
    for (const std::string& e : r.errors) std::fprintf(stderr, "vantorra-assets: error: %s\n", e.c_str());
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("vantorra-assets: %d built, %d up to date, %d stale removed, %zu error(s) in %.2f s\n",
                r.built, r.upToDate, r.removed, r.errors.size(), secs);
    // Warnings are printed but leave the exit code at 0; only errors make the build fail.
    return r.errors.empty() ? 0 : 1;
  }
  if (command == "check") {
    assets::CheckOptions opt;
    opt.roots = roots;
    opt.outDir = out;
    opt.codeDirs = code;
    assets::CheckReport r = assets::runCheck(opt);
    // The problems are this command's result and go to standard output, whereas build sends its
    // warnings and errors to standard error.
    for (const std::string& line : r.problems) std::printf("%s\n", line.c_str());
    std::printf("vantorra-assets check: %s (%d names, %zu problem(s))\n",
                r.problems.empty() ? "passed" : "FAILED", r.namesChecked, r.problems.size());
    return r.problems.empty() ? 0 : 1;
  }
  return usage();
}
