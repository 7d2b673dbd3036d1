// Gravity-mode particles. Each particle keeps its position relative to the emitter's birth point
// and integrates velocity with the accelerations every update (semi-implicit Euler), so a run of N
// fixed updates is deterministic for a given seed.
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/renderer.h"
#include "factory.h"

namespace engine {

namespace {
constexpr unsigned kMaxParticles = 100000;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
Color4F add(const Color4F& a, const Color4F& b, float k) {
  return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, a.a + b.a * k};
}
}  // namespace

ParticleSystem* ParticleSystem::create(unsigned totalParticles) {
  return autoreleasedIf(new ParticleSystem(), [&](ParticleSystem* p) {
    if (!p->init()) return false;
    p->setTotalParticles(totalParticles);
    return true;
  });
}

ParticleSystem* ParticleSystem::createSnow(unsigned totalParticles) {
  ParticleSystem* p = create(totalParticles);
  if (!p) return nullptr;
  Size win = Director::sharedDirector()->getWinSize();
  p->setDuration(kDurationInfinity);
  p->setGravity(Vec2(0, -1));
  p->setSpeed(5);
  p->setSpeedVar(1);
  p->setRadialAccel(0);
  p->setRadialAccelVar(1);
  p->setTangentialAccel(0);
  p->setTangentialAccelVar(1);
  // The emitter sits 10 units above the top edge at mid-width, and posVar spreads births over the
  // full width: for a width of 480, x is 240 plus or minus 240.
  p->setPosition(Vec2(win.width / 2, win.height + 10));
  p->setPosVar(Vec2(win.width / 2, 0));
  p->setAngle(-90);
  p->setAngleVar(5);
  p->setLife(45);
  p->setLifeVar(15);
  p->setStartSize(10);
  p->setStartSizeVar(5);
  p->setEndSize(kStartSizeEqualToEndSize);
  // Ten births a second with lives around 45 seconds settle near 450 live particles, so a smaller
  // totalParticles is what limits the density.
  p->setEmissionRate(10);
  p->setStartColor({1, 1, 1, 1});
  p->setEndColor({1, 1, 1, 0});
  return p;
}

void ParticleSystem::setTotalParticles(unsigned n) {
  totalParticles_ = std::min(n, kMaxParticles);
  // Shrinking drops live particles from the end of the vector at once: with 8 alive and a new
  // limit of 5, three vanish.
  if (particles_.size() > totalParticles_) particles_.resize(totalParticles_);
  // Only the first 4096 slots are reserved up front; a larger system grows its vector as particles
  // are born.
  particles_.reserve(std::min(totalParticles_, 4096u));
}

