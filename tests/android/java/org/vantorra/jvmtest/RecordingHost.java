package org.vantorra.jvmtest;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import org.vantorra.engine.LinkOpener;
import org.vantorra.game.HostServices;

/** A host application kept in memory: the integer store, every call in order, the links opened. */
final class RecordingHost implements HostServices, LinkOpener {
  final Map<String, Integer> store = new LinkedHashMap<>();
  final List<String> calls = new ArrayList<>();
  final List<String> links = new ArrayList<>();
  boolean exitAsked;
  /** When set, hideAdmob throws after it was recorded (an ad network that fails). */
  boolean hideAdmobThrows;

  @Override
  public void showAdmob() {
    calls.add("showAdmob");
  }

  @Override
  public void hideAdmob() {
    calls.add("hideAdmob");
    if (hideAdmobThrows) throw new IllegalStateException("the ad network is down");
  }

  @Override
  public void showInterlevel() {
    calls.add("showInterlevel");
  }

  @Override
  public void showMoreGames() {
    calls.add("showMoreGames");
  }

  @Override
  public void exitApp() {
    calls.add("exitApp");
    exitAsked = true;
  }

  @Override
  public void setInt(String key, int value) {
    store.put(key, value);
  }

  @Override
  public int getInt(String key, int fallback) {
    return store.getOrDefault(key, fallback);
  }

  @Override
  public void open(String url) {
    links.add(url);
  }

  /** How often the host was asked for {@code call}. */
  int count(String call) {
    int n = 0;
    for (String c : calls) if (c.equals(call)) n++;
    return n;
  }
}
