// Bitmap-font labels, frame animation and the snow emitter, drawn headless where it matters.
#include "engine/animation.h"
#include "engine/particle_system.h"
#include "present_test_support.h"

using namespace engine;
using namespace present_test;

namespace {

class PresentLabel : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    writeTinyFont(dir);
    writeTinySheet(dir);
    ASSERT_TRUE(SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(dir / "tiny.plist"));
  }
  TempDir dir{"label"};
};

constexpr Color4B kBlack{0, 0, 0, 255};

}  // namespace

TEST_F(PresentLabel, ContentSizeFollowsTheText) {
  Label* l = Label::create("AA", dir / "tiny.fnt");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->getContentSize(), Size(8, 7));  // 4 + 4, one line of 7
  EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
  l->setString("A\xD0\x96 A");  // Cyrillic Ж: 4 + 6 + 2 + 4
  EXPECT_EQ(l->getContentSize(), Size(16, 7));
  l->setWidth(12);
  EXPECT_EQ(l->getContentSize(), Size(10, 14));  // wrapped at the blank
  l->setString("");
  EXPECT_EQ(l->getContentSize(), Size(0, 0));
  l->setString("AqA");
  EXPECT_EQ(l->getContentSize(), Size(8, 7));
  EXPECT_TRUE(logged("U+0071"));
  EXPECT_EQ(Label::createWithBMFont("A", dir / "tiny.fnt")->getFntFile(), dir / "tiny.fnt");
}

TEST_F(PresentLabel, GlyphsAreDrawnTintedWhereTheLayoutPutsThem) {
  Label* l = Label::create("A A", dir / "tiny.fnt", 0, TextAlignment::Left);
  l->setColor(Color3B{255, 0, 0});
  l->setAnchorPoint(Vec2(0, 0));
  l->setPosition(10, 10);  // content 10 × 7 from (10, 10); glyph rows y 11..16 (1 below the top)
  scene->addChild(l);
  DecodedImage img = frame();
  auto px = [&](int x, int yUp) { return at(img, x, 47 - yUp); };
  EXPECT_EQ(px(10, 12), kRed);
  EXPECT_EQ(px(12, 15), kRed);
  EXPECT_EQ(px(13, 12), kBlack);  // the gap after the 3-wide A
  EXPECT_EQ(px(16, 12), kRed);    // second A at 4 + 2
  EXPECT_EQ(px(11, 16), kBlack);  // above the glyph (y offset 1)
}

