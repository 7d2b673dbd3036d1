/*
 * Gives the shared Bird code what is particular to the blue chicken: a constant table of sounds
 * and frame lists, and the outline of its body.
 */
#include "objects/chicken_blue.h"

#include "objects/frame_lists.h"

using frame_lists::times;

const Bird::Colour& ChickenBlue::colour() const {
  static const std::vector<int> tiltHead{3, 4, 5, 2};
  // Built on the first call and kept, so the returned reference stays valid. It copies tiltHead
  // into two lists, so tiltHead has to be initialised first.
  static const Colour blue{
      "blue",
      -1,
      "blau puff of feathers 1.mp3",
      "blau explode 1.mp3",
      22,
      {{{2, 2, 2}, 0.1f, "blue blink "},
       {{6, 7, 8, 9, 7, 6, 7, 8}, 0.05f, "blue shift head "},
       {tiltHead, 0.4f, "blue tilt head "},
       {{12, 13, 14, 13, 12, 13, 14, 13, 12, 13, 14}, 0.1f, "blue grind teeth "},
       {times({10, 11}, 6), 0.1f, "blue stretch & squawk "}},
      {{times({15, 16}, 5), 0.1f, ""}, {{17, 18, 17, 18}, 0.3f, ""}, {tiltHead, 0.4f, ""}},
      {19, 20, 2},
      false};
  return blue;
}

void ChickenBlue::createPhysBody(float x, float y, engine::Sprite* sprite) {
  const float w = halfWidth;
  const float h = halfHeight;
  // The side corners sit at -0.2 m whatever the size: the body was drawn for one chicken size.
  const b2Vec2 vertices[] = {{static_cast<float>(0.425 * w), static_cast<float>(-0.95 * h)},
                             {static_cast<float>(0.85 * w), -0.2f},
                             {static_cast<float>(0.425 * w), static_cast<float>(0.7 * h)},
                             {static_cast<float>(-0.425 * w), static_cast<float>(0.7 * h)},
                             {static_cast<float>(-0.85 * w), -0.2f},
                             {static_cast<float>(-0.425 * w), static_cast<float>(-0.95 * h)}};
  // The corners run anticlockwise from the lower right. The side corners lie between feet and top
  // only while 0.95 * h exceeds 0.2, that is for h above about 0.21 m.
  makeChickenBody(x, y, vertices, 6, sprite);
}
