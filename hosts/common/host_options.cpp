/*
 * Turns the command line into a HostOptions value, and the first bad option ends parsing with an
 * error text and no result. A host's main calls readCommandLine, which drops the program name,
 * runs parseHostOptions and maps the outcome to an exit code or to "keep running". The parser
 * walks the arguments once, fetching the value of an option that takes one before checking it.
 * Numbers must fill their whole text, which parseNumber enforces for all the numeric options.
 */
#include "host_options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "level/levels.h"
#include "pc_host.h"

namespace {

// Succeeds only if the entire text is one number that fits T: "12x" stops at the x and fails, as
// do a leading blank, a plus sign and an overflow. After a failure out may already hold a value,
// 12 in that example, so callers must not use it.
template <typename T>
bool parseNumber(std::string_view s, T& out) {
  if (s.empty()) return false;
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// "F:REST" with a frame number of at least 1.
bool splitFrame(const std::string& value, long& frame, std::string& rest) {
  // Splitting at the first colon leaves later ones in the rest: "5:a:b.png" gives frame 5 and
  // "a:b.png".
  size_t colon = value.find(':');
  if (colon == std::string::npos) return false;
  rest = value.substr(colon + 1);
  return parseNumber(std::string_view(value).substr(0, colon), frame) && frame >= 1;
}

}  // namespace

// The defaults and the level range are plain text here, while parsing uses HostOptions and
// Levels::kLevelCount, so a change there needs one here too.
const char* hostUsage() {
  return "usage: vantorra [options]\n"
         "  --size WxH            window size in pixels (default 960x640)\n"
         "  --fullscreen          fill the screen (desktop)\n"
         "  --renderer sdl|gles2  draw with SDL's renderer (default) or with GL ES 2\n"
         "  --profile DIR         where progress.db is kept (default $XDG_DATA_HOME/vantorra;\n"
         "                        headless runs keep progress in memory unless given)\n"
         "  --assets DIR          an extra asset folder, searched first (repeatable)\n"
         "  --lang CODE           texts in this language instead of the system's (en, ru, ...)\n"
         "  --level N             start straight into level N (1 to 120)\n"
         "  --more-games URL      the page \"more games\" opens\n"
         "  --headless            no window and no sound, fixed 1/60 s frames; then also:\n"
         "    --frames N          run N frames (default 600)\n"
         "    --tap F:X,Y         finger down and up at window pixel X,Y (top-left origin) in frame F\n"
         "    --back F            the back key in frame F\n"
         "    --screenshot F:FILE.png  write the picture after frame F\n"
         "    --seed S            seed the game's random numbers (srand48)\n"
         "    --trace             one JSON line per game event on stdout\n"
         "  --help                this text\n";
}

std::string defaultProfileDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts; an empty or relative value falls through to HOME.
  if (xdg && *xdg == '/') return std::string(xdg) + "/vantorra";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/vantorra";
  return "vantorra-profile";
}

// A repeated single-value option keeps its last value, while taps, back keys, screenshots and
// asset folders add up. --help does not stop the walk, so a bad option after it is still an error.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error) {
  HostOptions o;
  o.moreGamesUrl = kDefaultMoreGamesUrl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto bad = [&](const std::string& what) {
      error = a + ": " + what;
      return std::nullopt;
    };
    // A new option that reads v must be listed here too, or its branch sees an empty string.
    auto takesValue = a == "--frames" || a == "--level" || a == "--tap" || a == "--back" ||
                      a == "--screenshot" || a == "--size" || a == "--seed" || a == "--profile" ||
                      a == "--assets" || a == "--lang" || a == "--more-games" || a == "--renderer";
    std::string v;
    if (takesValue) {
      if (i + 1 >= args.size()) return bad("needs a value");
      // The next argument is taken whatever it looks like, so "--profile --trace" names a folder
      // "--trace". The reference a still points at the option itself, which keeps error texts
      // right.
      v = args[++i];
    }
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      long n;
      if (!parseNumber(v, n) || n < 0) return bad("expected a frame count, got \"" + v + "\"");
      o.frames = n;
    } else if (a == "--level") {
      int n;
      if (!parseNumber(v, n) || n < 1 || n > Levels::kLevelCount)
        return bad("expected a level number from 1 to " + std::to_string(Levels::kLevelCount) + ", got \"" +
                   v + "\"");
      o.level = n;
    } else if (a == "--tap") {
      ScriptedTap t;
      std::string rest;
      size_t comma;
      // The order matters: comma is set before the two substr calls use it. "3:120,45" gives frame
      // 3, x 120 and y 45. The point is not checked against the window size.
      if (!splitFrame(v, t.frame, rest) || (comma = rest.find(',')) == std::string::npos ||
          !parseNumber(std::string_view(rest).substr(0, comma), t.x) ||
          !parseNumber(std::string_view(rest).substr(comma + 1), t.y)) {
        return bad("expected F:X,Y (frame from 1, window pixels), got \"" + v + "\"");
      }
      o.taps.push_back(t);
    } else if (a == "--back") {
      long f;
      if (!parseNumber(v, f) || f < 1) return bad("expected a frame number from 1, got \"" + v + "\"");
      o.backs.push_back(f);
    } else if (a == "--screenshot") {
      ScriptedShot s;
      if (!splitFrame(v, s.frame, s.file) || s.file.empty())
        return bad("expected F:FILE.png (frame from 1), got \"" + v + "\"");
      o.shots.push_back(s);
    } else if (a == "--size") {
      size_t x = v.find('x');
      int w, h;
      // For "1280x720" the x is at index 4, giving 1280 and 720. The limits come after both
      // parses, so w and h are never read unset.
      if (x == std::string::npos || !parseNumber(std::string_view(v).substr(0, x), w) ||
          !parseNumber(std::string_view(v).substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
        return bad("expected WxH between 16x16 and 16384x16384, got \"" + v + "\"");
      }
      o.width = w;
      o.height = h;
    } else if (a == "--seed") {
      long s;
      if (!parseNumber(v, s)) return bad("expected a whole number, got \"" + v + "\"");
      o.seed = s;
    } else if (a == "--profile") {
      if (v.empty()) return bad("needs a folder");
      o.profile = v;
    } else if (a == "--assets") {
      if (v.empty()) return bad("needs a folder");
      o.assets.push_back(v);
    } else if (a == "--lang") {
      // Only the shape is checked, so "pt-BR" passes with its 5 characters whether or not such
      // texts exist.
      bool ok = v.size() >= 2 && v.size() <= 8;
      for (char c : v) ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_');
      if (!ok) return bad("expected a language code such as en or ru, got \"" + v + "\"");
      o.lang = v;
    } else if (a == "--renderer") {
      if (v == "sdl") {
        o.renderer = RendererChoice::Sdl;
      } else if (v == "gles2") {
        o.renderer = RendererChoice::Gles2;
      } else {
        return bad("expected sdl or gles2, got \"" + v + "\"");
      }
    } else if (a == "--more-games") {
      // Any text is accepted here; isWebUrl checks it when the game opens the page.
      o.moreGamesUrl = v;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

// argc must be at least 1, since argv[0] is skipped. out is written only when the program should
// go on.
std::optional<int> readCommandLine(int argc, char** argv, const char* program, HostOptions& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<HostOptions> options = parseHostOptions(args, error);
  if (!options) {
    // Problems go to stderr, while requested help goes to stdout.
    std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), hostUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(hostUsage(), stdout);
    return 0;
  }
  out = std::move(*options);
  return std::nullopt;
}
