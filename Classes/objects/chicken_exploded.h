#pragma once
/// @file
/// ChickenExploded: the charred remains of a chicken that exploded. They burn for a moment, then
/// dissolve, and then take themselves out of the level; while they exist the level cannot be won.

#include <vector>

#include "engine/ptr.h"
#include "engine/sprite_frame.h"
#include "objects/blocks.h"

/// An exploded chicken's remains: a box body (colliding with ground only) under a burning picture.
class ChickenExploded : public Box {
 public:
  /// Seconds of the burst (8 frames at 0.04 s).
  static constexpr float kBurstTime = 0.32f;
  /// Seconds of the dissolve (29 frames at 0.05 s).
  static constexpr float kDissolveTime = 1.45f;
  /// Depth of the remains in their layer.
  static constexpr int kRemainsDepth = 300;

  static ChickenExploded* create() { return new ChickenExploded(); }  ///< one reference held by the caller
  /// Stops the burst and the dissolve: their ends call into the remains.
  ~ChickenExploded() override;

  /// The box body; the level picture gives way to the remains' own sprite, and the burst starts.
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;
  /// Lets go of the frames, removes the remains' picture and the body.
  void destroyPhysBody() override;
  /// Starts the dissolve once the burst is over (at most once); the flame goes out.
  void showDissolveAnimation() override;
  /// Allows the dissolve and starts it.
  void enableDissolve();
  /// The end of the dissolve: the remains are gone, the level update removes them.
  void cleanupSprite();
  /// Loads the colour's sheet, makes the remains sprite in a batch node (stored in effectNode,
  /// added to the clip) and fills the burst and dissolve lists from `frameCount` frames.
  void createChickenWithTexture(const char* colour, int frameCount);

  /// The chicken colour the remains show ("red", "yellow", "blue"), from Item::material.
  const char* colourName() const;
  /// Where the flame stands on the clip: (4, 66) for yellow remains, (1, 66) otherwise.
  engine::Vec2 flameOffset() const;

  bool isDissolving = false;              ///< the dissolve runs
  bool dissolveReady = false;             ///< the burst is over
  engine::Node* remainsSprite = nullptr;  ///< the animated remains (in effectNode)
  engine::Node* flameNode = nullptr;      ///< the looping flame on the clip, until the dissolve

  /// The burst frames (8 entries).
  const std::vector<engine::SpriteFrame*>& explodeFrames() const { return explodeFrames_; }
  /// The dissolve frames (29 entries).
  const std::vector<engine::SpriteFrame*>& dissolveFrames() const { return dissolveFrames_; }

 protected:
  ChickenExploded() = default;

 private:
  std::vector<engine::SpriteFrame*> explodeFrames_;
  std::vector<engine::SpriteFrame*> dissolveFrames_;
  std::vector<engine::Ptr<engine::SpriteFrame>> retained_;
};
