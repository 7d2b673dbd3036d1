// The command line of both hosts, and the frame script it makes: scripts and launchers pass
// options the player typed. An input is the argument list, one argument a line.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "frame_script.h"
#include "host_options.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogSink([](const std::string&) {});
  engine::Director::sharedDirector()->setWinSizeInPixels({960, 640});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty() && args.size() < 64) {
    const size_t end = rest.find('\n');
    args.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  std::string error;
  const std::optional<HostOptions> options = parseHostOptions(args, error);
  if (!options) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  // What the parser accepts is what the hosts rely on.
  if (options->width <= 0 || options->height <= 0) __builtin_trap();
  if (options->level && (*options->level < 1 || *options->level > 120)) __builtin_trap();
  for (const ScriptedTap& t : options->taps)
    if (t.frame < 1) __builtin_trap();
  for (long b : options->backs)
    if (b < 1) __builtin_trap();

  // Every scripted frame is played through the script (screenshots are not written).
  FrameScript script(*options);
  std::set<long> frames;
  for (const ScriptedTap& t : options->taps) frames.insert(t.frame);
  for (long b : options->backs) frames.insert(b);
  if (script.lastScriptedFrame() < (frames.empty() ? 0 : *frames.rbegin())) __builtin_trap();
  for (long f : frames) script.deliverInput(f);
  return 0;
}
