#include "objects/chicken_yellow.h"

const Bird::Colour& ChickenYellow::colour() const {
  static const Colour yellow{"yellow", 4, "gelb puff of feathers 1.mp3", "gelb explode 1.mp3"};
  return yellow;
}

void ChickenYellow::createPhysBody(float x, float y, engine::Sprite* sprite) {
  if (sprite) sprite->setPosition({x, y});
  const float w = halfWidth;
  const float h = halfHeight;
  const b2Vec2 vertices[] = {{0, h}, {-w, -h}, {w, -h}};
  makeChickenBody(x, y, vertices, 3);
}
