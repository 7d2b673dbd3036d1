#include "worker_pool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace {

struct Running {
  size_t index = 0;
  int fd = -1;
  std::string text;
};

void writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

int defaultJobs() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

std::vector<RunResult> runAll(const std::vector<RunRequest>& requests, int jobs,
                              const std::function<void(size_t)>& progress) {
  std::vector<RunResult> results(requests.size());
  std::map<pid_t, Running> running;
  size_t next = 0, done = 0;
  if (jobs < 1) jobs = 1;
  std::fflush(stdout);
  std::fflush(stderr);
  while (done < requests.size()) {
    while (next < requests.size() && static_cast<int>(running.size()) < jobs) {
      int fds[2];
      if (pipe(fds) != 0) {
        results[next].error = std::string("no pipe: ") + std::strerror(errno);
        ++next;
        ++done;
        continue;
      }
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        // The game's own log lines would bury the table: workers keep only their report.
        if (FILE* null = std::fopen("/dev/null", "w")) {
          dup2(fileno(null), STDOUT_FILENO);
          dup2(fileno(null), STDERR_FILENO);
        }
        const RunResult r = runLevelHere(requests[next]);
        writeAll(fds[1], encodeResult(r) + "\n");
        close(fds[1]);
        _exit(0);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        results[next].error = std::string("no worker: ") + std::strerror(errno);
        ++next;
        ++done;
        continue;
      }
      running[pid] = Running{next, fds[0], {}};
      ++next;
    }
    // Read every worker's pipe until it closes; then reap it.
    std::vector<pollfd> polls;
    std::vector<pid_t> pids;
    for (auto& [pid, r] : running) {
      polls.push_back({r.fd, POLLIN, 0});
      pids.push_back(pid);
    }
    if (polls.empty()) continue;
    if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
    for (size_t i = 0; i < polls.size(); ++i) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Running& r = running[pids[i]];
      char buf[4096];
      const ssize_t n = read(r.fd, buf, sizeof buf);
      if (n > 0) {
        r.text.append(buf, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      close(r.fd);
      int status = 0;
      waitpid(pids[i], &status, 0);
      RunResult result = decodeResult(r.text);
      if (r.text.empty()) {
        result = RunResult();
        if (WIFSIGNALED(status)) {
          result.error = std::string("worker died: ") + strsignal(WTERMSIG(status));
        } else {
          result.error = "worker ended without a report (exit " + std::to_string(WEXITSTATUS(status)) + ")";
        }
      }
      results[r.index] = result;
      running.erase(pids[i]);
      ++done;
      if (progress) progress(done);
    }
  }
  return results;
}
