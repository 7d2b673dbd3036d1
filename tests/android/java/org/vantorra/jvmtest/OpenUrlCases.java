package org.vantorra.jvmtest;

import java.util.ArrayList;
import java.util.List;
import org.vantorra.engine.EngineActivity;

/**
 * What the engine activity's openURL hands to the phone's browser: web addresses only, so that a
 * bad address can never start another application (an intent:, file: or javascript: address).
 */
public final class OpenUrlCases {
  private static final Object[][] CASES = {
    {"https address", "https://www.facebook.com/vantorra.games", true},
    {"http address", "http://vantorra.example/games", true},
    {"scheme in capitals", "HTTPS://play.google.com/store/apps/details?id=com.vantorra.chickens", true},
    {"intent address", "intent://scan/#Intent;scheme=zxing;end", false},
    {"file address", "file:///data/data/org.vantorra.game/shared_prefs/progress.xml", false},
    {"javascript address", "javascript:alert(1)", false},
    {"market address", "market://details?id=com.vantorra.chickens", false},
    {"no host", "https://", false},
    {"no host before the path", "https:///etc", false},
    {"blank inside", "https://vantorra.example/a b", false},
    {"line break inside", "https://vantorra.example/\nintent://x", false},
    {"no scheme", "vantorra.example", false},
    {"empty", "", false},
    {"null", null, false},
  };

  public static void main(String[] args) {
    Checks checks = new Checks();
    List<String> opened = new ArrayList<>();
    EngineActivity.setLinkOpener(opened::add);
    for (Object[] c : CASES) {
      String url = (String) c[1];
      boolean expected = (Boolean) c[2];
      opened.clear();
      EngineActivity.openURL(url);
      checks.check(opened.equals(expected ? List.of(url) : List.of()), (expected ? "opens: " : "refuses: ") + c[0], opened);
    }
    EngineActivity.setLinkOpener(null);
    RuntimeException thrown = null;
    try {
      EngineActivity.openURL("https://vantorra.example/games");
    } catch (RuntimeException e) {
      thrown = e;
    }
    checks.check(thrown == null, "no link opener: the call is logged and ignored", thrown);
    System.exit(checks.finish());
  }
}
