#pragma once
/// @file
/// ChickenYellow: dies from any solid hit (the rule is in the rule book).

#include "objects/bird.h"

/// The yellow chicken: a triangle standing on its base.
class ChickenYellow : public Bird {
 public:
  static ChickenYellow* create() { return new ChickenYellow(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;
  const Colour& colour() const override;

 protected:
  ChickenYellow() = default;
};
