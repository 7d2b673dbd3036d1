/*
 * Spreads level runs over forked worker processes and gathers their results through pipes.
 * Requests are grouped and cut into chunks; each chunk goes to one child, which sends back a line
 * per run holding the request's index, a space and the encoded result. The parent alone fills the
 * result table, polling the open pipes in one thread and starting further children as earlier ones
 * are reaped.
 */
#include "worker_pool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <tuple>

namespace {

// A write may take only part of the text, so this loops until all is out and retries when a signal
// interrupts it. Any other failure ends it, and the parent fills in runs whose line never arrived.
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
  // The library may return 0 when it can't tell the core count.
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

namespace {

// Requests that share a play, cut into chunks: each chunk is one worker that opens its level once.
// Neighbours in tap order share the longest prefixes; chunks are small enough to keep every core
// busy and large enough that opening the level is a small part of their work.
std::vector<std::vector<size_t>> chunksOf(const std::vector<RunRequest>& requests, int jobs) {
  std::vector<std::vector<size_t>> groups;
  for (size_t i = 0; i < requests.size(); ++i) {
    // A request is compared with the first member of a group only, so sharing a play with that one
    // must mean sharing it with the whole group.
    auto g = std::find_if(groups.begin(), groups.end(), [&](const std::vector<size_t>& x) {
      return canShareAPlay(requests[x[0]], requests[i]);
    });
    if (g == groups.end()) {
      groups.push_back({i});
    } else {
      g->push_back(i);
    }
  }
  // Rounds up to about two chunks per worker, with at least 4 runs allowed in each: 100 requests
  // on 8 jobs give 115 / 16 = 7. `jobs` must be at least 1 here, which runAll sees to.
  const size_t most = std::max<size_t>(4, (requests.size() + 2 * jobs - 1) / (2 * static_cast<size_t>(jobs)));
  std::vector<std::vector<size_t>> chunks;
  for (std::vector<size_t>& g : groups) {
    std::stable_sort(g.begin(), g.end(), [&](size_t a, size_t b) {
      const auto& ta = requests[a].taps;
      const auto& tb = requests[b].taps;
      return std::lexicographical_compare(ta.begin(), ta.end(), tb.begin(), tb.end(),
                                          [](const ScriptedTap& x, const ScriptedTap& y) {
                                            return std::tie(x.frame, x.x, x.y) < std::tie(y.frame, y.x, y.y);
                                          });
    });
    for (size_t k = 0; k < g.size(); k += most) {
      chunks.emplace_back(g.begin() + static_cast<std::ptrdiff_t>(k),
                          g.begin() + static_cast<std::ptrdiff_t>(std::min(g.size(), k + most)));
    }
  }
  return chunks;
}

// The parent's record of one running worker: its request indices, the read end of its pipe, and
// received text that doesn't yet form a full line.
struct Chunk {
  std::vector<size_t> indices;
  int fd = -1;
  std::string text;
};

}  // namespace

std::vector<RunResult> runAll(const std::vector<RunRequest>& requests, int jobs,
                              const std::function<void(size_t)>& progress) {
  std::vector<RunResult> results(requests.size());
  std::vector<bool> have(requests.size(), false);
  if (jobs < 1) jobs = 1;
  const std::vector<std::vector<size_t>> chunks = chunksOf(requests, jobs);
  std::map<pid_t, Chunk> running;
  size_t next = 0, done = 0;
  // The first result for an index wins. That lets the cleanup after a worker ends offer a failure
  // for its whole chunk without overwriting runs already reported, and progress counts each run
  // once.
  auto settle = [&](size_t index, RunResult r) {
    if (index >= results.size() || have[index]) return;
    results[index] = std::move(r);
    have[index] = true;
    ++done;
    if (progress) progress(done);
  };
  // A child gets a copy of whatever is still in the stdio buffers, so they are emptied before the
  // first fork.
  std::fflush(stdout);
  std::fflush(stderr);
  while (next < chunks.size() || !running.empty()) {
    while (next < chunks.size() && static_cast<int>(running.size()) < jobs) {
      const std::vector<size_t>& chunk = chunks[next++];
      int fds[2];
      if (pipe(fds) != 0) {
        RunResult r;
        r.error = std::string("no pipe: ") + std::strerror(errno);
        for (size_t i : chunk) settle(i, r);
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
        const int out = fds[1];
        runLevelsHere(requests, chunk, [out](size_t index, const RunResult& r) {
          // The newline ends the record, so an encoded result must not contain one.
          writeAll(out, std::to_string(index) + " " + encodeResult(r) + "\n");
        });
        close(out);
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent.
        _exit(0);
      }
      // While the parent held this write end open, read would never report the end of the pipe and
      // the worker would never be reaped.
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        RunResult r;
        r.error = std::string("no worker: ") + std::strerror(errno);
        for (size_t i : chunk) settle(i, r);
        continue;
      }
      running[pid] = Chunk{chunk, fds[0], {}};
    }
    // Read every worker's pipe, a result per line, until it closes; then reap it.
    std::vector<pollfd> polls;
    std::vector<pid_t> pids;
    for (auto& [pid, c] : running) {
      polls.push_back({c.fd, POLLIN, 0});
      pids.push_back(pid);
    }
    if (polls.empty()) continue;
    if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
    for (size_t i = 0; i < polls.size(); ++i) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Chunk& c = running[pids[i]];
      char buf[65536];
      const ssize_t n = read(c.fd, buf, sizeof buf);
      if (n > 0) {
        c.text.append(buf, static_cast<size_t>(n));
        size_t eol;
        // A read can end in the middle of a line: "3 ab\n4 c" settles run 3 and keeps "4 c" until
        // more arrives.
        while ((eol = c.text.find('\n')) != std::string::npos) {
          const std::string line = c.text.substr(0, eol);
          c.text.erase(0, eol + 1);
          char* rest = nullptr;
          const unsigned long index = std::strtoul(line.c_str(), &rest, 10);
          if (rest && *rest == ' ') settle(index, decodeResult(rest + 1));
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The pipe has reached its end or failed, so the worker is waited for and its unreported
      // runs get an error.
      close(c.fd);
      int status = 0;
      waitpid(pids[i], &status, 0);
      RunResult missing;
      if (WIFSIGNALED(status)) {
        missing.error = std::string("worker died: ") + strsignal(WTERMSIG(status));
      } else {
        missing.error = "worker ended without a report (exit " + std::to_string(WEXITSTATUS(status)) + ")";
      }
      for (size_t k : c.indices) settle(k, missing);
      // Erasing is fine here because the loop walks `polls` and `pids`, not the map, but `c` must
      // not be used afterwards.
      running.erase(pids[i]);
    }
  }
  return results;
}
