/*
 * Keeps two equally long lists of frame times and works out their statistics only when the JSON is
 * asked for.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// About half an hour at 60 frames a second; later frames are not counted.
constexpr std::size_t kMaxFrames = 100000;

std::string summary(std::vector<double> v) {
  // Without this, the mean would divide by zero and the index and back() would need an element.
  if (v.empty()) return "{\"mean\":0,\"p95\":0,\"max\":0}";
  std::sort(v.begin(), v.end());
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  // Picks a real sample without interpolating: 50 values give 47.5, cut to index 47, the 48th
  // smallest.
  const double p95 =
      v[std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * 0.95))];
  char text[128];
  std::snprintf(text, sizeof text, "{\"mean\":%.3f,\"p95\":%.3f,\"max\":%.3f}", mean, p95, v.back());
  return text;
}

}  // namespace

void FrameStats::add(double intervalMs, double stepMs) {
  if (step_.size() >= kMaxFrames) return;
  interval_.push_back(intervalMs);
  step_.push_back(stepMs);
}

std::string FrameStats::json() const {
  return "{\"frames\":" + std::to_string(step_.size()) + ",\"interval\":" + summary(interval_) +
         ",\"step\":" + summary(step_) + "}";
}
