#pragma once
/// @file
/// Runs level runs in worker processes, several at once. Each worker is a fresh process that opens
/// one level for a chunk of runs of it and forks where their taps part (runLevelsHere), so the
/// game's singletons never carry one run's world into another, and a crash costs only the runs
/// of the part that crashed.

#include <functional>
#include <vector>

#include "level_run.h"

/// Runs every request, at most `jobs` workers at a time, and returns the results in request order. A
/// worker that dies gives a result with ok false and the signal named in its error. `progress` is
/// called in the parent after each finished run with the count done so far.
std::vector<RunResult> runAll(const std::vector<RunRequest>& requests, int jobs,
                              const std::function<void(size_t done)>& progress = {});

/// The number of worker processes to use by default: one per core.
int defaultJobs();
