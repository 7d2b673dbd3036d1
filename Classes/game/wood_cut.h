#pragma once
/// @file
/// Where a tap cuts a wooden block: the two pieces left on either side of the finger, with a gap
/// of 10 units centred on the tap. Pure geometry, in level units and sprite degrees.

#include "engine/math.h"

/// One piece of a cut block, in whole level units as the level construction takes them.
struct WoodPiece {
  bool made = false;  ///< big enough to be built (w + h > 30, both sides > 7.5)
  float width = 0;    ///< before truncation
  float height = 0;   ///< before truncation
  float x = 0;        ///< centre, before truncation
  float y = 0;        ///< centre, before truncation
};

/// The result of cutting one block.
struct WoodCut {
  bool vanishes = false;  ///< the block is too small to cut (w + h < 60): it goes whole
  int rotation = 0;       ///< the pieces' rotation: the block's, rounded to whole degrees
  WoodPiece piece1;       ///< the part at the block's near end
  WoodPiece piece2;       ///< the part beyond the cut
};

/// Cuts a block of `width` × `height` whose sprite stands at `centre` turned by `rotation`
/// degrees (clockwise), at the tap point `tap`. A lying block (width >= height) is cut across its
/// length, a standing one across its height.
WoodCut cutWood(float width, float height, engine::Vec2 centre, float rotation, engine::Vec2 tap);
