// The solutions file of the level checker is edited by hand and written by the search; what it
// reads must read back the same from the line the checker writes for it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "solutions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Solutions solutions;
  std::string error;
  if (!parseSolutions(text, solutions, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  std::string written;
  for (const auto& [level, taps] : solutions) written += solutionLine(level, taps) + "\n";
  Solutions again;
  if (!parseSolutions(written, again, error)) __builtin_trap();
  if (again.size() != solutions.size()) __builtin_trap();
  for (const auto& [level, taps] : solutions) {
    const auto& back = again[level];
    if (back.size() != taps.size()) __builtin_trap();
    for (size_t i = 0; i < taps.size(); ++i)
      if (back[i].frame != taps[i].frame || back[i].x != taps[i].x || back[i].y != taps[i].y)
        __builtin_trap();
  }
  return 0;
}
