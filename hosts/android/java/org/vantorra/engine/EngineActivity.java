package org.vantorra.engine;

/**
 * The engine's activity class as the native library sees it: the holder of "openURL", which the
 * library calls on the GL thread. The Android activity installs the {@link LinkOpener} that does
 * the opening; this class only decides what may be opened.
 */
public final class EngineActivity {
  private static volatile LinkOpener linkOpener;

  private EngineActivity() {}

  /** Installs what opens links (null: none, links are refused with a log line). */
  public static void setLinkOpener(LinkOpener opener) {
    linkOpener = opener;
  }

  /**
   * Called by the library: opens {@code url} outside the game. Only http and https addresses are
   * opened; anything else (another scheme, no address at all) is refused with a log line, so that
   * a bad address can never start some other application.
   */
  public static void openURL(String url) {
    if (!isWebAddress(url)) {
      System.err.println("vantorra: not opening \"" + url + "\": not an http or https address");
      return;
    }
    LinkOpener opener = linkOpener;
    if (opener == null) {
      System.err.println("vantorra: not opening " + url + ": no link opener installed");
      return;
    }
    opener.open(url);
  }

  /** Whether {@code url} is an http or https address with a host. */
  public static boolean isWebAddress(String url) {
    if (url == null) return false;
    String lower = url.toLowerCase(java.util.Locale.ROOT);
    String rest;
    if (lower.startsWith("https://")) {
      rest = url.substring(8);
    } else if (lower.startsWith("http://")) {
      rest = url.substring(7);
    } else {
      return false;
    }
    if (rest.isEmpty() || rest.startsWith("/")) return false;
    for (int i = 0; i < url.length(); i++) {
      char c = url.charAt(i);
      if (c <= ' ' || c == 0x7f) return false; // no blanks or control characters in an address
    }
    return true;
  }
}
