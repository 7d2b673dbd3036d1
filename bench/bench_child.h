#pragma once
// The game keeps its state in singletons, so every measurement that plays a level runs in a fresh
// process forked from the benchmark: the child measures and sends its figures back by a pipe.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace benchchild {

struct Outcome {
  bool ok = false;
  std::vector<double> values;  // what the child sent
  double peakRssMb = 0;        // the child's peak resident memory
};

// Runs `measure` in a child whose stdout and stderr go to /dev/null (the game logs a lot).
inline Outcome run(const std::function<std::vector<double>()>& measure) {
  Outcome out;
  int fds[2];
  if (pipe(fds) != 0) return out;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), STDOUT_FILENO);
      dup2(fileno(null), STDERR_FILENO);
    }
    std::string text;
    for (double v : measure()) text += std::to_string(v) + " ";
    text += "\n";
    ssize_t ignored = write(fds[1], text.data(), text.size());
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return out;
  }
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty();
  out.peakRssMb = usage.ru_maxrss / 1024.0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t used = 0;
    try {
      out.values.push_back(std::stod(text.substr(pos), &used));
    } catch (...) {
      break;
    }
    pos += used;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n')) ++pos;
  }
  return out;
}

// CPU seconds this process has used so far.
inline double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Resident memory now, in MB.
inline double rssMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace benchchild
