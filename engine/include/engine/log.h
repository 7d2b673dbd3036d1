#pragma once
/// @file
/// The engine's diagnostic log: free-form lines, no levels.

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

/// Writes one printf-formatted line to the log (stderr by default). A trailing newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The same, with a va_list.
void logv(const char* format, va_list args);

/// Replaces where log lines go; pass an empty function to restore stderr. Tests use it to
/// assert on diagnostics. Not thread-safe: set it before the game starts.
void setLogSink(std::function<void(const std::string& line)> sink);

}  // namespace engine
