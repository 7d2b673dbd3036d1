#pragma once
/// @file
/// ChickenRed: dies only when something lands on it from above (the rule is in the rule book).

#include "objects/bird.h"

/// The red chicken: a five-sided body, wide at the feet.
class ChickenRed : public Bird {
 public:
  static ChickenRed* create() { return new ChickenRed(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;
  void showKnockAnimation() override {}  ///< the red chicken shrugs a knock off
  const Colour& colour() const override;

 protected:
  ChickenRed() = default;
};
