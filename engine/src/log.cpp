/*
 * Formats printf-style messages and passes each to the installed sink, or to stderr when there is
 * none.
 */
#include "engine/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void setLogSink(std::function<void(const std::string& line)> s) { sink() = std::move(s); }

void logv(const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
  // real pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return;
  std::string line(static_cast<size_t>(n), '\0');
  // The extra byte is the terminator, which the string already has room for.
  std::vsnprintf(line.data(), line.size() + 1, format, args);
  if (sink()) {
    sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  logv(format, args);
  va_end(args);
}

}  // namespace engine
