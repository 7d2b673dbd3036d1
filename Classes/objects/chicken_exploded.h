#pragma once
/// @file
/// ChickenExploded: the charred remains of a chicken that exploded. They burn for a moment, then
/// dissolve, and then take themselves out of the level; while they exist the level cannot be won.

#include "objects/blocks.h"

/// An exploded chicken's remains: a box body (colliding with ground only) under a burning picture.
class ChickenExploded : public Box {
 public:
  /// Seconds of the burst (8 frames at 0.04 s).
  static constexpr float kBurstTime = 0.32f;
  /// Seconds of the dissolve (29 frames at 0.05 s).
  static constexpr float kDissolveTime = 1.45f;

  static ChickenExploded* create() { return new ChickenExploded(); }  ///< one reference held by the caller

  /// The box body; the level picture gives way to the remains' own sprite, and the burst starts.
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;
  /// Removes the remains' sprite and the body.
  void destroyPhysBody() override;
  /// Starts the dissolve once the burst is over (at most once).
  void showDissolveAnimation() override;
  /// Allows the dissolve and starts it.
  void enableDissolve();
  /// The end of the dissolve: the remains are gone, the level update removes them.
  void cleanupSprite();

  /// The chicken colour the remains show ("red", "yellow", "blue"), from Item::material.
  const char* colourName() const;

  bool isDissolving = false;  ///< the dissolve runs
  bool dissolveReady = false; ///< the burst is over

 protected:
  ChickenExploded() = default;
};
