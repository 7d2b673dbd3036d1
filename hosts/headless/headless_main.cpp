// vantorra-headless: the game without a window or sound, for tests, tools and benchmarks.
#include <cstdio>
#include <string>
#include <vector>

#include "headless_run.h"
#include "host_options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = parseHostOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "vantorra-headless: %s\n%s", error.c_str(), hostUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(hostUsage(), stdout);
    return 0;
  }
  options->headless = true;
  return runHeadless(*options);
}
