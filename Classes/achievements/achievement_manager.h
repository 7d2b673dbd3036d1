#pragma once
/// @file
/// AchievementManager: counts what the player does toward the 26 achievements, keeps every counter
/// in the progress store under the achievement's name (999 once unlocked), and announces an
/// unlock with a banner that slides down from the top edge. Banners raised together queue up,
/// each 3 s after the one before.

#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {
class Node;
}  // namespace engine
class GameObject;
class SettingsManager;

/// One achievement: its storage key (also the stem of its texts and icon) and how many events
/// unlock it.
struct Achievement {
  const char* name;
  int threshold;
};

/// The achievements' bookkeeping and banners. One instance for the process.
class AchievementManager : public engine::Ref {
 public:
  /// The stored value that marks an achievement unlocked (any value at or above it counts).
  static constexpr int kUnlocked = 999;
  /// Seconds between two banners raised at the same moment.
  static constexpr float kBannerStagger = 3.0f;
  /// Total coins spent, kept for "WarChest".
  static constexpr const char* kSpentCoinsKey = "WarChest_spendcoins";
  /// Coins that must have been spent in all for "WarChest".
  static constexpr int kWarChestCoins = 50;
  /// Titles at least this long (bytes) are shortened on the banner, except in Russian.
  static constexpr std::size_t kLongTitle = 19;
  /// Bytes of a shortened title kept before the "...".
  static constexpr std::size_t kShortTitle = 17;
  /// Depth of a banner in the running scene: above every layer and popup.
  static constexpr int kBannerDepth = 501;
  /// The banner's slide-in chime.
  static constexpr const char* kBannerSound = "achievement.mp3";

  /// The 26 achievements in the order of the achievements list.
  static const std::vector<Achievement>& all();
  /// The single instance.
  static AchievementManager* sharedAchievementManager();

  /// Counts one event for `name` (threshold `threshold`); `text` is the banner's title. Returns
  /// true when this event unlocked it.
  bool saveAchievement(const std::string& name, int threshold, const std::string& text);
  /// The threshold of the achievement `name` (0 for an unknown name).
  static int threshold(const std::string& name);
  /// Whether `name` is unlocked (its stored value is 999 or more).
  bool isUnlocked(const std::string& name);

  /// A destroyed object that scored: eggs, chickens by colour and in all, glass, gems.
  void handleDestroyed(GameObject* object);
  void handleWeapon(int code);        ///< 55 air strike, 56 meteor, 57 nuke bomb
  void handleLevels(int level);       ///< a chapter's last level won: 24, 48, 72, 96 count
  void handleTaps(int taps);          ///< a level ended after 1 tap, or after 10 or more
  void handleSpendCoins(int amount);  ///< coins spent (any amount)
  void handleScore(int total);        ///< total of the best scores; 500000 or more counts
  void handleStars(int total);        ///< total stars; 360 (all of them) counts
  void handleBestScore();             ///< a level's stored best beaten
  void handleCollectCoins();          ///< a coin collected by a tap
  void handleWoods();                 ///< a wooden block cut by a tap
  void handleExplosion();             ///< something exploded
  void handleComics();                ///< a comic opened
  void handleFriends();               ///< the player followed the game on a social network

  /// End of a banner's run: removes it and frees its place in the queue.
  void removeAchievement(engine::Node* banner);
  /// Seconds the next banner waits before it slides in.
  float announceDelay = 0;

  /// The banner's title for `text`: long titles (19 bytes or more) are cut to their first 17
  /// bytes, backed off to the last whole UTF-8 character, followed by "..."; Russian titles are
  /// never cut. Upper case (ASCII letters only).
  static std::string bannerTitle(const std::string& text, bool russian);
  /// The icon file of an achievement: its name in lower case plus ".png".
  static std::string iconFile(const std::string& name);
  /// The localised title of an achievement ("ACHIEVEMENT_" + name).
  static std::string title(const std::string& name);

  /// A banner left the scene before its run ended (the scene was replaced): frees its place.
  void bannerGone(engine::Node* banner);

 private:
  AchievementManager();
  void count(const char* name);
  void raiseBanner(const std::string& name, const std::string& text);
  void freeSlot(engine::Node* banner);

  SettingsManager* settings_ = nullptr;
  std::vector<engine::Node*> banners_;  // banners still holding a place in the queue (not owned)
};
