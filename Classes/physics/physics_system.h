#pragma once
/// @file
/// PhysicsSystem: owns the Box2D world of the level, advances it in fixed 1/60 s steps, settles a
/// newly built level, and answers what the level update asks about the world's contents.

#include <box2d/box2d.h>

#include <memory>

/// The world and its fixed-step clock. One instance for the process.
class PhysicsSystem {
 public:
  /// Length of one physics step, seconds.
  static constexpr float kStep = 1.0f / 60.0f;
  /// Most steps run in one frame; time beyond is dropped so a slow frame slows the game down
  /// instead of freezing it.
  static constexpr int kMaxStepsPerFrame = 5;
  /// Steps a new level settles for before play.
  static constexpr int kSettleSteps = 100;
  /// Gravity, m/s^2, downwards.
  static constexpr float kGravity = -17.0f;

  /// The single instance.
  static PhysicsSystem* sharedPhysicsSystem();

  /// The world, made (gravity, no automatic force clearing, continuous collision) if there is none.
  b2World* getWorld();
  /// True while a world exists.
  bool hasWorld() const { return world_ != nullptr; }
  /// Advances the world by the frame time `dt` (seconds) in whole steps, at most five, then clears
  /// forces. A negative or non-finite `dt` counts as 0.
  void update(float dt);
  /// One step of `dt` seconds, 8 velocity and 1 position iterations.
  void singleStep_(float dt);
  /// 100 steps at once, then every free body (not a joint, nothing pinned to it) is put to sleep.
  void stabilizing();
  /// Destroys the world with all its bodies and joints; game objects forget their bodies first.
  void deleteWorld();

  /// Some body's object has this item type.
  bool hasKindOfItems(int type) const;
  /// Some body's object is a coin.
  bool hasCoins() const;
  /// No body's object is an enemy or a coin: the level is cleared.
  bool checkWin() const;
  /// |vx| > limitX or |vy| > limitY (m/s).
  static bool isBodyMove(const b2Body* body, float limitX, float limitY);
  /// A free body (not static, not a joint, nothing pinned to it) moves faster than `limit` on an
  /// axis, or a bomb's fuse burns. Jointed bodies (motor wheels, chains) never count.
  bool isAnybodyMoveExceptMotor(float limit) const;
  /// Some live object is an enemy, a bonus piece or glass.
  bool hasDestroyableItems() const;

  /// Frame time not simulated yet, seconds (kept across worlds).
  float accumulator() const { return accumulator_; }

  int velocityIterations = 8;  ///< velocity iterations per step
  int positionIterations = 1;  ///< position iterations per step

 private:
  PhysicsSystem() = default;
  float accumulator_ = 0;
  std::unique_ptr<b2World> world_;
};
