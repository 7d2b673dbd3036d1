#pragma once
/// @file
/// Bomb: a level item that lights a three-second fuse the first time the contact rules deal with
/// it and then explodes. While the fuse burns the bomb counts as moving, so judging waits for it.

#include "objects/game_object.h"

/// A bomb: a ball-like body on a small flat foot, with a fuse spark that runs along its top.
class Bomb : public GameObject {
 public:
  /// Seconds of a lit fuse.
  static constexpr int kFuseSeconds = 3;

  static Bomb* create() { return new Bomb(); }  ///< one reference held by the caller
  /// Stops the fuse: its end would call into a bomb that is gone.
  ~Bomb() override;

  /// The GameObject set-up, then the fuse is unlit.
  void createGameObjectWithWorld(b2World* world, double ptmRatio, float x, float y, Item* item,
                                 engine::Sprite* sprite, engine::Node* container) override;
  /// A circle of 0.58 h slightly left of and below the centre, and a flat foot; the level picture
  /// gives way to the bomb's own animated sprite.
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;
  /// Stops the fuse (it never fires after this) and removes the picture, then the body.
  void destroyPhysBody() override;
  /// Sprite onto the body, two units lower.
  void updatePosition() override;
  /// Lights the fuse once; later calls do nothing.
  void startTimer() override;
  /// The fuse has burnt down.
  void onTick();
  bool isBombActive() const override { return isFuseBurning; }
  bool isReadyToExplode() const override { return isFuseDone; }

  bool isFuseBurning = false;          ///< the fuse has been lit
  engine::Node* batchNode = nullptr;   ///< holds the bomb sprite; a child of the container
  int fuseSeconds = 0;                 ///< length of the fuse, 3 once lit
  bool isFuseDone = false;             ///< the level update explodes the bomb now
  engine::Node* fuseSprite = nullptr;  ///< the spark, a child of the clip, once lit

 protected:
  Bomb() = default;
};
