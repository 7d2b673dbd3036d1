/*
 * Supplies the red chicken's constant table of sounds and frame lists, and the five-cornered
 * outline from which the shared Bird code makes its body.
 */
#include "objects/chicken_red.h"

#include "objects/frame_lists.h"

using frame_lists::join;
using frame_lists::times;

const Bird::Colour& ChickenRed::colour() const {
  static const Colour red{
      "red",
      1,
      "rot puff of feathers 1.mp3",
      "rot explode 3.mp3",
      24,
      {{{2, 2, 2}, 0.1f, "red blink "},
       {times({3, 4}, 5), 0.1f, "red fart "},
       {times({9, 10, 11, 12}, 3), 0.1f, "red chewing "},
       {times({5, 6}, 5), 0.1f, "red burp "},
       {times({7, 8}, 5), 0.2f, "red stomach growl "}},
      {{join({times({13}, 4), times({14}, 4), times({15}, 4), times({16, 17}, 5), {18, 19, 20, 19, 20, 19}}),
        0.1f, ""}},
      {},
      true};
  return red;
}

void ChickenRed::createPhysBody(float x, float y, engine::Sprite* sprite) {
  const float w = halfWidth;
  const float h = halfHeight;
  // The outline is widest, 0.7 * w, at 0.2 * h and narrows to 0.61 * w at the feet. It reaches
  // down to -h but up only to 0.7 * h, so h = 1 m gives a body 1.7 m tall.
  const b2Vec2 vertices[] = {{0, static_cast<float>(0.7 * h)},
                             {static_cast<float>(-0.7 * w), static_cast<float>(0.2 * h)},
                             {static_cast<float>(-0.61 * w), -h},
                             {static_cast<float>(0.61 * w), -h},
                             {static_cast<float>(0.7 * w), static_cast<float>(0.2 * h)}};
  makeChickenBody(x, y, vertices, 5, sprite);
}
