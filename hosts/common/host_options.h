#pragma once
/// @file
/// The command line shared by the desktop and headless hosts.

#include <optional>
#include <string>
#include <vector>

/// A scripted tap: finger down and up at window pixel (x, y), origin top-left, in frame `frame`.
struct ScriptedTap {
  long frame = 0;
  int x = 0;
  int y = 0;
};

/// A scripted screenshot: the picture after frame `frame` is written to `file` as PNG.
struct ScriptedShot {
  long frame = 0;
  std::string file;
};

/// The render backend a host draws with.
enum class RendererChoice {
  Sdl,    ///< SDL's renderer (a software one when headless)
  Gles2,  ///< the GL ES 2 backend (a GL ES 2.0 window; headless: EGL without a display)
};

/// Everything a host can be told on its command line. Frames are counted from 1.
struct HostOptions {
  bool headless = false;            ///< --headless: no window, no audio, fixed 1/60 s frames
  std::optional<long> frames;       ///< --frames N: stop after N frames (headless default 600)
  std::optional<int> level;         ///< --level N: start straight into level N
  std::vector<ScriptedTap> taps;    ///< --tap F:X,Y, repeatable
  std::vector<long> backs;          ///< --back F, repeatable
  std::vector<ScriptedShot> shots;  ///< --screenshot F:FILE.png, repeatable
  int width = 960;                  ///< --size WxH, window pixels
  int height = 640;
  bool fullscreen = false;                        ///< --fullscreen (desktop)
  RendererChoice renderer = RendererChoice::Sdl;  ///< --renderer sdl|gles2
  std::optional<long> seed;                       ///< --seed S, handed to srand48
  std::optional<std::string> profile;             ///< --profile DIR, where progress.db lives
  std::vector<std::string> assets;  ///< --assets DIR, repeatable, searched before the built-in one
  std::optional<std::string> lang;  ///< --lang CODE
  bool trace = false;               ///< --trace: JSON lines of game events on stdout
  std::string moreGamesUrl;         ///< --more-games URL: the maker's page
  bool help = false;                ///< --help
};

/// Parses argv (without argv[0]). On a bad option returns no value and sets `error` to a line
/// that names the option and what was expected.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error);

/// What a host's main does with its command line: parses it into `out`; prints the usage for
/// --help (exit code 0) or the problem and the usage for a bad option (exit code 2). Returns the
/// exit code when the program should end now, or no value when it should run.
std::optional<int> readCommandLine(int argc, char** argv, const char* program, HostOptions& out);

/// The usage text printed by --help and after a bad option.
const char* hostUsage();

/// The default profile folder: $XDG_DATA_HOME/vantorra, else $HOME/.local/share/vantorra, else
/// ./vantorra-profile.
std::string defaultProfileDir();
