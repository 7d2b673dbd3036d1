/*
 * Searches outward in growing crosses, so the smallest radius with a hit wins; a miss costs 85
 * probe calls, 17 radii of five points each.
 */
#include "game/tap_target.h"

namespace {
constexpr int kFirstRadius = 1;
constexpr int kLastRadius = 49;
constexpr int kRadiusStep = 3;
}  // namespace

TapTarget findTapTarget(engine::Vec2 tap, const TapProbe& probe) {
  for (int r = kFirstRadius; r <= kLastRadius; r += kRadiusStep) {
    const auto fr = static_cast<float>(r);
    const engine::Vec2 offsets[] = {{0, 0}, {fr, 0}, {-fr, 0}, {0, fr}, {0, -fr}};
    for (const engine::Vec2& offset : offsets) {
      const engine::Vec2 at = tap + offset;
      if (b2Body* body = probe(at)) return {body, at};
    }
  }
  return {nullptr, tap};
}
