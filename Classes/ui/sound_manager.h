#pragma once
/// @file
/// SoundManager: the gameplay effects worth loading ahead of use, and the music to start again
/// when a popup closes.

#include <string>
#include <vector>

/// Sound conventions of the game. All static.
class SoundManager {
 public:
  /// Capacity of restoredMusic, terminator included.
  static constexpr int kRestoredMusicSize = 30;
  /// The music to restart when a popup closes ("" for none): at most 29 characters. Only the
  /// popup manager fills, plays and empties it.
  static char restoredMusic[kRestoredMusicSize];

  /// Remembers `file` in restoredMusic; a name that does not fit is refused (false, nothing kept),
  /// so a wrong track is never restarted.
  static bool setRestoredMusic(const std::string& file);

  /// The 17 effects preloadSounds loads, in order.
  static const std::vector<std::string>& preloadList();
  /// Asks the sound engine to load the preload list into memory.
  static void preloadSounds();
};
