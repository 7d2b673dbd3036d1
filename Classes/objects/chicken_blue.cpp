#include "objects/chicken_blue.h"

const Bird::Colour& ChickenBlue::colour() const {
  static const Colour blue{"blue", -1, "blau puff of feathers 1.mp3", "blau explode 1.mp3"};
  return blue;
}

void ChickenBlue::createPhysBody(float x, float y, engine::Sprite*) {
  const float w = halfWidth;
  const float h = halfHeight;
  // The side corners sit at -0.2 m whatever the size: the body was drawn for one chicken size.
  const b2Vec2 vertices[] = {{static_cast<float>(0.425 * w), static_cast<float>(-0.95 * h)},
                             {static_cast<float>(0.85 * w), -0.2f},
                             {static_cast<float>(0.425 * w), static_cast<float>(0.7 * h)},
                             {static_cast<float>(-0.425 * w), static_cast<float>(0.7 * h)},
                             {static_cast<float>(-0.85 * w), -0.2f},
                             {static_cast<float>(-0.425 * w), static_cast<float>(-0.95 * h)}};
  makeChickenBody(x, y, vertices, 6);
}
