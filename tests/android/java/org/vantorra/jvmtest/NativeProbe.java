package org.vantorra.jvmtest;

/** The scenario's view into the loaded library (libvantorra_jvm_probe.so, see probe/). */
final class NativeProbe {
  private NativeProbe() {}

  /** Starts keeping log lines and posted notifications. */
  static native void install();

  /** The log lines since the last take. */
  static native String[] takeLog();

  /** The names of the notifications posted since the last take. */
  static native String[] takeNotifications();

  /** The sound backend's calls since the last take ("pauseMusic", "playMusic basic.m4a"). */
  static native String[] takeSoundCalls();

  /** Whether the background music is audible. */
  static native boolean musicPlaying();

  /** How many application objects the process made. */
  static native int applicationObjects();

  /** The running scene's identity (0: none). */
  static native long runningScene();

  /** How many frames the director has drawn. */
  static native long drawnFrames();

  /** The last frame: big-endian width and height, then RGBA rows from the top; or null. */
  static native byte[] lastFrame();
}
