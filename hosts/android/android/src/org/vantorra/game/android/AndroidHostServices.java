package org.vantorra.game.android;

import android.app.Activity;
import android.content.SharedPreferences;
import android.util.Log;
import org.vantorra.engine.EngineActivity;
import org.vantorra.game.HostServices;

/**
 * The host services on a phone: the integer store in SharedPreferences, written with commit()
 * so that a value is on disk when setInt returns; no ad network (ads are log lines); the maker's
 * other games in the browser; exitApp finishes the activity.
 */
final class AndroidHostServices implements HostServices {
  private static final String TAG = "vantorra";
  private static final String MORE_GAMES_URL = "https://vantorra.example/games";

  private final Activity activity;
  private final SharedPreferences store;

  AndroidHostServices(Activity activity) {
    this.activity = activity;
    this.store = activity.getSharedPreferences("progress", Activity.MODE_PRIVATE);
  }

  @Override
  public void showAdmob() {
    Log.i(TAG, "ads: banner shown");
  }

  @Override
  public void hideAdmob() {
    Log.i(TAG, "ads: banner hidden");
  }

  @Override
  public void showInterlevel() {
    Log.i(TAG, "ads: interstitial shown");
  }

  @Override
  public void showMoreGames() {
    EngineActivity.openURL(MORE_GAMES_URL);
  }

  @Override
  public void exitApp() {
    activity.runOnUiThread(activity::finish);
  }

  @Override
  public void setInt(String key, int value) {
    if (!store.edit().putInt(key, value).commit()) Log.e(TAG, "progress: " + key + " not saved");
  }

  @Override
  public int getInt(String key, int fallback) {
    try {
      return store.getInt(key, fallback);
    } catch (ClassCastException e) {
      Log.e(TAG, "progress: " + key + " is not an integer; reading " + fallback);
      return fallback;
    }
  }
}
