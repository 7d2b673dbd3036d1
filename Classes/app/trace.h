#pragma once
/// @file
/// The game's event trace: what happened in which frame (objects built and destroyed, sounds,
/// notifications, taps, coins, the win, scene changes). Game code reports through the free
/// functions below; they cost one branch and do nothing until a host installs a sink. The
/// headless host's --trace prints every event as one JSON object per line.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace trace {

/// One value of an event field: an integer, a number, a yes/no or a text (UTF-8).
using Value = std::variant<std::int64_t, double, bool, std::string>;

/// One named field of an event, kept in the order it was given.
struct Field {
  std::string name;  ///< field name, e.g. "x"
  Value value;       ///< its value
};

/// One traced event: the frame it happened in, its kind ("built", "tap", ...) and its fields.
struct Event {
  std::int64_t frame = 0;     ///< the host's frame counter when the event was reported
  std::string kind;           ///< the "ev" of the JSON line
  std::vector<Field> fields;  ///< the rest of the JSON object, in order
};

/// Receives every event while installed. Called on the game thread, synchronously.
using Sink = std::function<void(const Event& event)>;

/// Installs the sink (an empty function removes it). Hosts call this before the game starts.
void setSink(Sink sink);

/// True while a sink is installed; lets callers skip building costly fields.
bool enabled();

/// Sets the frame number stamped on later events. The host calls it at the start of each frame.
void setFrame(std::int64_t frame);

/// The frame number events are currently stamped with.
std::int64_t frame();

/// What became of an accepted or refused tap.
enum class TapResult { Cut, Shatter, Coin, Refused, Ignored };

/// The text of a tap result as it appears in the trace: "cut", "shatter", "coin", "refused", "ignored".
const char* tapResultName(TapResult result);

/// A game object was built: its item type and material codes, its size and position in level units.
void built(int type, int material, double w, double h, double x, double y);

/// A game object was destroyed: its item type and material codes and the points it scored.
void destroyed(int type, int material, int points);

/// A sound effect started (file name as the game names it, e.g. "egg_break.mp3").
void sound(std::string_view file);

/// Background music started (file name as the game names it, e.g. "main.m4a").
void music(std::string_view file);

/// A notification was posted through the notification centre.
void notify(std::string_view name);

/// A tap reached the game at (x, y) in level units, with what it did.
void tap(double x, double y, TapResult result);

/// A coin was collected at (x, y) in level units.
void coin(double x, double y);

/// A level was won with this score (before the end-of-level bonus) and this many taps.
void won(int level, int score, int taps);

/// The running scene was replaced; `name` is the main layer's class name, e.g. "GameLayer".
void scene(std::string_view name);

/// Any other event kind: the fields go out in the order given.
void event(std::string_view kind, std::vector<Field> fields = {});

}  // namespace trace
