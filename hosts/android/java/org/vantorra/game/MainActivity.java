package org.vantorra.game;

/**
 * The host's main activity class as the native library sees it: the static methods the game
 * calls on the GL thread, each handed to the installed {@link HostServices}. Without services a
 * call is logged and does nothing, and getInt gives the fallback.
 */
public final class MainActivity {
  private static volatile HostServices services;

  private MainActivity() {}

  /** Installs the services the static methods hand their calls to (null: none). */
  public static void setHostServices(HostServices s) {
    services = s;
  }

  public static void showAdmob() {
    HostServices s = services("showAdmob");
    if (s != null) s.showAdmob();
  }

  public static void hideAdmob() {
    HostServices s = services("hideAdmob");
    if (s != null) s.hideAdmob();
  }

  public static void showInterlevel() {
    HostServices s = services("showInterlevel");
    if (s != null) s.showInterlevel();
  }

  public static void showMoreGames() {
    HostServices s = services("showMoreGames");
    if (s != null) s.showMoreGames();
  }

  public static void exitApp() {
    HostServices s = services("exitApp");
    if (s != null) s.exitApp();
  }

  public static void setInt(String key, int value) {
    HostServices s = services("setInt");
    if (s != null) s.setInt(key, value);
  }

  public static int getInt(String key, int fallback) {
    HostServices s = services("getInt");
    return s != null ? s.getInt(key, fallback) : fallback;
  }

  private static HostServices services(String call) {
    HostServices s = services;
    if (s == null) System.err.println("vantorra: " + call + " ignored: no host services installed");
    return s;
  }
}
