#pragma once
/// @file
/// ParticleSystem: a particle emitter in gravity mode. Particles are born at the emitter's source
/// position (plus a random spread), fly off at an angle and speed, are pulled by gravity and by
/// radial and tangential accelerations, change size and colour over their life and die. Drawn as
/// quads of one texture (the snowflake). Randomness comes from the emitter's own generator, seeded
/// per emitter, so that visual effects never change the game's random sequence.

#include <cstdint>
#include <vector>

#include "engine/node.h"
#include "engine/ptr.h"
#include "engine/texture.h"

namespace engine {

/// A particle emitter (gravity mode only).
class ParticleSystem : public Node {
 public:
  /// What moves particles: gravity mode is the only one built.
  enum class Mode { Gravity };
  /// How existing particles follow the emitter: Free leaves them where they were born when the
  /// emitter moves; Grouped moves them with it.
  enum class PositionType { Free, Grouped };
  /// A duration that never ends.
  static constexpr float kDurationInfinity = -1;
  /// An end size equal to the start size.
  static constexpr float kStartSizeEqualToEndSize = -1;

  /// An emitter for up to totalParticles particles with every setting at zero (no emission until
  /// set up), its duration infinite. Autoreleased.
  static ParticleSystem* create(unsigned totalParticles);
  /// The snow preset: falling flakes over the top edge of the window (gravity (0, -1), angle -90°
  /// ± 5°, speed 5 ± 1, life 45 ± 15 s, size 10 ± 5, 10 per second, fading out at the end, no
  /// texture until set). Callers adjust the settings they need.
  static ParticleSystem* createSnow(unsigned totalParticles = 700);

  // ---- settings (the units are points, seconds and degrees) ----

