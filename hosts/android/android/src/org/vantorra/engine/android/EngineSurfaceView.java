package org.vantorra.engine.android;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;
import org.vantorra.engine.EngineRenderer;

/**
 * The game's GL ES 2 view: forwards the GL thread's surface and frame calls, and (through the
 * view's event queue, so that they land on the GL thread) touches, the back key, pause and
 * resume, to the {@link EngineRenderer}. Nothing else happens here.
 */
public final class EngineSurfaceView extends GLSurfaceView {
  private final EngineRenderer engine = new EngineRenderer();

  public EngineSurfaceView(Context context) {
    super(context);
    setEGLContextClientVersion(2);
    setPreserveEGLContextOnPause(true);
    setRenderer(
        new Renderer() {
          private boolean surfaceNew;

          @Override
          public void onSurfaceCreated(GL10 unused, EGLConfig config) {
            surfaceNew = true; // the size comes with onSurfaceChanged, right after
          }

          @Override
          public void onSurfaceChanged(GL10 unused, int width, int height) {
            if (!surfaceNew) return;
            surfaceNew = false;
            engine.onSurfaceCreated(width, height);
          }

          @Override
          public void onDrawFrame(GL10 unused) {
            engine.onDrawFrame();
          }
        });
  }

  @Override
  public void onPause() {
    queueEvent(engine::pause);
    super.onPause();
  }

  @Override
  public void onResume() {
    super.onResume();
    queueEvent(engine::resume);
  }

  /** The activity's back key. */
  public void backPressed() {
    queueEvent(engine::backPressed);
  }

  @Override
  public boolean onTouchEvent(MotionEvent event) {
    int action = event.getActionMasked();
    int index = event.getActionIndex();
    // MotionEvent is recycled once this returns: copy what the GL thread needs.
    final int count = event.getPointerCount();
    final int[] ids = new int[count];
    final float[] xs = new float[count];
    final float[] ys = new float[count];
    for (int i = 0; i < count; i++) {
      ids[i] = event.getPointerId(i);
      xs[i] = event.getX(i);
      ys[i] = event.getY(i);
    }
    switch (action) {
      case MotionEvent.ACTION_DOWN:
      case MotionEvent.ACTION_POINTER_DOWN:
        queueEvent(() -> engine.touchDown(ids[index], xs[index], ys[index]));
        return true;
      case MotionEvent.ACTION_UP:
      case MotionEvent.ACTION_POINTER_UP:
        queueEvent(() -> engine.touchUp(ids[index], xs[index], ys[index]));
        return true;
      case MotionEvent.ACTION_MOVE:
        queueEvent(
            () -> {
              for (int i = 0; i < count; i++) engine.touchMove(ids[i], xs[i], ys[i]);
            });
        return true;
      case MotionEvent.ACTION_CANCEL:
        queueEvent(
            () -> {
              for (int i = 0; i < count; i++) engine.touchCancel(ids[i], xs[i], ys[i]);
            });
        return true;
      default:
        return super.onTouchEvent(event);
    }
  }
}
