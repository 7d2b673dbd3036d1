package org.vantorra.game;

/**
 * What the host application does for the game: ads, the maker's other games, leaving the app and
 * the durable integer store. The Android activity provides one (SharedPreferences, the ad
 * network); a test provides its own.
 */
public interface HostServices {
  /** Shows the banner ad. */
  void showAdmob();

  /** Hides the banner ad. */
  void hideAdmob();

  /** Shows a full-screen ad between levels. */
  void showInterlevel();

  /** Shows the maker's other games. */
  void showMoreGames();

  /** Ends the application. */
  void exitApp();

  /** Stores {@code value} durably under {@code key}. */
  void setInt(String key, int value);

  /** The value stored under {@code key}, or {@code fallback} for a key never stored. */
  int getInt(String key, int fallback);
}