  float getDuration() const { return duration_; }                    ///< emission time; -1 for ever
  void setDuration(float d) { duration_ = d; }                       ///< sets it
  Mode getEmitterMode() const { return Mode::Gravity; }              ///< the mode
  void setEmitterMode(Mode) {}                                       ///< gravity is the only mode
  PositionType getPositionType() const { return positionType_; }     ///< see PositionType
  void setPositionType(PositionType t) { positionType_ = t; }        ///< sets it
  const Vec2& getSourcePosition() const { return sourcePosition_; }  ///< birth point in node space
  void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }     ///< sets it
  const Vec2& getPosVar() const { return posVar_; }                  ///< ± spread of the birth point
  void setPosVar(const Vec2& v) { posVar_ = v; }                     ///< sets it
  float getLife() const { return life_; }                            ///< seconds a particle lives
  void setLife(float v) { life_ = v; }                               ///< sets it
  float getLifeVar() const { return lifeVar_; }                      ///< ± variation of the life
  void setLifeVar(float v) { lifeVar_ = v; }                         ///< sets it
  unsigned getTotalParticles() const { return totalParticles_; }     ///< most particles alive at once
  void setTotalParticles(unsigned n);                                ///< sets it (at most 100000)
  float getStartSize() const { return startSize_; }                  ///< diameter at birth
  void setStartSize(float v) { startSize_ = v; }                     ///< sets it
  float getStartSizeVar() const { return startSizeVar_; }            ///< ± variation
  void setStartSizeVar(float v) { startSizeVar_ = v; }               ///< sets it
  float getEndSize() const { return endSize_; }                      ///< diameter at death (-1: start)
  void setEndSize(float v) { endSize_ = v; }                         ///< sets it
  float getEndSizeVar() const { return endSizeVar_; }                ///< ± variation
  void setEndSizeVar(float v) { endSizeVar_ = v; }                   ///< sets it
  float getStartSpin() const { return startSpin_; }                  ///< rotation at birth, degrees
  void setStartSpin(float v) { startSpin_ = v; }                     ///< sets it
  float getStartSpinVar() const { return startSpinVar_; }            ///< ± variation
  void setStartSpinVar(float v) { startSpinVar_ = v; }               ///< sets it
  float getEndSpin() const { return endSpin_; }                      ///< rotation at death
  void setEndSpin(float v) { endSpin_ = v; }                         ///< sets it
  float getEndSpinVar() const { return endSpinVar_; }                ///< ± variation
  void setEndSpinVar(float v) { endSpinVar_ = v; }                   ///< sets it
  float getAngle() const { return angle_; }            ///< direction of flight, degrees anticlockwise from +x
  void setAngle(float v) { angle_ = v; }               ///< sets it
  float getAngleVar() const { return angleVar_; }      ///< ± variation
  void setAngleVar(float v) { angleVar_ = v; }         ///< sets it
  float getSpeed() const { return speed_; }            ///< points per second at birth
  void setSpeed(float v) { speed_ = v; }               ///< sets it
  float getSpeedVar() const { return speedVar_; }      ///< ± variation
  void setSpeedVar(float v) { speedVar_ = v; }         ///< sets it
  const Vec2& getGravity() const { return gravity_; }  ///< acceleration, points/s²
  void setGravity(const Vec2& g) { gravity_ = g; }     ///< sets it
  float getRadialAccel() const { return radialAccel_; }                ///< away from the source, points/s²
  void setRadialAccel(float v) { radialAccel_ = v; }                   ///< sets it
  float getRadialAccelVar() const { return radialAccelVar_; }          ///< ± variation
  void setRadialAccelVar(float v) { radialAccelVar_ = v; }             ///< sets it
  float getTangentialAccel() const { return tangentialAccel_; }        ///< around the source, points/s²
  void setTangentialAccel(float v) { tangentialAccel_ = v; }           ///< sets it
  float getTangentialAccelVar() const { return tangentialAccelVar_; }  ///< ± variation
  void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }     ///< sets it
  float getEmissionRate() const { return emissionRate_; }              ///< particles per second
  void setEmissionRate(float v) { emissionRate_ = v; }                 ///< sets it
  const Color4F& getStartColor() const { return startColor_; }         ///< colour at birth
  void setStartColor(const Color4F& c) { startColor_ = c; }            ///< sets it
  const Color4F& getStartColorVar() const { return startColorVar_; }   ///< ± variation per channel
  void setStartColorVar(const Color4F& c) { startColorVar_ = c; }      ///< sets it
  const Color4F& getEndColor() const { return endColor_; }             ///< colour at death
  void setEndColor(const Color4F& c) { endColor_ = c; }                ///< sets it
  const Color4F& getEndColorVar() const { return endColorVar_; }       ///< ± variation per channel
  void setEndColorVar(const Color4F& c) { endColorVar_ = c; }          ///< sets it
  Texture2D* getTexture() const { return texture_.get(); }             ///< the particle picture
  void setTexture(Texture2D* t) { texture_ = t; }                      ///< sets it (null: invisible)
  /// Restarts the emitter's random sequence.
  void setRandomSeed(uint64_t seed) { rng_ = seed ? seed : 1; }

  // ---- running ----

  /// Advances the system by dt seconds: emission, then motion and death of every particle.
  /// Called every frame while the emitter runs; may also be called by hand.
  void update(float dt) override;
  /// Advances by steps fixed updates of dt seconds (the snow is run ahead this way so that it
  /// already covers the screen on the first frame).
  void advance(int steps, float dt = 1.0f / 60);
  /// Stops emitting; living particles go on until they die.
  void stopSystem();
  /// Starts over: emission on, elapsed time 0, no particles.
  void resetSystem();
  /// Whether it still emits.
  bool isActive() const { return active_; }
  /// Particles alive now.
  unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size()); }

  /// One living particle, for tests and tools.
  struct Particle {
    Vec2 pos;       ///< position relative to the birth point of the emitter, node space
    Vec2 startPos;  ///< the emitter's position in its parent at birth (Free mode)
    Vec2 dir;       ///< velocity, points per second
    float radialAccel = 0;
    float tangentialAccel = 0;
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
  };
  /// The living particles.
  const std::vector<Particle>& getParticles() const { return particles_; }

  void onEnter() override;
  void onExit() override;
  void draw(Renderer& renderer, const AffineTransform& transform) override;

 protected:
  ParticleSystem() = default;

 private:
  float random11();  // uniform in [-1, 1]
  void addParticle();

  std::vector<Particle> particles_;
  unsigned totalParticles_ = 0;
  float duration_ = kDurationInfinity;
  PositionType positionType_ = PositionType::Free;
  Vec2 sourcePosition_;
  Vec2 posVar_;
  float life_ = 0, lifeVar_ = 0;
  float startSize_ = 0, startSizeVar_ = 0, endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
  float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
  float angle_ = 0, angleVar_ = 0;
  float speed_ = 0, speedVar_ = 0;
  Vec2 gravity_;
  float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  float emissionRate_ = 0;
  Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
  Ptr<Texture2D> texture_;
  bool active_ = true;
  float elapsed_ = 0;
  float emitCounter_ = 0;
  uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
