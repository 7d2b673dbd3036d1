#pragma once
/// @file
/// One run of one level through the game's own code, as the headless host plays it: the same
/// session, the same 1/60 s frames and the same scripted taps. Every run happens in a process of
/// its own (the game keeps its state in singletons), see worker_pool.h.

#include <functional>
#include <string>
#include <vector>

#include "host_options.h"

/// A point that can be tapped when the next tap is due: a wood, glass or coin object's centre (or a
/// point along a wood board, where a cut makes other pieces), in window pixels (origin top-left),
/// with what it is.
struct TapTarget {
  int x = 0;
  int y = 0;
  int material = 0;
};

/// What one run asks for.
struct RunRequest {
  int level = 1;
  long seed = 1;
  std::vector<std::string> assets;  ///< extra asset folders, as --assets
  std::vector<ScriptedTap> taps;    ///< in host frame numbers, as --tap
  long framesAfterOpen = 600;       ///< frames to run after the opening, the last tap or the target list
  bool stopWhenWon = true;          ///< end as soon as the level is won
  long targetsAfterOpen = -1;       ///< list the tap targets this many frames after opening (-1: never)
  long targetsAtFrame = -1;         ///< list the tap targets before this host frame (-1: never)
  bool offCentreCuts = false;       ///< the target list also holds each cuttable wood board at a
                                    ///< third and two thirds of its length
  std::string screenshot;           ///< PNG of the level as it opens (empty: none)
  int width = 960;
  int height = 640;
};

/// What one run reports.
struct RunResult {
  bool ok = false;    ///< the run got as far as an open level
  std::string error;  ///< why not
  bool won = false;
  int score = 0;            ///< what the level scored, without the taps bonus (the caller adds it)
  int taps = 0;             ///< taps the game counted on wood and glass
  int enemies = 0;          ///< enemies still alive at the end
  int enemiesDied = 0;      ///< enemies destroyed during the run
  int othersDestroyed = 0;  ///< other objects destroyed or lost during the run
  int giftsOpened = 0;      ///< coin showers started
  float settleDrift =
      0;  ///< farthest a level object ended up from its place in the file when the level opened
  std::string settleWorst;         ///< which object that was ("type 20 at 250,-280")
  float maxDrift = 0;              ///< farthest a free object moved by itself, level units
  long openFrame = 0;              ///< host frame in which the level first stood open
  long wonFrame = -1;              ///< host frame in which the level was won
  std::vector<TapTarget> targets;  ///< tap targets at targetsAtFrame
  /// The taps on the next button of the lessons that stood over the level when it opened; the
  /// level counts as open once they are closed. A replay must start with them.
  std::vector<ScriptedTap> lessonTaps;
};

/// Runs the request in the calling process. Call it in a fresh process only.
RunResult runLevelHere(const RunRequest& request);

/// Where a finished run's result goes: the request's index and its result. Called in whichever
/// process finished the run (see runLevelsHere).
using RunReport = std::function<void(size_t index, const RunResult& result)>;

/// Runs the requests of `indices` (which must all share a play, see canShareAPlay) in the calling
/// process: the level opens once, and the runs play on together while they tap alike; where their
/// taps part, the process forks and each part goes on from the same state, one after the other.
/// Every result is reported once, in the process that finished it (a part that dies is reported
/// with the signal by its parent). Results are those of a run of its own. Call in a fresh process.
void runLevelsHere(const std::vector<RunRequest>& requests, const std::vector<size_t>& indices,
                   const RunReport& report);

/// Whether two requests open the very same level the same way, so that they may share a play.
bool canShareAPlay(const RunRequest& a, const RunRequest& b);

/// The result as one text line, and back (for the pipe between a worker and the checker).
std::string encodeResult(const RunResult& result);
RunResult decodeResult(const std::string& line);
