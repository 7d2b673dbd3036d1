package org.vantorra.jvmtest;

import java.util.ArrayList;
import java.util.List;

/** Collects the scenario's checks; a failed one is printed at once and the run goes on. */
final class Checks {
  private int passed;
  private final List<String> failed = new ArrayList<>();

  /** Records {@code what}; {@code detail} says what was seen when it fails. */
  void check(boolean ok, String what, Object detail) {
    if (ok) {
      passed++;
      System.out.println("ok   " + what);
    } else {
      failed.add(what);
      System.out.println("FAIL " + what + " (saw " + detail + ")");
    }
  }

  void check(boolean ok, String what) {
    check(ok, what, "otherwise");
  }

  /** Prints the closing line; the process exit code. */
  int finish() {
    System.out.println(passed + " passed, " + failed.size() + " failed");
    return failed.isEmpty() ? 0 : 1;
  }
}
