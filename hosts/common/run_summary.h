#pragma once
/// @file
/// The last line of a headless run: {"level","frames","won","score","taps","enemies","coins"}.

#include <optional>
#include <string>

/// What a run ended with. A value the game cannot tell (no level loaded) is written as null.
struct RunSummary {
  std::optional<int> level;    ///< the level in play at the end
  long frames = 0;             ///< frames run
  bool won = false;            ///< "WIN_LEVEL" was posted during the run
  std::optional<int> score;    ///< the level's score at the end
  std::optional<int> taps;     ///< taps counted in the level
  std::optional<int> enemies;  ///< enemies (eggs and chickens) still alive
  std::optional<int> coins;    ///< coins still lying in the level
};

/// The summary as one JSON object, fields in the documented order, without a newline.
std::string toJson(const RunSummary& summary);
