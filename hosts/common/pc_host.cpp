/*
 * Forwards the game's host calls to the progress store and to openWebLink, adding only the
 * null-store checks and an exit flag for the main loop.
 */
#include "pc_host.h"

#include <utility>

#include "engine/log.h"

PcHost::PcHost(std::unique_ptr<ProgressStore> store, std::string moreGamesUrl, Spawner spawn)
    : store_(std::move(store)), moreGamesUrl_(std::move(moreGamesUrl)), spawn_(std::move(spawn)) {}

bool PcHost::openURL(const std::string& url) { return openWebLink(url, spawn_); }

bool PcHost::showMoreGames() { return openWebLink(moreGamesUrl_, spawn_); }

bool PcHost::exitApp() {
  engine::log("exit requested");
  exitRequested_ = true;
  return true;
}

bool PcHost::setInt(const std::string& key, int value) {
  if (!store_) return false;
  return store_->setInt(key, value);
}

void PcHost::beginBatch() {
  if (store_) store_->beginBatch();
}

void PcHost::endBatch() {
  if (store_) store_->endBatch();
}

std::optional<int> PcHost::getInt(const std::string& key, int fallback) {
  // An empty result instead of the fallback lets the caller tell a missing store from a missing
  // key.
  if (!store_) return std::nullopt;
  return store_->getInt(key, fallback);
}
