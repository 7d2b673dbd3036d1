package org.vantorra.jvmtest;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.vantorra.engine.EngineRenderer;

/**
 * Plays the game through the engine's renderer as the GL thread of a phone would: fixed 1/60 s
 * frames, taps in surface pixels from the top left, and what was posted, logged and played since
 * the start, gathered from the probe after every frame.
 */
final class Driver {
  static final float FRAME_SECONDS = 1f / 60f;

  final EngineRenderer renderer = new EngineRenderer();
  final List<String> notifications = new ArrayList<>();
  final List<String> log = new ArrayList<>();
  final List<String> sounds = new ArrayList<>();
  long frame;

  /** Runs {@code count} frames. */
  void frames(int count) {
    for (int i = 0; i < count; i++) {
      renderer.drawFrame(FRAME_SECONDS);
      frame++;
      gather();
    }
  }

  /** A finger down and up at (x, y), delivered before the next frame, as a quick tap is. */
  void tap(float x, float y) {
    renderer.touchDown(0, x, y);
    renderer.touchUp(0, x, y);
    frames(1);
  }

  /** Runs frames until {@code name} is posted, at most {@code limit}; false when it never was. */
  boolean until(String name, int limit) {
    return untilIn(notifications, name, limit);
  }

  /** Runs frames until the sound call {@code call} is made, at most {@code limit}; false when never. */
  boolean untilSound(String call, int limit) {
    return untilIn(sounds, call, limit);
  }

  // Frames until `entry` joins `list` (counting from now).
  private boolean untilIn(List<String> list, String entry, int limit) {
    int seen = list.size();
    for (int i = 0; i < limit; i++) {
      frames(1);
      if (list.subList(seen, list.size()).contains(entry)) return true;
    }
    return false;
  }

  /** Takes in what the probe kept since the last call. */
  void gather() {
    notifications.addAll(Arrays.asList(NativeProbe.takeNotifications()));
    log.addAll(Arrays.asList(NativeProbe.takeLog()));
    sounds.addAll(Arrays.asList(NativeProbe.takeSoundCalls()));
  }

  /** The entries of {@code list} from index {@code from} on. */
  static List<String> since(List<String> list, int from) {
    return new ArrayList<>(list.subList(from, list.size()));
  }

  /** Log lines holding {@code text}. */
  List<String> logLines(String text) {
    List<String> found = new ArrayList<>();
    for (String line : log) if (line.contains(text)) found.add(line);
    return found;
  }
}
