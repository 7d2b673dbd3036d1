#pragma once
/// @file
/// The game's side of the host's lifecycle: library load, renderer (re)initialisation, going to
/// the background and coming back. The host calls the four entry points below, on the game
/// thread, one at a time; they create the one application object, configure the director, run
/// the first scene, and pause or resume the game and its music.

#include <optional>

/// What the host learned from its command line that changes how the game starts.
struct LaunchOptions {
  std::optional<int> level;  ///< start straight into this level instead of the intro
};

/// The application object; exactly one exists per process, made at the first renderer start.
class AppDelegate {
 public:
  /// The launch hook: texture and frame settings, then the first scene. Returns true on success.
  bool applicationDidFinishLaunching();
  /// The background hook: "PAUSE_GAME", then the director stops and pauses, then the music pauses.
  void applicationDidEnterBackground();
  /// The foreground hook: the director resumes and animates again; music that was playing when
  /// the app left resumes, music that was stopped stays stopped.
  void applicationWillEnterForeground();

  /// The application object, or null before the first renderer start.
  static AppDelegate* sharedApplication();
  /// How many application objects this process made (1 after any number of renderer starts).
  static int instancesMade();

 private:
  friend void appRendererInit(int width, int height);
  AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  bool musicPausedByBackground_ = false;
};

/// The JNI version a JNI host expects back from library load (1.4).
inline constexpr int kJniVersion = 0x00010004;

/// Library load: remembers the launch options for the first renderer start. Returns kJniVersion.
int appLibraryLoaded(const LaunchOptions& options = {});

/// The host's renderer is ready with a surface of width × height pixels. The first call of a
/// process sets the window size, makes the application object and launches it. Any later call
/// (the drawing context was lost and made again) reloads textures and drawing state and posts
/// "event_come_to_foreground", once per call; it makes no second application object and leaves
/// the scene alone.
void appRendererInit(int width, int height);

/// The app went to the background (minimised, focus lost).
void appDidEnterBackground();

/// The app is coming back to the foreground.
void appWillEnterForeground();
