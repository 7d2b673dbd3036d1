package org.vantorra.engine;

/** Opens a web address outside the game (on a phone: the browser, through an Intent). */
public interface LinkOpener {
  /** Opens {@code url}, an http or https address. */
  void open(String url);
}
