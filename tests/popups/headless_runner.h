#pragma once
// Runs the headless host with --trace and the given arguments (and the compiled assets) and
// returns its standard output; "" where the host is not built (VANTORRA_HEADLESS_BIN unset).

#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string runHeadless(const std::string& args) {
#ifdef VANTORRA_HEADLESS_BIN
  std::string cmd = std::string("'") + VANTORRA_HEADLESS_BIN + "' --trace " + args;
  if (const char* assets = std::getenv("VANTORRA_ASSETS")) cmd += std::string(" --assets '") + assets + "'";
  cmd += " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
#else
  (void)args;
  return "";
#endif
}
