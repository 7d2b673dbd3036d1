// Bitmap-font labels, frame animation and the snow emitter, drawn headless where it matters.
#include <cstdlib>

#include "engine/animation.h"
#include "engine/particle_system.h"
#include "present_test_support.h"

using namespace engine;
using namespace present_test;

namespace {

class PresentLabel : public RenderTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    backend = GetParam();
    RenderTest::SetUp();
    writeTinyFont(dir);
    writeTinySheet(dir);
    ASSERT_TRUE(SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(dir / "tiny.plist"));
  }
  TempDir dir{"label"};
};

constexpr Color4B kBlack{0, 0, 0, 255};

}  // namespace

TEST_P(PresentLabel, ContentSizeFollowsTheText) {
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

TEST_P(PresentLabel, GlyphsAreDrawnTintedWhereTheLayoutPutsThem) {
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

TEST_P(PresentLabel, AnimateShowsEachFrameInTurnAndCanRestoreTheFirst) {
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

// Two emitters of the snow preset run ahead alike: the emitter draws from its own seeded random
// sequence, never from the game's. (The snow theme's own settings are checked with the theme.)
TEST_P(PresentLabel, SnowRunAheadIsDeterministic) {
  ParticleSystem* a = ParticleSystem::createSnow(700);
  ParticleSystem* b = ParticleSystem::createSnow(700);
  for (ParticleSystem* p : {a, b}) {
    p->setEmissionRate(5);
    p->setLife(200);
    p->setLifeVar(0);
  }
  srand48(1);
  const long expected = lrand48();
  srand48(1);
  a->advance(600);
  b->advance(600);
  EXPECT_EQ(lrand48(), expected) << "the emitters left the game's random sequence alone";
  // Five flakes a second for 10 s (the last one may still be due).
  EXPECT_NEAR(static_cast<double>(a->getParticleCount()), 50, 1);
  ASSERT_EQ(b->getParticleCount(), a->getParticleCount());
  bool spread = false;
  for (size_t i = 0; i < a->getParticles().size(); ++i) {
    EXPECT_EQ(a->getParticles()[i].pos, b->getParticles()[i].pos);
    spread = spread || !(a->getParticles()[i].pos == a->getParticles()[0].pos);
  }
  EXPECT_TRUE(spread) << "the flakes are not all in one place";
}

TEST_P(PresentLabel, EmitterLimitsLifeAndDuration) {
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

TEST_P(PresentLabel, ParticlesAreDrawnWithTheirTexture) {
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

PRESENT_ON_EACH_BACKEND(PresentLabel);
