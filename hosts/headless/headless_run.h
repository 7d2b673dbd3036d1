#pragma once
/// @file
/// The headless run: no window and no audio device, exactly 1/60 s per frame, scripted input,
/// screenshots and the event trace; ends with one JSON line of the run's outcome on stdout.

#include "host_options.h"

/// Runs the game headless as the options say. Returns the process exit code: 0, or 1 when the
/// run could not be set up or a screenshot could not be written.
int runHeadless(const HostOptions& options);
