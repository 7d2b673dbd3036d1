#pragma once
/// @file
/// The game's only way out to its host application: ads, links, the maker's other games,
/// leaving the app and the durable integer store. A call the host cannot carry out (no host
/// installed, or the host reports a failure) writes a log line and does nothing else.

#include <string>

/// Stateless facade of host operations.
class JniManager {
 public:
  /// Opens `url` outside the game (store page, credits links).
  static void openLink(const std::string& url);
  /// Hides the banner ad.
  static void hideAdmob();
  /// Shows a full-screen ad between levels.
  static void showInterLevel();
  /// Shows the maker's other games.
  static void showMoregames();
  /// Asks the host to close the application.
  static void exitApp();

  /// Shows the banner ad, except on the levels that keep the whole screen (see `levelHasBanner`).
  /// `level` is the level loaded by the caller; 0 (none loaded) writes a log line and shows nothing.
  static void showAdmod(int level);
  /// `showAdmod` for a known level number: calls the host's "showAdmob" unless the level is one
  /// of those without a banner.
  static void showAdmodOnLevel(int level);

  /// False for the 21 levels whose layout needs the banner's space:
  /// 12, 17, 20, 32, 42, 48, 49, 51, 52, 66, 75, 78, 79, 80, 88, 92, 96, 107, 117, 118, 120.
  static bool levelHasBanner(int level);
};

/// Stores `value` durably under `key` in the host's integer store.
void setIntJNI(const std::string& key, int value);

/// The host writes the setIntJNI calls up to the matching endIntBatchJNI together: all of them
/// or none. Batches nest.
void beginIntBatchJNI();
void endIntBatchJNI();

/// The integer stored under `key`; `fallback` for a key never stored; 0 when the host cannot
/// answer.
int getIntJNI(const std::string& key, int fallback);
