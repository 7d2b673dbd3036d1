package org.vantorra.jvmtest;

import java.io.File;
import java.util.List;
import java.util.Map;
import org.vantorra.engine.EngineActivity;
import org.vantorra.game.HostServices;

/**
 * The Android host's scenario on a desktop JVM: the library loaded as a phone loads it, the first
 * renderer start, the way from the intro into level 1 by taps (with a link opened from the
 * settings on the way), level 1 won, the app to the background and back, a second renderer start
 * and the back key, checked against what the host's store, calls and links hold and what the
 * library posted, played and drew.
 *
 * <p>Arguments: libvantorra.so, the probe library, the mode, and optionally a folder for pictures.
 * Modes: "full"; "lacking-getInt", when the host's main activity on the class path has no getInt
 * (and its hideAdmob throws); "no-host-class", when the class path has no host main activity.
 */
public final class JvmScenario {
  private static final int WIDTH = 960;
  private static final int HEIGHT = 640;
  private static final String FACEBOOK = "https://www.facebook.com/vantorra.games";

  private static final String HOST_CLASS = "org.vantorra.game.MainActivity";

  private final Checks checks = new Checks();
  private final RecordingHost host = new RecordingHost();
  private final Driver game = new Driver();
  private final String mode;
  private final File pictures;

  private JvmScenario(String mode, File pictures) {
    this.mode = mode;
    this.pictures = pictures;
  }

  private boolean full() {
    return mode.equals("full");
  }

  private boolean lackingGetInt() {
    return mode.equals("lacking-getInt");
  }

  private boolean noHostClass() {
    return mode.equals("no-host-class");
  }

  public static void main(String[] args) throws Exception {
    if (args.length < 3) {
      System.err.println("usage: JvmScenario LIBVANTORRA PROBE full|lacking-getInt|no-host-class [PICTURE_DIR]");
      System.exit(2);
    }
    System.load(new File(args[0]).getAbsolutePath()); // JNI_OnLoad; a wrong version fails here
    System.load(new File(args[1]).getAbsolutePath());
    File pictures = args.length > 3 ? new File(args[3]) : null;
    if (pictures != null) pictures.mkdirs();
    JvmScenario s = new JvmScenario(args[2], pictures);
    s.run();
    System.exit(s.checks.finish());
  }

  private void run() throws Exception {
    // What the Android activity does in onCreate, before the GL thread starts.
    host.hideAdmobThrows = lackingGetInt();
    installHostServices();
    EngineActivity.setLinkOpener(host);
    NativeProbe.install();
    checks.check(NativeProbe.applicationObjects() == 0, "library load makes no application object");

    beforeTheRendererStarts();
    firstRendererStart();
    throughTheMenusIntoLevel1();
    winLevel1();
    if (full()) {
      toTheBackgroundAndBack();
      secondRendererStart();
    }
    if (!noHostClass()) backKeyAtTheLevelEnd();
    checks.check(NativeProbe.applicationObjects() == 1, "one application object for the whole run");
  }

  // Through reflection, so that the run also works with no host main activity on the class path.
  private void installHostServices() throws ReflectiveOperationException {
    Class<?> main = null;
    try {
      main = Class.forName(HOST_CLASS);
    } catch (ClassNotFoundException e) {
      // only in the run without one
    }
    checks.check((main == null) == noHostClass(), noHostClass() ? "the class path holds no host main activity"
        : "the host's main activity is on the class path");
    if (main != null) main.getMethod("setHostServices", HostServices.class).invoke(null, host);
  }

  private void beforeTheRendererStarts() {
    game.frames(3);
    game.tap(480, 320);
    game.renderer.backPressed();
    game.renderer.pause();
    game.renderer.resume();
    checks.check(NativeProbe.drawnFrames() == 0 && NativeProbe.runningScene() == 0 && game.notifications.isEmpty(),
        "frames, touches, the back key and the lifecycle before the renderer start do nothing");
    // A GL view whose context could not be made: the start is logged and the game waits.
    game.renderer.onSurfaceCreated(WIDTH, HEIGHT);
    game.gather();
    checks.check(NativeProbe.applicationObjects() == 0 && !game.logLines("no GL ES 2 renderer").isEmpty(),
        "a renderer start without a GL context is logged and starts nothing", game.log);
  }

