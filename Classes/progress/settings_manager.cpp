/*
 * Keeps progress as integers in an IntStore and text in the engine's UserDefault, two separate
 * stores. Integer writes go through setValue, and counters such as coins, weapon stock and the
 * rate count through updateItemCount, which reads, adds and clamps. Level and comic records use
 * keys built from a number, and totals are summed from the store on request rather than cached.
 * Only the coin label, the pick-up count and a few public fields live in memory.
 */
#include "progress/settings_manager.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "app/jni_manager.h"
#include "engine/log.h"
#include "engine/user_default.h"
#include "physics/game_hooks.h"
#include "ui/localized_string.h"

namespace {

// The host application's durable store, reached through the host bridge.
class HostIntStore : public IntStore {
 public:
  int getInt(const std::string& key, int fallback) override { return getIntJNI(key, fallback); }
  void setInt(const std::string& key, int value) override { setIntJNI(key, value); }
  void beginBatch() override { beginIntBatchJNI(); }
  void endBatch() override { endIntBatchJNI(); }
};

// Not owned; null selects the host's store.
IntStore* currentStore = nullptr;

// Chosen anew on each call, so a store set by setStore takes effect at once.
IntStore& store() {
  static HostIntStore host;
  return currentStore ? *currentStore : host;
}

struct Weapon {
  const char* nameKey;
  int price;
  const char* stockKey;
};
// The position is the weapon index used by the buy, cost and name methods. Each stock key must
// match the one its count and use methods pass.
constexpr Weapon kWeapons[] = {
    {"METEOR", 3, "MeteorCount"},
    {"AIR STRIKE", 5, "AirstrikeCount"},
    {"NUKE BOMB", 10, "NukebombCount"},
};

struct Chapter {
  const char* titleKey;
  const char* picture;
};
// Levels 1 to 120 map to entries 0 to 4; the last two hold no counted levels.
constexpr Chapter kChapters[] = {
    {"GETTING_STARTED", "yellow-glasses.pvr.ccz"},
    {"SUMMERTIME", "red-glasses.pvr.ccz"},
    {"FROZEN_SOLID", "blue-cold.pvr.ccz"},
    {"SCORCHER", "yellow-hot.pvr.ccz"},
    {"DESERT", "red-hot.pvr.ccz"},
    {"COMMING_SOON", "coming_soon.pvr.ccz"},
    {"more games", "moregames.png"},
};

// Indexed by comic number, with entry 0 as filler. The values must ascend, because
// getUnlockedComics searches from the top and stops at the first one reached.
constexpr int kComicThresholds[] = {0, 36, 72, 135, 170, 216, 288};
constexpr int kComicCount = 6;

int clampToInt(std::int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

// The format must take exactly one int. A key longer than 47 characters would be cut short.
std::string keyFor(const char* format, int n) {
  char key[48];
  std::snprintf(key, sizeof key, format, n);
  return key;
}

// %f prints six decimals, giving "openrateforversion1.000000" in the C locale. A different text
// would be a different key, and the count would start again from 0.
std::string rateKey() {
  char key[48];
  std::snprintf(key, sizeof key, "openrateforversion%f", 1.0);
  return key;
}

}  // namespace

SettingsManager* SettingsManager::sharedSettingsManager() {
  static SettingsManager* instance = new SettingsManager();  // kept for the process
  return instance;
}

// The store is switched first so that the gift lands in the new one. If this call also creates the
// instance, its constructor has already given the gift and the second attempt returns at the flag.
void SettingsManager::setStore(IntStore* newStore) {
  currentStore = newStore;
  sharedSettingsManager()->giveFirstRunGift();
}

// Nothing called from here may use sharedSettingsManager(), whose static instance is still being
// initialised.
SettingsManager::SettingsManager() { giveFirstRunGift(); }

SettingsManager::~SettingsManager() = default;

// Adds to whatever stock exists. The flag is written last, so a gift cut short is tried again at
// the next start instead of being lost.
void SettingsManager::giveFirstRunGift() {
  if (getInt("getfreeweapons") == 1) return;
  updateItemCount(1, "AirstrikeCount");
  updateItemCount(1, "MeteorCount");
  setValue("getfreeweapons", 1);
}

void SettingsManager::setValue(const std::string& key, int value) {
  store().setInt(key, value);
  save();
}

int SettingsManager::getInt(const std::string& key) { return store().getInt(key, 0); }

// The sum is made in 64 bits and then clamped: 2147483647 plus 1 stays 2147483647 instead of
// overflowing.
void SettingsManager::updateItemCount(int delta, const std::string& key) {
  setValue(key, clampToInt(static_cast<std::int64_t>(getInt(key)) + delta));
}

// Concerns the text store only; an integer is already durable when setInt returns, or grouped by
// an open batch.
void SettingsManager::save() { engine::UserDefault::sharedUserDefault()->flush(); }

void SettingsManager::setValue(const std::string& key, const std::string& text) {
  engine::UserDefault::sharedUserDefault()->setStringForKey(key, text);
  save();
}

std::string SettingsManager::getString(const std::string& key) {
  return engine::UserDefault::sharedUserDefault()->getStringForKey(key, "");
}

// Coins, scores and the other integers are not touched.
void SettingsManager::clearSettings() {
  engine::UserDefault::sharedUserDefault()->purge();
  save();
}

void SettingsManager::logSettings() {
  engine::log("------ log start---------");
  engine::log("------ log end ---------");
}

int SettingsManager::getCoinsCount() { return getInt("coins"); }

void SettingsManager::addCoin(int amount, bool silent) {
  updateItemCount(amount, "coins");
  showCoins();
  // Counts pick-ups, not coins: an amount of 5 still adds 1.
  if (!silent) ++coinsInLastLevel_;
}

// The balance may go below zero here, so a caller must check it first, as buyWeapon does.
void SettingsManager::deductCoin(int amount) {
  updateItemCount(-amount, "coins");
  showCoins();
  GameHooks::get().handleSpendCoins(amount);
}

void SettingsManager::setCoinsLabel(engine::Label* label) { coinsLabel_ = label; }

void SettingsManager::showCoins() {
  if (!coinsLabel_) return;
  if (!coinsLabel_->getParent()) {
    coinsLabel_ = nullptr;  // its menu is gone; a later menu sets its own
    return;
  }
  char text[24];
  std::snprintf(text, sizeof text, "x%d", getCoinsCount());
  coinsLabel_->setString(text);
}

int SettingsManager::getCoinsInLastLevel() {
  const int n = coinsInLastLevel_;
  coinsInLastLevel_ = 0;
  return n;
}

int SettingsManager::getMeteorCount() { return getInt("MeteorCount"); }
int SettingsManager::getAirstrikeCount() { return getInt("AirstrikeCount"); }
int SettingsManager::getNukebombCount() { return getInt("NukebombCount"); }

bool SettingsManager::useWeapon(const char* key) {
  if (getInt(key) <= 0) return false;
  updateItemCount(-1, key);
  return true;
}

bool SettingsManager::useMeteor() { return useWeapon("MeteorCount"); }
bool SettingsManager::useAirstrike() { return useWeapon("AirstrikeCount"); }
bool SettingsManager::useNukebomb() { return useWeapon("NukebombCount"); }

// The index is not checked; it must be 0 to 2.
void SettingsManager::buyWeapon(int index, int count) {
  const Weapon& weapon = kWeapons[index];
  // Multiplied in 64 bits, since 300000000 weapons at 10 coins would overflow an int. The
  // narrowing below cannot lose anything: by then the cost is positive and no larger than the
  // balance.
  const std::int64_t cost = static_cast<std::int64_t>(count) * weapon.price;
  if (count <= 0 || getCoinsCount() < cost) return;  // too few coins (or nothing to buy)
  deductCoin(static_cast<int>(cost));
  updateItemCount(count, weapon.stockKey);
}

void SettingsManager::buyMeteor(int count) { buyWeapon(0, count); }
void SettingsManager::buyAirstrike(int count) { buyWeapon(1, count); }
void SettingsManager::buyNukebomb(int count) { buyWeapon(2, count); }

int SettingsManager::getWeaponCost(int index) { return index >= 0 && index < 3 ? kWeapons[index].price : 0; }

std::string SettingsManager::getWeaponName(int index) {
  return index >= 0 && index < 3 ? LocalizedString(kWeapons[index].nameKey) : "";
}

// A negative chapter means all levels; chapter 1 covers levels 25 to 48. Each level costs one
// store read, so a full total takes 120.
int SettingsManager::sumOverLevels(int chapter, const char* format) {
  int first = 1;
  int last = kLevelCount;
  if (chapter >= 0) {
    first = chapter * kLevelsPerChapter + 1;
    last = first + kLevelsPerChapter - 1;
  }
  std::int64_t sum = 0;
  for (int level = first; level <= last; ++level) sum += getInt(keyFor(format, level));
  return clampToInt(sum);
}

int SettingsManager::getTotalScoresForChapter(int chapter) { return sumOverLevels(chapter, "level%d"); }

int SettingsManager::getTotalStarsForChapter(int chapter) { return sumOverLevels(chapter, "level%dstar"); }

int SettingsManager::getLevelScore(int level) { return getInt(keyFor("level%d", level)); }

int SettingsManager::getLevelStar(int level) { return getInt(keyFor("level%dstar", level)); }

// Begin and end each look up the current store, so setStore must not be called while a Batch
// lives.
SettingsManager::Batch::Batch() { store().beginBatch(); }

SettingsManager::Batch::~Batch() { store().endBatch(); }

void SettingsManager::saveLevel(int level, int score, int stars) {
  const Batch together;  // a kill during the save leaves all of the level's records or none
  engine::log("save %d, %d, %d", level, stars, score);
  const int before = getTotalScoresForChapter(-1);
  // Stars follow the score: a run that only equals the best score changes neither record, even
  // with more stars.
  if (score > getLevelScore(level)) {
    setValue(keyFor("level%d", level), score);
    setValue(keyFor("level%dstar", level), stars);
  }
  if (level > getInt("maxlevel")) setValue("maxlevel", level);
  // Needs the store to return values written inside the batch that is still open; otherwise the
  // total would seem unchanged and the hooks would not be called. The batch closes only after the
  // hooks have run.
  const int after = getTotalScoresForChapter(-1);
  if (after > before) {
    engine::log("send score %d", after);
    GameHooks::get().handleScore(after);
    GameHooks::get().handleStars(getTotalStarsForChapter(-1));
  }
}

int SettingsManager::getLastPlayedChapter() {
  const int maxLevel = getInt("maxlevel");
  // Winning a chapter's last level moves on to the next: 23 gives 0, 24 gives 1 and 120 gives 5.
  const int chapter = maxLevel / kLevelsPerChapter;
  engine::log("l %d ch %d", maxLevel, chapter);
  return chapter;
}

int SettingsManager::getStarsToComics(int comic) {
  return comic >= 0 && comic <= kComicCount ? kComicThresholds[comic] : 0;
}

// Looks only at the highest comic reached: 140 stars give comic 3 (135), and once its flag is set
// the answer is -1, whatever the flags of comics 1 and 2 say.
int SettingsManager::getUnlockedComics() {
  const int stars = getTotalStarsForChapter(-1);
  int comic = -1;
  for (int n = kComicCount; n >= 1; --n) {
    if (stars >= kComicThresholds[n]) {
      comic = n;
      break;
    }
  }
  engine::log("unlock %d", comic);
  if (comic < 1) return -1;
  const std::string key = keyFor("unlockedcomics%d", comic);
  if (getInt(key) == 1) return -1;
  setValue(key, 1);
  return comic;
}

bool SettingsManager::comicsViewed(int comic, bool mark) {
  const std::string key = keyFor("viewedcomics%d", comic);
  // Read before marking, so the first call with `mark` returns false and later ones true.
  const bool viewed = getInt(key) == 1;
  if (mark) setValue(key, 1);
  return viewed;
}

std::string SettingsManager::getChapterTitle(int chapter, int level) {
  // Levels count from 1, hence the subtraction: level 24 is still chapter 0 and level 25 is
  // chapter 1.
  if (chapter == -1) chapter = level > 0 ? (level - 1) / kLevelsPerChapter : 0;
  if (chapter < 0 || chapter > 6) return "";
  return LocalizedString(kChapters[chapter].titleKey);
}

std::string SettingsManager::getChapterImage(int chapter) {
  return chapter >= 0 && chapter <= 6 ? kChapters[chapter].picture : "";
}

int SettingsManager::getRateCount(int delta) {
  const std::string key = rateKey();
  // A plain read must not write to the store.
  if (delta == 0) return getInt(key);
  updateItemCount(delta, key);
  return getInt(key);
}
