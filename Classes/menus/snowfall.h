#pragma once
/// @file
/// Snowfall: the snow of the snow theme, a gravity-mode particle emitter of snowflake sprites.
/// It can be advanced ahead of time so that the snow already covers the screen when it is shown.

#include <vector>

#include "engine/math.h"
#include "engine/node.h"

/// The settings of a gravity-mode emitter, with the snow theme's values as defaults.
struct SnowSettings {
  engine::Vec2 position{240, 340};        ///< emitter position in the parent
  engine::Vec2 positionVariance{480, 0};  ///< particles start within ± this
  float life = 200;                       ///< seconds
  float lifeVariance = 0;
  int totalParticles = 700;               ///< most particles alive at once
  float duration = -1;                    ///< seconds of emission; -1 for ever
  float startSize = 10, startSizeVariance = 1;
  float endSize = 10, endSizeVariance = 0;
  engine::Vec2 gravity{0, -1};            ///< units/s²
  float speed = 3, speedVariance = 1;     ///< units/s
  float emissionRate = 1;                 ///< particles per second
  float tangentialAccel = 0, tangentialAccelVariance = 0.5f;
  float radialAccel = 0, radialAccelVariance = 0.5f;
  float angle = -90, angleVariance = 5;   ///< degrees, anticlockwise from +x
};

/// A falling-snow emitter drawing the image "snowflake.png".
class Snowfall : public engine::Node {
 public:
  /// A running emitter with these settings (autoreleased).
  static Snowfall* create(const SnowSettings& settings = {});

  /// Runs the emitter for `steps` updates of `dt` seconds at once.
  void advance(int steps, float dt);
  /// One emitter update.
  void update(float dt) override;
  /// Particles alive now.
  std::size_t particleCount() const { return particles_.size(); }
  /// The settings in force.
  const SnowSettings& settings() const { return settings_; }

 protected:
  Snowfall() = default;
  bool init() override;

 private:
  struct Particle {
    engine::Vec2 position;  // relative to the emitter's position
    engine::Vec2 velocity;
    float radialAccel = 0;
    float tangentialAccel = 0;
    float size = 0;
    float deltaSize = 0;
    float timeLeft = 0;
    engine::Node* sprite = nullptr;  // child of the emitter
  };
  void emit();

  SnowSettings settings_;
  std::vector<Particle> particles_;
  float emitCounter_ = 0;
  float elapsed_ = 0;
};
