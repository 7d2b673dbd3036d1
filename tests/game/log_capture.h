#pragma once
// Collects the engine's log lines for the life of the object.

#include <string>
#include <vector>

#include "engine/log.h"

class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { engine::setLogSink({}); }
  bool contains(const std::string& text) const {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};
