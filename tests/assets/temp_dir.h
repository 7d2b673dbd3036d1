#pragma once
// A scratch folder per test and per process: several worktrees (and ctest -j) run these tests at
// the same time, and must not share folders.
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path scratchDir(const std::string& tag) {
  auto dir = std::filesystem::temp_directory_path() / ("vantorra-" + tag + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
