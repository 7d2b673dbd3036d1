#pragma once
/// @file
/// The host services of the web page: progress in the browser's storage (KeyValueStore under
/// /progress, kept in IndexedDB), links in a new tab (http and https only), ads as log lines, and
/// exit back to the page's start.

#include <memory>
#include <string>

#include "ad_free_host.h"
#include "key_value_store.h"

/// The folder the page mounts from IndexedDB before the game starts (see web_page.js).
inline constexpr const char* kProgressDir = "/progress";

/// Host operations for the browser. One instance lives for the whole page, installed with setHost.
class WebHost : public AdFreeHost {
 public:
  /// `store` is the progress store (null: the integer calls fail and say so).
  /// `moreGamesUrl` is opened by showMoreGames.
  WebHost(std::unique_ptr<KeyValueStore> store, std::string moreGamesUrl);

  bool openURL(const std::string& url) override;
  bool showMoreGames() override;
  bool exitApp() override;
  bool setInt(const std::string& key, int value) override;
  std::optional<int> getInt(const std::string& key, int fallback) override;
  void beginBatch() override;
  void endBatch() override;

 private:
  std::unique_ptr<KeyValueStore> store_;
  std::string moreGamesUrl_;
};
