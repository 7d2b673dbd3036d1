#include "link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/log.h"

extern char** environ;

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// The unreserved, reserved and percent characters of RFC 3986.
bool isUrlChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// A refused URL may carry anything; the log gets a printable, bounded copy.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s.substr(0, 200)) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  if (s.size() > 200) out += "...";
  return out;
}

}  // namespace

bool isWebUrl(const std::string& url) {
  size_t rest;
  if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  for (unsigned char c : url) {
    if (!isUrlChar(c)) return false;
  }
  return true;
}

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    engine::log("cannot start %s: %s", args[0], std::strerror(rc));
    return false;
  }
  // The opener returns at once on a desktop; waiting on a side thread keeps it from lingering as
  // a zombie without blocking the frame loop.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool openWebLink(const std::string& url, const Spawner& spawn) {
  if (!isWebUrl(url)) {
    engine::log("refused to open link \"%s\": only http and https links are opened", printable(url).c_str());
    return false;
  }
  engine::log("opening link %s", url.c_str());
  return spawn({"xdg-open", url});
}
