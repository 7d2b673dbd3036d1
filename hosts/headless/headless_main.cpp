// vantorra-headless: the game without a window or sound, for tests, tools and benchmarks.
#include "headless_run.h"
#include "host_options.h"

int main(int argc, char** argv) {
  HostOptions options;
  if (auto code = readCommandLine(argc, argv, "vantorra-headless", options)) return *code;
  options.headless = true;
  return runHeadless(options);
}
