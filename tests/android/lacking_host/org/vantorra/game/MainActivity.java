package org.vantorra.game;

/**
 * A host application whose main activity lacks getInt, put before the real one on the class
 * path: the library must log the missing method, read 0 and play on.
 */
public final class MainActivity {
  private static volatile HostServices services;

  private MainActivity() {}

  public static void setHostServices(HostServices s) {
    services = s;
  }

  public static void showAdmob() {
    services.showAdmob();
  }

  public static void hideAdmob() {
    services.hideAdmob();
  }

  public static void showInterlevel() {
    services.showInterlevel();
  }

  public static void showMoreGames() {
    services.showMoreGames();
  }

  public static void exitApp() {
    services.exitApp();
  }

  public static void setInt(String key, int value) {
    services.setInt(key, value);
  }
}
