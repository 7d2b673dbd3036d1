package org.vantorra.engine;

/**
 * The engine's renderer: the GL thread's way into the native library. On a phone the GL view's
 * renderer calls it from the GL thread (surface created, each frame), and the activity hands it
 * touches, the back key and its pause and resume through the view's event queue, so that every
 * call lands on that thread. On a desktop JVM a test drives it directly from one thread.
 *
 * <p>The library must be loaded (System.loadLibrary("vantorra")) before the first call.
 */
public final class EngineRenderer {
  /** A frame is never longer than this to the game, however long the thread was held up. */
  private static final float LONGEST_FRAME_SECONDS = 0.25f;

  private long lastFrameNanos = -1;

  /** The GL surface was created (the first time, or again after the GL context was lost). */
  public void onSurfaceCreated(int width, int height) {
    nativeInit(width, height);
    lastFrameNanos = -1;
  }

  /** Draws the next frame, as long after the last one as the clock says. */
  public void onDrawFrame() {
    long now = System.nanoTime();
    float seconds = lastFrameNanos < 0 ? 1f / 60f : (now - lastFrameNanos) / 1e9f;
    lastFrameNanos = now;
    drawFrame(Math.min(seconds, LONGEST_FRAME_SECONDS));
  }

  /** Steps the game by a given time and draws the frame. */
  public void drawFrame(float seconds) {
    nativeRender(seconds);
  }

  /** A finger went down at (x, y) surface pixels from the top left; ids are the pointer ids. */
  public void touchDown(int id, float x, float y) {
    nativeTouchesBegin(id, x, y);
  }

  /** The finger moved. */
  public void touchMove(int id, float x, float y) {
    nativeTouchesMove(id, x, y);
  }

  /** The finger went up. */
  public void touchUp(int id, float x, float y) {
    nativeTouchesEnd(id, x, y);
  }

  /** The system took the finger away (a gesture of its own, a dialog). */
  public void touchCancel(int id, float x, float y) {
    nativeTouchesCancel(id, x, y);
  }

  /** The device's back key. */
  public void backPressed() {
    nativeBackPressed();
  }

  /** The application went to the background. */
  public void pause() {
    nativeOnPause();
  }

  /** The application is coming back to the foreground. */
  public void resume() {
    lastFrameNanos = -1; // the time away is no game time
    nativeOnResume();
  }

  private native void nativeInit(int width, int height);

  private native void nativeRender(float seconds);

  private native void nativeTouchesBegin(int id, float x, float y);

  private native void nativeTouchesMove(int id, float x, float y);

  private native void nativeTouchesEnd(int id, float x, float y);

  private native void nativeTouchesCancel(int id, float x, float y);

  private native void nativeBackPressed();

  private native void nativeOnPause();

  private native void nativeOnResume();
}