  private void firstRendererStart() {
    // The GL view makes its context current on the GL thread, then starts the renderer.
    checks.check(NativeProbe.makeGlContext(WIDTH, HEIGHT), "an offscreen GL ES 2 context is current");
    game.renderer.onSurfaceCreated(WIDTH, HEIGHT);
    game.frames(1);
    checks.check(NativeProbe.applicationObjects() == 1, "the first renderer start makes the application object");
    checks.check(NativeProbe.reuploadedTextures() == 0, "the game draws through the GL ES 2 backend",
        NativeProbe.reuploadedTextures());
    checks.check(NativeProbe.runningScene() != 0, "the first scene runs");
    checks.check(game.until("END_INTRO", 600), "the intro ends", game.notifications);
    Picture title = Picture.lastFrame();
    save(title, "title.png");
    checks.check(title != null && title.width == WIDTH && title.height == HEIGHT, "frames are drawn at the surface size");
    checks.check(title != null && title.distinctColours() > 100, "the title screen is drawn",
        title == null ? "no picture" : title.distinctColours() + " colours");
  }

  private void throughTheMenusIntoLevel1() {
    game.frames(60); // the buttons hop up
    game.tap(900, 580); // the settings cluster
    game.frames(50);
    game.tap(810, 275); // follow the maker: the link goes out through the engine's activity
    game.frames(30);
    checks.check(host.links.equals(List.of(FACEBOOK)), "the settings' link reaches the engine activity's openURL", host.links);
    if (!noHostClass()) {
      checks.check(host.store.getOrDefault("Supporter", 0) == 999,
          "following the maker stores the Supporter achievement", host.store.get("Supporter"));
    }
    game.tap(900, 563); // fold the cluster
    game.frames(30);
    game.tap(480, 580); // play
    checks.check(game.until("HOLE_TRANSITION_COMPLETE", 300), "play leads to the level selection");
    game.frames(300); // the chapter strip comes in
    game.tap(480, 320); // the first chapter
    game.frames(150); // its eggs come in
    int admobBefore = host.count("showAdmob");
    game.tap(133, 150); // its first egg
    checks.check(game.untilSound("playMusic basic.m4a", 300), "level 1 starts with its music");
    if (!noHostClass()) {
      checks.check(host.count("showAdmob") == admobBefore + 1, "level 1 asks the host for its banner", host.calls);
    }
  }

  private void winLevel1() {
    game.frames(50);
    game.tap(805, 430); // closes the lesson
    game.frames(29);
    game.tap(555, 468); // the winning tap
    checks.check(game.until("WIN_LEVEL", 400), "level 1 is won");
    game.frames(120); // the level-end popup comes in
    save(Picture.lastFrame(), "won.png");
    if (noHostClass()) {
      List<String> missing = game.logLines("class org/vantorra/game/MainActivity not found");
      checks.check(host.store.isEmpty() && !missing.isEmpty() && missing.size() == game.logLines("java call").size(),
          "every host call is logged as lacking its class and ignored", missing.isEmpty() ? "no line" : missing.get(0));
      return;
    }
    storeHoldsTheWin();
    if (lackingGetInt()) {
      List<String> lines = game.logLines("has no static method getInt(Ljava/lang/String;I)I");
      checks.check(!lines.isEmpty() && lines.get(0).contains("org/vantorra/game/MainActivity"),
          "the missing getInt is logged", lines.isEmpty() ? "no line" : lines.get(0));
      checks.check(!game.logLines("host call getInt failed").isEmpty(), "each failed store read says so");
      List<String> threw = game.logLines("java call hideAdmob: org/vantorra/game/MainActivity.hideAdmob threw");
      checks.check(host.count("hideAdmob") > 0 && threw.size() == host.count("hideAdmob"),
          "each hideAdmob that threw is logged and cleared", threw);
      checks.check(game.logLines("java call").size() == game.logLines("java call getInt").size() + threw.size(),
          "nothing but getInt is missing");
    } else {
      checks.check(game.logLines("java call").isEmpty(), "every host call found its method", game.logLines("java call"));
    }
  }

  // What saving a won level and the first run write.
  private void storeHoldsTheWin() {
    Map<String, Integer> s = host.store;
    checks.check(Integer.valueOf(2500).equals(s.get("level1")), "the store holds level 1's score", s.get("level1"));
    checks.check(Integer.valueOf(3).equals(s.get("level1star")), "the store holds level 1's stars", s.get("level1star"));
    checks.check(Integer.valueOf(1).equals(s.get("maxlevel")), "the store holds the highest level won",
        s.get("maxlevel"));
    checks.check(Integer.valueOf(1).equals(s.get("getfreeweapons")) && Integer.valueOf(1).equals(s.get("MeteorCount"))
        && Integer.valueOf(1).equals(s.get("AirstrikeCount")), "the store holds the first-run gift", s);
    checks.check(Integer.valueOf(999).equals(s.get("LuckyPunch")), "the store holds the achievement of the win",
        s.get("LuckyPunch"));
  }

