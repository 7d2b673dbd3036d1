/*
 * Supplies the yellow chicken's constant table of sounds and frame lists, and the triangle from
 * which the shared Bird code makes its body.
 */
#include "objects/chicken_yellow.h"

#include "objects/frame_lists.h"

using frame_lists::join;
using frame_lists::times;

const Bird::Colour& ChickenYellow::colour() const {
  static const std::vector<int> lookAround{16, 17, 16, 17};
  static const std::vector<int> cackle = times({5, 6}, 6);
  // Copies lookAround and cackle into two groups each, so both must be initialised before it.
  static const Colour yellow{
      "yellow",
      4,
      "gelb puff of feathers 1.mp3",
      "gelb explode 1.mp3",
      21,
      {{{2, 2, 2}, 0.1f, "yellow blink "},
       {join({{3, 4}, times({4, 3}, 5)}), 0.1f, "yellow impatient "},
       {{7, 8, 9, 10, 11, 12, 13, 14, 15}, 0.05f, "yellow jump "},
       {lookAround, 0.4f, "yellow look around "},
       {cackle, 0.1f, "yellow cackle "}},
      {{lookAround, 0.4f, ""}, {cackle, 0.1f, ""}, {join({times({18, 19}, 5), {2}}), 0.2f, ""}},
      {},
      false};
  return yellow;
}

void ChickenYellow::createPhysBody(float x, float y, engine::Sprite* sprite) {
  if (sprite) sprite->setPosition({x, y});
  const float w = halfWidth;
  const float h = halfHeight;
  // The triangle fills the item's whole width and height; its centroid lies h / 3 below the body's
  // origin.
  const b2Vec2 vertices[] = {{0, h}, {-w, -h}, {w, -h}};
  makeChickenBody(x, y, vertices, 3, sprite);
}
