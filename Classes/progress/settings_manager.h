#pragma once
/// @file
/// SettingsManager: the one keeper of everything the game remembers between runs (best scores and
/// stars, the highest level won, coins, weapon stock, comics, sound switches, the rating counter,
/// collected gifts, achievement counters), every value an integer under a text key of the host's
/// store; plus the small fixed tables several screens share and the in-game coin counter.

#include <string>

#include "engine/label.h"
#include "engine/ptr.h"
#include "engine/ref.h"
#include "progress/int_store.h"

/// Progress and settings. One instance for the process.
class SettingsManager : public engine::Ref {
 public:
  /// Levels counted by the totals.
  static constexpr int kLevelCount = 120;
  /// Levels per chapter.
  static constexpr int kLevelsPerChapter = 24;

  /// The single instance; the first call gives a new player the first-run weapons.
  static SettingsManager* sharedSettingsManager();
  /// Where the integers live (not owned; must outlive its use; nullptr: the host's store, the
  /// default). A new store gets the first-run gift if it has not had it.
  static void setStore(IntStore* store);

  /// While one lives, the store's writes are grouped: they reach the disk together or not at
  /// all (a won level's records). Nests.
  struct Batch {
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  /// Nothing of its own: makes sure the instance (and the first-run gift) exist.
  void load() {}
  /// Stores `value` under `key` in the host's store, then save().
  void setValue(const std::string& key, int value);
  /// The value under `key`; 0 if it was never written or cannot be read.
  int getInt(const std::string& key);
  /// Stores the key's value plus `delta` (saturating at the int range).
  void updateItemCount(int delta, const std::string& key);
  /// Flushes the engine's text store.
  void save();
  /// A text value in the engine's text store, then save().
  void setValue(const std::string& key, const std::string& text);
  /// The text under `key` in the engine's text store, "" if none.
  std::string getString(const std::string& key);
  /// Purges the engine's text store, then save().
  void clearSettings();
  /// Two marker lines in the log.
  void logSettings();

  /// The coin balance ("coins").
  int getCoinsCount();
  /// Adds `amount` coins and refreshes the counter; unless `silent`, counts one pick-up.
  void addCoin(int amount, bool silent);
  /// Takes `amount` coins (no floor), refreshes the counter, reports the spending.
  void deductCoin(int amount);
  /// The in-game menu's coin counter. Retained, so it can never be touched after its menu is
  /// gone; the menu hands nullptr when it leaves.
  void setCoinsLabel(engine::Label* label);
  /// The label set by setCoinsLabel, or null.
  engine::Label* coinsLabel() const { return coinsLabel_.get(); }
  /// Writes "x<balance>" into the coin counter, if one is set and still on screen.
  void showCoins();
  /// Pick-ups since the last call; resets the count.
  int getCoinsInLastLevel();

  int getMeteorCount();          ///< meteors in stock
  int getAirstrikeCount();       ///< air strikes in stock
  int getNukebombCount();        ///< nuke bombs in stock
  bool useMeteor();              ///< takes one meteor from the stock; false if there is none
  bool useAirstrike();           ///< takes one air strike; false if there is none
  bool useNukebomb();            ///< takes one nuke bomb; false if there is none
  void buyMeteor(int count);     ///< count x 3 coins, if the balance allows
  void buyAirstrike(int count);  ///< count x 5 coins, if the balance allows
  void buyNukebomb(int count);   ///< count x 10 coins, if the balance allows
  /// Unit price of weapon 0 (meteor), 1 (air strike), 2 (nuke bomb); 0 for other indexes.
  int getWeaponCost(int index);
  /// Localised name of weapon 0 to 2; "" for other indexes.
  std::string getWeaponName(int index);

  /// Keeps a won level's result if `score` beats the stored best; raises "maxlevel".
  void saveLevel(int level, int score, int stars);
  int getLevelScore(int level);  ///< best score of the level
  int getLevelStar(int level);   ///< stars of the best run
  /// Sum of best scores over the chapter's 24 levels (0-based), or all 120 for -1.
  int getTotalScoresForChapter(int chapter);
  /// Sum of stars over the chapter's 24 levels (0-based), or all 120 for -1.
  int getTotalStarsForChapter(int chapter);
  /// "maxlevel" / 24: the chapter the level selection opens on.
  int getLastPlayedChapter();

  /// Stars needed for comic 1 to 6 (0 for entry 0; 0 outside 0 to 6).
  int getStarsToComics(int comic);
  /// The highest comic whose threshold the star total reaches, once (then -1); -1 below 36 stars.
  int getUnlockedComics();
  /// Whether comic N was opened before; marks it opened if `mark`.
  bool comicsViewed(int comic, bool mark);

  /// Localised title of the chapter (0 to 6), or for -1 of the chapter of `level` (the level the
  /// caller has loaded; 0 or none: the first chapter); "" outside.
  std::string getChapterTitle(int chapter, int level = 0);
  /// The chapter's picture (0 to 6); "" outside.
  std::string getChapterImage(int chapter);

  /// Adds `delta` to the rating prompt's counter and returns it (0 only reads).
  int getRateCount(int delta);

  int selectedChapter = -1;   ///< chapter (1 to 5) whose level page was opened last
  int completedChapter = -1;  ///< chapter (0-based) whose closing animation was just shown
  bool introPending = true;   ///< the title animation has not been shown in this process

 private:
  SettingsManager();
  ~SettingsManager() override;
  void giveFirstRunGift();
  bool useWeapon(const char* key);
  void buyWeapon(int index, int count);
  int sumOverLevels(int chapter, const char* format);

  engine::Ptr<engine::Label> coinsLabel_;
  int coinsInLastLevel_ = 0;
};
