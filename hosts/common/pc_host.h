#pragma once
/// @file
/// The host services of the desktop and headless runs: the SQLite progress store, links through
/// the desktop's browser, ads as log lines, and a quit request the main loop polls.

#include <memory>
#include <string>

#include "ad_free_host.h"
#include "link_opener.h"
#include "progress_store.h"

/// The maker's page that "more games" opens unless the player's configuration names another.
inline constexpr const char* kDefaultMoreGamesUrl = "https://vantorra.example/games";

/// Host operations for a PC. One instance lives for the whole run, installed with `setHost`.
class PcHost : public AdFreeHost {
 public:
  /// `store` may be null (no usable store): the integer calls then fail and say so.
  /// `moreGamesUrl` is opened by showMoreGames; `spawn` starts xdg-open.
  PcHost(std::unique_ptr<ProgressStore> store, std::string moreGamesUrl, Spawner spawn = spawnDetached);

  bool openURL(const std::string& url) override;
  bool showMoreGames() override;
  bool exitApp() override;
  bool setInt(const std::string& key, int value) override;
  std::optional<int> getInt(const std::string& key, int fallback) override;
  void beginBatch() override;
  void endBatch() override;

  /// True once the game asked to close; the main loop ends after the current frame.
  bool exitRequested() const { return exitRequested_; }

  /// The progress store, or null.
  ProgressStore* store() const { return store_.get(); }

 private:
  std::unique_ptr<ProgressStore> store_;
  std::string moreGamesUrl_;
  Spawner spawn_;
  bool exitRequested_ = false;
};
