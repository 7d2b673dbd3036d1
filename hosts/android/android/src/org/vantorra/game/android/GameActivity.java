package org.vantorra.game.android;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;
import org.vantorra.engine.EngineActivity;
import org.vantorra.engine.android.EngineSurfaceView;
import org.vantorra.game.MainActivity;

/** The application's one activity: loads the library, installs the host services, shows the view. */
public final class GameActivity extends Activity {
  static {
    System.loadLibrary("vantorra");
  }

  private EngineSurfaceView view;

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    super.onCreate(savedInstanceState);
    MainActivity.setHostServices(new AndroidHostServices(this));
    EngineActivity.setLinkOpener(
        url ->
            runOnUiThread(
                () -> {
                  try {
                    startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
                  } catch (ActivityNotFoundException e) {
                    Log.w("vantorra", "no application opens " + url);
                  }
                }));
    view = new EngineSurfaceView(this);
    setContentView(view);
  }

  @Override
  protected void onPause() {
    super.onPause();
    view.onPause();
  }

  @Override
  protected void onResume() {
    super.onResume();
    view.onResume();
  }

  @Override
  public void onBackPressed() {
    view.backPressed(); // the game decides: close a popup, go back a screen, or exitApp
  }
}