  private void toTheBackgroundAndBack() {
    checks.check(NativeProbe.musicPlaying(), "the level's music plays before the app leaves");
    int posted = game.notifications.size();
    int sounds = game.sounds.size();
    int hidden = host.count("hideAdmob");
    long drawn = NativeProbe.drawnFrames();
    game.renderer.pause();
    game.gather();
    checks.check(Driver.since(game.notifications, posted).equals(List.of("PAUSE_GAME")), "going away posts PAUSE_GAME",
        Driver.since(game.notifications, posted));
    checks.check(Driver.since(game.sounds, sounds).contains("pauseMusic") && !NativeProbe.musicPlaying(),
        "going away pauses the music", Driver.since(game.sounds, sounds));
    // The level is won and its popup is up: no pause menu opens unseen under it.
    checks.check(host.count("hideAdmob") == hidden, "at the level end going away opens no pause menu", host.calls);
    game.frames(10); // a late frame while away draws nothing
    checks.check(NativeProbe.drawnFrames() == drawn, "nothing is drawn while away");

    posted = game.notifications.size();
    sounds = game.sounds.size();
    game.renderer.resume();
    game.gather();
    checks.check(Driver.since(game.notifications, posted).isEmpty(), "coming back posts nothing by itself",
        Driver.since(game.notifications, posted));
    checks.check(Driver.since(game.sounds, sounds).contains("resumeMusic") && NativeProbe.musicPlaying(),
        "coming back resumes the music", Driver.since(game.sounds, sounds));
  }

  private void secondRendererStart() {
    game.frames(2);
    Picture before = Picture.lastFrame();
    save(before, "paused-before-context-loss.png");
    long scene = NativeProbe.runningScene();
    int posted = game.notifications.size();
    // Back from the background the GL view has a new context: the old one and all it held is gone.
    checks.check(NativeProbe.loseGlContext(), "the GL context is made anew");
    game.renderer.onSurfaceCreated(WIDTH, HEIGHT);
    game.gather();
    checks.check(Driver.since(game.notifications, posted).equals(List.of("event_come_to_foreground")),
        "the second renderer start posts event_come_to_foreground once", Driver.since(game.notifications, posted));
    checks.check(NativeProbe.applicationObjects() == 1, "the second renderer start makes no second application object");
    checks.check(NativeProbe.runningScene() == scene, "the second renderer start keeps the scene");
    checks.check(NativeProbe.reuploadedTextures() > 0 && game.logLines("could not be reloaded").isEmpty(),
        "every texture is reloaded", NativeProbe.reuploadedTextures() + " uploaded again, "
            + game.logLines("could not be reloaded"));
    game.frames(2);
    Picture after = Picture.lastFrame();
    save(after, "paused-after-context-loss.png");
    double diff = before == null ? Double.POSITIVE_INFINITY : before.meanDifference(after);
    System.out.printf("     %d textures uploaded again; picture before and after: mean difference %.3f%n",
        NativeProbe.reuploadedTextures(), diff);
    checks.check(diff < 1.0, "the picture after the second renderer start is the one before it",
        "mean difference " + diff);
  }

  private void backKeyAtTheLevelEnd() {
    int shown = host.count("showAdmob");
    int hidden = host.count("hideAdmob");
    game.renderer.backPressed();
    game.frames(5);
    // The popup covers the level: the back key opens no pause menu under it and closes none.
    checks.check(host.count("hideAdmob") == hidden && host.count("showAdmob") == shown,
        "the back key at the level end opens and closes no hidden pause menu", host.calls);
    game.frames(30);
    save(Picture.lastFrame(), "after-back-key.png");
    checks.check(!host.exitAsked, "the back key in a level does not end the app");
  }

  private void save(Picture picture, String name) {
    if (pictures == null || picture == null) return;
    try {
      picture.save(new File(pictures, name));
    } catch (java.io.IOException e) {
      System.out.println("could not write " + name + ": " + e.getMessage());
    }
  }
}
