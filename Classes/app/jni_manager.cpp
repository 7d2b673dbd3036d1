/*
 * Forwards game requests to the installed Host, looked up afresh on each call, so a host can be
 * swapped or removed between calls. Operations that report success go through callHost, which logs
 * a failure and drops it, so their callers never learn of it. Batching and reading an integer
 * bypass that helper: the first reports nothing and the second returns a value.
 */
#include "app/jni_manager.h"

#include <algorithm>
#include <array>

#include "app/host.h"
#include "engine/log.h"

namespace {

// Levels whose construction reaches into the banner's strip at the top of the screen.
constexpr std::array<int, 21> kLevelsWithoutBanner = {12, 17, 20, 32, 42, 48, 49,  51,  52,  66, 75,
                                                      78, 79, 80, 88, 92, 96, 107, 117, 118, 120};

// Runs one host operation; a missing host or a refused call leaves only a log line.
template <typename Call>
void callHost(const char* operation, Call call) {
  Host* host = currentHost();
  if (!host) {
    engine::log("host call %s failed: no host application", operation);
    return;
  }
  if (!call(*host)) engine::log("host call %s failed", operation);
}

}  // namespace

bool JniManager::levelHasBanner(int level) {
  return std::find(kLevelsWithoutBanner.begin(), kLevelsWithoutBanner.end(), level) ==
         kLevelsWithoutBanner.end();
}

void JniManager::openLink(const std::string& url) {
  callHost("openURL", [&](Host& h) { return h.openURL(url); });
}

void JniManager::hideAdmob() {
  callHost("hideAdmob", [](Host& h) { return h.hideAdmob(); });
}

void JniManager::showInterLevel() {
  callHost("showInterlevel", [](Host& h) { return h.showInterlevel(); });
}

void JniManager::showMoregames() {
  callHost("showMoreGames", [](Host& h) { return h.showMoreGames(); });
}

void JniManager::exitApp() {
  callHost("exitApp", [](Host& h) { return h.exitApp(); });
}

// Level 0 stops here with a log line. Level 12 passes on, is found in the table and shows nothing,
// while 13 reaches the host.
void JniManager::showAdmod(int level) {
  if (level <= 0) {
    engine::log("showAdmob asked for without a loaded level");
    return;
  }
  showAdmodOnLevel(level);
}

void JniManager::showAdmodOnLevel(int level) {
  if (!levelHasBanner(level)) return;
  callHost("showAdmob", [](Host& h) { return h.showAdmob(); });
}

void setIntJNI(const std::string& key, int value) {
  callHost("setInt", [&](Host& h) { return h.setInt(key, value); });
}

// Without a host the batch calls are silent; the setIntJNI calls between them log for themselves.
void beginIntBatchJNI() {
  if (Host* host = currentHost()) host->beginBatch();
}

void endIntBatchJNI() {
  if (Host* host = currentHost()) host->endBatch();
}

// With a fallback of 5, a missing host or a failed read still gives 0, which a caller cannot tell
// from a stored 0.
int getIntJNI(const std::string& key, int fallback) {
  Host* host = currentHost();
  if (!host) {
    engine::log("host call getInt failed: no host application");
    return 0;
  }
  std::optional<int> v = host->getInt(key, fallback);
  if (!v) {
    engine::log("host call getInt failed");
    return 0;
  }
  return *v;
}