float ParticleSystem::random11() {
  // xorshift64*: small, fast and the same on every platform.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The state must never be zero: the shifts would keep it zero and each call would return -1.
  uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
  // The top 53 bits fill a double's precision. They are scaled from 0..2^53 to -1..1, so 0 gives
  // -1 and 2^52 gives 0.
  return static_cast<float>(static_cast<double>(r >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

// Each random11 call advances the shared generator, so adding, dropping or moving a draw here
// changes every later particle for the same seed.
void ParticleSystem::addParticle() {
  Particle p;
  p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
  p.pos = Vec2(sourcePosition_.x + posVar_.x * random11(), sourcePosition_.y + posVar_.y * random11());
  // Remembers where the emitter stood at birth, which draw needs for the Free position type.
  p.startPos = getPosition();
  Color4F start{clamp01(startColor_.r + startColorVar_.r * random11()),
                clamp01(startColor_.g + startColorVar_.g * random11()),
                clamp01(startColor_.b + startColorVar_.b * random11()),
                clamp01(startColor_.a + startColorVar_.a * random11())};
  Color4F end{
      clamp01(endColor_.r + endColorVar_.r * random11()), clamp01(endColor_.g + endColorVar_.g * random11()),
      clamp01(endColor_.b + endColorVar_.b * random11()), clamp01(endColor_.a + endColorVar_.a * random11())};
  p.color = start;
  // A zero lifetime would divide by zero in the rates below; such a particle is removed later in
  // the same update anyway.
  float life = p.timeToLive > 0 ? p.timeToLive : 1;
  p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                  (end.a - start.a) / life};
  float startSize = std::max(0.0f, startSize_ + startSizeVar_ * random11());
  p.size = startSize;
  if (endSize_ != kStartSizeEqualToEndSize) {
    float endSize = std::max(0.0f, endSize_ + endSizeVar_ * random11());
    p.deltaSize = (endSize - startSize) / life;
  }
  float startSpin = startSpin_ + startSpinVar_ * random11();
  float endSpin = endSpin_ + endSpinVar_ * random11();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / life;
  float a = degreesToRadians(angle_ + angleVar_ * random11());
  float s = speed_ + speedVar_ * random11();
  p.dir = Vec2(std::cos(a), std::sin(a)) * s;
  p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
  p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (!(dt > 0)) return;
  if (active_ && emissionRate_ > 0) {
    float rate = 1.0f / emissionRate_;
    // Emission time stops accumulating while the system is full, so a long full spell does not
    // cause a burst once room appears.
    if (particles_.size() < totalParticles_) emitCounter_ += dt;
    // The remainder carries over between updates. At 10 a second and dt 0.25 from an empty
    // counter, two particles are born and 0.05 seconds stay in the counter.
    while (particles_.size() < totalParticles_ && emitCounter_ > rate) {
      addParticle();
      emitCounter_ -= rate;
    }
    elapsed_ += dt;
    // Checked after emission, so the step that passes the duration still emits. The comparison is
    // strict: with duration 1 and dt 0.25, the fifth update stops the system, not the fourth.
    if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    // Particles born in this update are aged and moved by the full dt as well.
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      p = particles_.back();  // order does not matter; removal stays O(1)
      particles_.pop_back();
      // The index stays put because the slot now holds the former last particle, which has not
      // been updated yet.
      continue;
    }
    Vec2 radial;
    // A particle exactly at the origin has no direction to normalize.
    if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos.normalized();
    // This is the radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
    Vec2 tangential(-radial.y, radial.x);
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
    // Velocity changes before position, so the new velocity already moves the particle: from rest,
    // with gravity -1 and dt 0.5, dir.y becomes -0.5 and pos.y drops by 0.25.
    p.dir += accel * dt;
    p.pos += p.dir * dt;
    // Colour may drift outside 0..1 here; draw clamps it when converting to bytes.
    p.color = add(p.color, p.deltaColor, dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
}

void ParticleSystem::advance(int steps, float dt) {
  for (int i = 0; i < steps; ++i) update(dt);
}

void ParticleSystem::stopSystem() {
  // Only emission ends; live particles keep moving in update until their time runs out.
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
  if (!texture_ || particles_.empty()) return;
  std::vector<Quad> quads;
  quads.reserve(particles_.size());
  const float opacity = getDisplayedOpacity() / 255.0f;
  const Color3B tint = getDisplayedColor();
  const Vec2 here = getPosition();
  for (const Particle& p : particles_) {
    // Free particles ignore later emitter movement: born at x 100 with pos 5, they get 5 + (100 -
    // 130) = -25 once the emitter is at 130, which is still 105 in the parent's space.
    Vec2 c = positionType_ == PositionType::Free ? p.pos + (p.startPos - here) : p.pos;
    float h = p.size / 2;
    float r = -degreesToRadians(p.rotation);  // clockwise on screen
    float cs = std::cos(r), sn = std::sin(r);
    auto corner = [&](float x, float y) {
      return transform.apply(Vec2(c.x + x * cs - y * sn, c.y + x * sn + y * cs));
    };
    auto c8 = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255)); };
    // Tint is 0..255 and is scaled down here, while opacity already is 0..1. A red of 0.5 under
    // full tint gives 127.5, rounded to 128.
    Color4B col{c8(p.color.r * tint.r / 255.0f), c8(p.color.g * tint.g / 255.0f),
                c8(p.color.b * tint.b / 255.0f), c8(p.color.a * opacity)};
    Quad q;
    q.bl = {corner(-h, -h), col, 0, 1};
    q.br = {corner(h, -h), col, 1, 1};
    q.tl = {corner(-h, h), col, 0, 0};
    q.tr = {corner(h, h), col, 1, 0};
    // Quads whose alpha rounds to zero or that lie outside the view are dropped, and the rest go
    // out in a single draw call.
    if (col.a != 0 && !renderer.isOutsideView(q)) quads.push_back(q);
  }
  if (!quads.empty()) renderer.drawQuads(*texture_, quads.data(), quads.size());
}

}  // namespace engine
