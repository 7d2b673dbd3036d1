#pragma once
/// @file
/// Opening web links from the game in the desktop's browser. Only http and https URLs made of
/// URL characters are accepted, and the URL reaches xdg-open as one argument of a spawned
/// process: no shell ever sees it.

#include <functional>
#include <string>
#include <vector>

/// Starts `argv[0]` (looked up on PATH) with the arguments `argv`; true once it is started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

/// True for "http://HOST..." or "https://HOST..." (scheme in any case) whose characters are all
/// allowed in a URL: no blanks, no control characters, no quotes, backslashes or angle brackets.
bool isWebUrl(const std::string& url);

/// Spawns the program with posix_spawnp, without a shell, and reaps it when it ends.
bool spawnDetached(const std::vector<std::string>& argv);

/// Opens `url` with xdg-open through `spawn`. Anything but a web URL is refused with a log line.
bool openWebLink(const std::string& url, const Spawner& spawn = spawnDetached);
