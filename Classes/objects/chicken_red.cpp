#include "objects/chicken_red.h"

const Bird::Colour& ChickenRed::colour() const {
  static const Colour red{"red", 1, "rot puff of feathers 1.mp3", "rot explode 3.mp3"};
  return red;
}

void ChickenRed::createPhysBody(float x, float y, engine::Sprite*) {
  const float w = halfWidth;
  const float h = halfHeight;
  const b2Vec2 vertices[] = {{0, static_cast<float>(0.7 * h)},
                             {static_cast<float>(-0.7 * w), static_cast<float>(0.2 * h)},
                             {static_cast<float>(-0.61 * w), -h},
                             {static_cast<float>(0.61 * w), -h},
                             {static_cast<float>(0.7 * w), static_cast<float>(0.2 * h)}};
  makeChickenBody(x, y, vertices, 5);
}
