/*
 * Computes how a tap splits a wooden block, without touching any game object. The tap's distance
 * from one end of the block gives the lengths of both pieces, and the centres follow along the
 * block's axis. Every piece is then tested for size, so callers must look at `vanishes` and `made`
 * before using the numbers.
 */
#include "game/wood_cut.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr float kSmallBlock = 60.0f;  // w + h below this: no pieces
constexpr float kGap = 5.0f;          // half the gap at the cut
constexpr float kMinSum = 30.0f;
constexpr float kMinSide = 7.5f;
constexpr int kLevelTolerance = 4;  // degrees within which a block counts as level

bool bigEnough(const WoodPiece& p) {
  return p.width + p.height > kMinSum && p.height > kMinSide && p.width > kMinSide;
}

}  // namespace

WoodCut cutWood(float w, float h, engine::Vec2 P, float rotation, engine::Vec2 tap) {
  WoodCut cut;
  const int A = static_cast<int>(std::lround(rotation));
  cut.rotation = A;
  if (w + h < kSmallBlock) {
    cut.vanishes = true;
    return cut;
  }
  const double radians = A * M_PI / 180.0;
  const auto c = static_cast<float>(std::cos(radians));
  const auto s = static_cast<float>(std::sin(-radians));
  WoodPiece& p1 = cut.piece1;
  WoodPiece& p2 = cut.piece2;
  if (w >= h) {
    const engine::Vec2 dir{c, s};
    // E is the middle of one end. For a level block of 100 by 20 centred at 0 and tapped at x =
    // 10, d is 60 and the pieces are 55 and 35 long.
    const engine::Vec2 E = P - dir * (w / 2);
    const float d = std::hypot(tap.x - E.x, tap.y - E.y);
    p1.width = d - kGap;
    p1.height = h;
    const engine::Vec2 c1 = E + dir * (p1.width / 2);
    p2.width = w - d - kGap;
    p2.height = h;
    const engine::Vec2 c2 = E + dir * ((w - d + 2 * kGap) / 2 + p1.width);
    p1.x = c1.x, p1.y = c1.y, p2.x = c2.x, p2.y = c2.y;
  } else {
    const engine::Vec2 dir{s, c};
    const engine::Vec2 E = P - dir * (h / 2);
    const float d = std::hypot(tap.x - E.x, tap.y - E.y);
    p1.width = w;
    p1.height = d - kGap;
    const engine::Vec2 c1 = E + dir * (p1.height / 2);
    p2.width = w;
    p2.height = h - d - kGap;
    const engine::Vec2 c2 = E + dir * ((h - d + 2 * kGap) / 2 + p1.height);
    p1.x = c1.x, p1.y = c1.y, p2.x = c2.x, p2.y = c2.y;
  }
  if (std::abs(A) % 180 <= kLevelTolerance) {
    std::swap(p1.y, p2.y);
    std::swap(p1.height, p2.height);
  }
  // A tap within 5 units of an end makes that piece's length negative, and the test rejects it.
  p1.made = bigEnough(p1);
  p2.made = bigEnough(p2);
  return cut;
}
