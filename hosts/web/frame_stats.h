#pragma once
/// @file
/// Frame times of the page: the interval between animation frames and the time the game's own
/// step took, summed up for the page's status (mean, 95th percentile, worst).

#include <string>
#include <vector>

/// Collects per-frame times in milliseconds.
class FrameStats {
 public:
  /// One frame: `intervalMs` since the previous frame, `stepMs` spent in the game's step.
  void add(double intervalMs, double stepMs);
  /// {"frames":N,"interval":{"mean","p95","max"},"step":{"mean","p95","max"}}, times in ms.
  std::string json() const;

 private:
  std::vector<double> interval_;
  std::vector<double> step_;
};
