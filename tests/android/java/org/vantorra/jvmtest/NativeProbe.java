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

  /** Makes an offscreen GL ES 2 context current on this thread, as the phone's GL view does. */
  static native boolean makeGlContext(int width, int height);

  /** Destroys the context and makes a new one current: the context lost while the app was away. */
  static native boolean loseGlContext();

  /** Textures the GL ES 2 backend uploaded again at the last renderer restart (-1: other backend). */
  static native int reuploadedTextures();

  /** The last frame: big-endian width and height, then RGBA rows from the top; or null. */
  static native byte[] lastFrame();
}
