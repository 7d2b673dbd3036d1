#pragma once
/// @file
/// ChickenBlue: dies only when it is itself moving fast, falling or thrown (the rule is in the
/// rule book); a hit while it stands still only knocks it.

#include "objects/bird.h"

/// The blue chicken: a six-sided body whose side corners sit at a fixed height.
class ChickenBlue : public Bird {
 public:
  static ChickenBlue* create() { return new ChickenBlue(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;
  const Colour& colour() const override;

 protected:
  ChickenBlue() = default;
};
