#pragma once
/// @file
/// Which body a tap lands on. A finger is broad and blocks are thin, so a tap that lands on no
/// breakable fixture is tried again around the point: at radii 1, 4, 7 ... 49 level units, each
/// radius at the point itself, then right, left, above and below it. The first probe that finds a
/// body ends the search, and the tap moves to that probe point (the wood is cut there). Pure: the
/// world is asked through the probe function only.

#include <functional>

#include "engine/math.h"

class b2Body;

/// The body (wood or glass) holding a point in level units, or null.
using TapProbe = std::function<b2Body*(engine::Vec2 at)>;

/// What a tap found.
struct TapTarget {
  b2Body* body = nullptr;  ///< null: nothing breakable near the tap
  engine::Vec2 point;      ///< the probe point that found it (the tap itself when nothing was found)
};

/// Searches around `tap` with `probe`, in the order above, and stops at the first hit.
TapTarget findTapTarget(engine::Vec2 tap, const TapProbe& probe);
