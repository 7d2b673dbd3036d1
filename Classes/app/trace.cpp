/*
 * Turns typed reports from game code into Event values and hands them to one sink. All functions
 * share a single State holding the sink and the current frame number; each report checks enabled()
 * first, then emit stamps the frame and calls the sink before returning. Nothing is queued and no
 * lock is taken, so calls belong on one thread.
 */
#include "app/trace.h"

#include <utility>

namespace trace {
namespace {

struct State {
  Sink sink;
  std::int64_t frame = 0;
};

State& state() {
  // Built on first use, so even a report made during static initialisation finds it ready.
  static State s;
  return s;
}

void emit(std::string_view kind, std::vector<Field> fields) {
  State& s = state();
  // Calling an empty std::function would throw std::bad_function_call.
  if (!s.sink) return;
  Event e;
  e.frame = s.frame;
  e.kind = std::string(kind);
  e.fields = std::move(fields);
  s.sink(e);
}

}  // namespace

void setSink(Sink sink) { state().sink = std::move(sink); }
bool enabled() { return static_cast<bool>(state().sink); }
void setFrame(std::int64_t frame) { state().frame = frame; }
std::int64_t frame() { return state().frame; }

const char* tapResultName(TapResult result) {
  switch (result) {
    case TapResult::Cut:
      return "cut";
    case TapResult::Shatter:
      return "shatter";
    case TapResult::Coin:
      return "coin";
    case TapResult::Refused:
      return "refused";
    case TapResult::Ignored:
      return "ignored";
  }
  // Reached only by a value outside the enumerators.
  return "ignored";
}

void built(int type, int material, double w, double h, double x, double y) {
  // Tested before the field list is built, so an untraced run allocates nothing here. The casts
  // below name Value's integer alternative outright.
  if (!enabled()) return;
  emit("built", {{"type", std::int64_t{type}},
                 {"material", std::int64_t{material}},
                 {"w", w},
                 {"h", h},
                 {"x", x},
                 {"y", y}});
}

void destroyed(int type, int material, int points) {
  if (!enabled()) return;
  emit(
      "destroyed",
      {{"type", std::int64_t{type}}, {"material", std::int64_t{material}}, {"points", std::int64_t{points}}});
}

void sound(std::string_view file) {
  if (!enabled()) return;
  emit("sound", {{"file", std::string(file)}});
}

void music(std::string_view file) {
  if (!enabled()) return;
  emit("music", {{"file", std::string(file)}});
}

void notify(std::string_view name) {
  if (!enabled()) return;
  emit("notify", {{"name", std::string(name)}});
}

void tap(double x, double y, TapResult result) {
  if (!enabled()) return;
  // The explicit std::string matters: under older variant rules a bare const char* could select
  // Value's bool alternative.
  emit("tap", {{"x", x}, {"y", y}, {"result", std::string(tapResultName(result))}});
}

void coin(double x, double y) {
  if (!enabled()) return;
  emit("coin", {{"x", x}, {"y", y}});
}

void won(int level, int score, int taps) {
  if (!enabled()) return;
  emit("won", {{"level", std::int64_t{level}}, {"score", std::int64_t{score}}, {"taps", std::int64_t{taps}}});
}

void scene(std::string_view name) {
  if (!enabled()) return;
  emit("scene", {{"name", std::string(name)}});
}

// The caller builds the fields before this check runs, so costly ones should be guarded with
// enabled() at the call site.
void event(std::string_view kind, std::vector<Field> fields) {
  if (!enabled()) return;
  emit(kind, std::move(fields));
}

}  // namespace trace
