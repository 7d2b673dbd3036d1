#pragma once
/// @file
/// Small helpers for writing the chickens' animation frame lists as tables.

#include <initializer_list>
#include <vector>

namespace frame_lists {

/// `run` repeated n times: times({5, 6}, 3) is {5, 6, 5, 6, 5, 6}.
inline std::vector<int> times(const std::vector<int>& run, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), run.begin(), run.end());
  return out;
}

/// The parts one after another.
inline std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace frame_lists
