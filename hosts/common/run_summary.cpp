/*
 * Builds the JSON text by appending strings; an empty optional becomes null.
 */
#include "run_summary.h"

namespace {
// Writes its comma first, so a member must already stand before it in the object.
void field(std::string& out, const char* name, const std::optional<int>& v) {
  out += ",\"";
  out += name;
  out += "\":";
  out += v ? std::to_string(*v) : "null";
}
}  // namespace

std::string toJson(const RunSummary& s) {
  std::string out = "{\"level\":";
  out += s.level ? std::to_string(*s.level) : "null";
  out += ",\"frames\":" + std::to_string(s.frames);
  out += ",\"won\":";
  out += s.won ? "true" : "false";
  field(out, "score", s.score);
  field(out, "taps", s.taps);
  field(out, "enemies", s.enemies);
  field(out, "coins", s.coins);
  out += '}';
  return out;
}