TEST_F(PresentLabel, AnimateShowsEachFrameInTurnAndCanRestoreTheFirst) {
  auto* cache = SpriteFrameCache::sharedSpriteFrameCache();
  SpriteFrame* red = cache->spriteFrameByName("red.png");
  SpriteFrame* white = cache->spriteFrameByName("white.png");
  SpriteFrame* turned = cache->spriteFrameByName("turned.png");
  Sprite* s = Sprite::createWithSpriteFrame(red);
  scene->addChild(s);
  Animation* anim = Animation::createWithSpriteFrames({white, turned, nullptr}, 0.1f);
  ASSERT_EQ(anim->getFrames().size(), 2u);
  EXPECT_FLOAT_EQ(anim->getDuration(), 0.2f);
  anim->setRestoreOriginalFrame(true);
  s->runAction(Animate::create(anim));
  director()->step(1.0f / 60);
  EXPECT_TRUE(s->isFrameDisplayed(white));
  EXPECT_EQ(s->getContentSize(), Size(4, 4));
  for (int i = 0; i < 6; ++i) director()->step(1.0f / 60);  // 0.117 s
  EXPECT_TRUE(s->isFrameDisplayed(turned));
  for (int i = 0; i < 6; ++i) director()->step(1.0f / 60);  // past 0.2 s: done, first picture back
  EXPECT_TRUE(s->isFrameDisplayed(red));
  EXPECT_EQ(s->numberOfRunningActions(), 0u);
  EXPECT_EQ(s->getContentSize(), Size(8, 8));
  // Without restoring, the last frame stays.
  Animation* keep = Animation::createWithSpriteFrames({white, turned}, 0.05f);
  s->runAction(Animate::create(keep));
  for (int i = 0; i < 12; ++i) director()->step(1.0f / 60);
  EXPECT_TRUE(s->isFrameDisplayed(turned));
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

namespace {

// The snowfall settings of the snow theme.
ParticleSystem* snowfall() {
  ParticleSystem* p = ParticleSystem::createSnow(700);
  p->setPosition(240, 340);
  p->setPosVar(Vec2(480, 0));
  p->setLife(200);
  p->setLifeVar(0);
  p->setDuration(-1);
  p->setStartSize(10);
  p->setStartSizeVar(1);
  p->setEndSize(10);
  p->setEndSizeVar(0);
  p->setGravity(Vec2(0, -1));
  p->setSpeed(3);
  p->setSpeedVar(1);
  p->setEmissionRate(1);
  p->setTangentialAccel(0);
  p->setTangentialAccelVar(0.5f);
  p->setRadialAccel(0);
  p->setRadialAccelVar(0.5f);
  p->setAngle(-90);
  p->setAngleVar(5);
  return p;
}

}  // namespace

TEST_F(PresentLabel, SnowRunAheadIsDeterministicAndFalls) {
  ParticleSystem* a = snowfall();
  ParticleSystem* b = snowfall();
  a->advance(2000);
  b->advance(2000);
  // One flake a second for 33.3 s, none dead yet (they live 200 s).
  EXPECT_EQ(a->getParticleCount(), 33u);
  ASSERT_EQ(b->getParticleCount(), a->getParticleCount());
  for (size_t i = 0; i < a->getParticles().size(); ++i) {
    const auto& p = a->getParticles()[i];
    EXPECT_EQ(p.pos, b->getParticles()[i].pos);
    // Born within ±480; the radial push (at most 0.5 points/s² for 33 s) adds up to 280.
    EXPECT_LE(std::abs(p.pos.x), 480 + 280 + 30.0f);
    EXPECT_LT(p.dir.y, 0);            // falling
    EXPECT_FLOAT_EQ(p.size, p.size);  // not NaN
    EXPECT_GE(p.size, 9.0f);
    EXPECT_LE(p.size, 11.0f);
  }
  // The oldest flake has fallen for about 33 s at 3 ± 1 points/s plus gravity.
  float lowest = 0;
  for (const auto& p : a->getParticles()) lowest = std::min(lowest, p.pos.y);
  EXPECT_LT(lowest, -300);
  EXPECT_GT(lowest, -1000);
  EXPECT_TRUE(a->isActive());
}

TEST_F(PresentLabel, EmitterLimitsLifeAndDuration) {
  ParticleSystem* p = ParticleSystem::create(50);
  p->setEmissionRate(1000);
  p->setLife(1);
  p->advance(30);  // half a second
  EXPECT_EQ(p->getParticleCount(), 50u);
  p->setDuration(1);
  p->advance(40);
  EXPECT_FALSE(p->isActive());
  p->advance(70);
  EXPECT_EQ(p->getParticleCount(), 0u);  // all lived out
  p->resetSystem();
  EXPECT_TRUE(p->isActive());
}

TEST_F(PresentLabel, ParticlesAreDrawnWithTheirTexture) {
  ParticleSystem* p = ParticleSystem::create(10);
  p->setTexture(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("white.png")->getTexture());
  p->setPosition(32, 24);
  p->setLife(100);
  p->setStartSize(6);
  p->setEmissionRate(100);
  scene->addChild(p);
  director()->step(1.0f / 60);  // the emitter runs while in the scene
  EXPECT_EQ(p->getParticleCount(), 1u);
  DecodedImage img = frame();
  // The whole 16 × 8 sheet squeezed into 6 × 6 around (32, 24): its red corner lands top-left.
  EXPECT_NE(at(img, 30, 48 - 26), kBlack);
  EXPECT_EQ(at(img, 20, 48 - 24), kBlack);
}
