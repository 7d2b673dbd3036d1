#include "web_host.h"

#include <emscripten.h>

#include <utility>

#include "engine/log.h"
#include "link_opener.h"

// clang-format off
// A new tab that cannot reach back into the game's page.
EM_JS(int, vantorra_open_tab, (const char* url), {
  var w = window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  return w === null ? 0 : 1;
});

// The page's start: the same page without the query that may have sent it straight into a
// level. Progress is in IndexedDB already (every write is synced), so nothing is lost.
EM_JS(void, vantorra_return_to_start, (), {
  if (Module.vantorraPage) Module.vantorraPage.exitToStart();
});
// clang-format on

WebHost::WebHost(std::unique_ptr<KeyValueStore> store, std::string moreGamesUrl)
    : store_(std::move(store)), moreGamesUrl_(std::move(moreGamesUrl)) {}

bool WebHost::openURL(const std::string& url) {
  if (!isWebUrl(url)) {
    engine::log("links: refused to open a link that is not http or https");
    return false;
  }
  engine::log("links: opening %s in a new tab", url.c_str());
  // A blocked pop-up is no failure of the game: the browser tells the player itself.
  if (!vantorra_open_tab(url.c_str())) engine::log("links: the browser blocked the new tab");
  return true;
}

bool WebHost::showMoreGames() { return openURL(moreGamesUrl_); }

bool WebHost::exitApp() {
  engine::log("exit requested: back to the page's start");
  vantorra_return_to_start();
  return true;
}

bool WebHost::setInt(const std::string& key, int value) { return store_ && store_->setInt(key, value); }

std::optional<int> WebHost::getInt(const std::string& key, int fallback) {
  if (!store_) return std::nullopt;
  return store_->getInt(key, fallback);
}

void WebHost::beginBatch() {
  if (store_) store_->beginBatch();
}

void WebHost::endBatch() {
  if (store_) store_->endBatch();
}
