/*
 * Simulates falling flakes, each a small record paired with its own child sprite. An update
 * advances the emitter's clock, lets emit() add flakes at the set rate up to the cap, then drops
 * the expired ones and moves the rest. advance() loops over that same update, so snow run ahead of
 * time goes through the same steps as snow on screen.
 */
#include "menus/snowfall.h"

#include <cmath>
#include <cstdlib>

#include "engine/sprite.h"

namespace {
// -1 to 1, from the game's one random generator.
float spread() { return static_cast<float>(drand48() * 2.0 - 1.0); }
constexpr const char* kFlake = "snowflake.png";
}  // namespace

Snowfall* Snowfall::create(const SnowSettings& settings) {
  auto* snow = new Snowfall();
  // The settings must be in place before init(), which sizes the particle list from them.
  snow->settings_ = settings;
  if (!snow->init()) {
    delete snow;
    return nullptr;
  }
  snow->autorelease();
  return snow;
}

bool Snowfall::init() {
  if (!engine::Node::init()) return false;
  particles_.reserve(static_cast<std::size_t>(settings_.totalParticles > 0 ? settings_.totalParticles : 0));
  scheduleUpdate();
  return true;
}

void Snowfall::emit() {
  const SnowSettings& s = settings_;
  Particle p;
  // A variance widens a value to both sides: angle -90 ± 5 with speed 3 ± 1 gives a flake falling
  // at 2 to 4 units/s, within 5 degrees of straight down.
  p.position = {s.position.x + s.positionVariance.x * spread(), s.position.y + s.positionVariance.y * spread()};
  const float a = static_cast<float>((s.angle + s.angleVariance * spread()) * M_PI / 180.0);
  const float v = s.speed + s.speedVariance * spread();
  p.velocity = {std::cos(a) * v, std::sin(a) * v};
  p.radialAccel = s.radialAccel + s.radialAccelVariance * spread();
  p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVariance * spread();
  p.timeLeft = std::max(0.0f, s.life + s.lifeVariance * spread());
  p.size = std::max(0.0f, s.startSize + s.startSizeVariance * spread());
  const float end = std::max(0.0f, s.endSize + s.endSizeVariance * spread());
  // Size change per second: from 11 to 10 over 200 s is -0.005. A flake with no life gets 0, which
  // avoids a division by zero, and the update that emitted it removes it again.
  p.deltaSize = p.timeLeft > 0 ? (end - p.size) / p.timeLeft : 0;
  engine::Sprite* flake = engine::Sprite::create(kFlake);
  p.sprite = flake ? static_cast<engine::Node*>(flake) : engine::Node::create();
  addChild(p.sprite);
  particles_.push_back(p);
}

void Snowfall::update(float dt) {
  const SnowSettings& s = settings_;
  elapsed_ += dt;
  const bool emitting = s.duration < 0 || elapsed_ < s.duration;
  if (emitting && s.emissionRate > 0) {
    const float every = 1.0f / s.emissionRate;
    emitCounter_ += dt;
    // The remainder carries over: at 1 flake per second and dt 0.016, the 63rd update reaches
    // 1.008, emits one and keeps 0.008.
    while (static_cast<int>(particles_.size()) < s.totalParticles && emitCounter_ > every) {
      emit();
      emitCounter_ -= every;
    }
    if (emitCounter_ > every) emitCounter_ = 0;  // full: no backlog
  }
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeLeft -= dt;
    if (p.timeLeft <= 0) {
      removeChild(p.sprite, true);
      // The last flake fills the gap, so removal is cheap but order is not kept. The index stays
      // put because the moved flake still needs its update.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    const float len = std::hypot(p.position.x - s.position.x, p.position.y - s.position.y);
    engine::Vec2 radial{0, 0};
    // A flake exactly on the emitter has no direction, so both accelerations drop out instead of
    // dividing by zero.
    if (len > 0) radial = {(p.position.x - s.position.x) / len, (p.position.y - s.position.y) / len};
    const engine::Vec2 tangential{-radial.y, radial.x};
    const engine::Vec2 accel = s.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.sprite->setPosition(p.position);
    const float w = p.sprite->getContentSize().width;
    p.sprite->setScale(w > 0 ? p.size / w : 1);
    ++i;
  }
}

void Snowfall::advance(int steps, float dt) {
  for (int i = 0; i < steps; ++i) update(dt);
}
