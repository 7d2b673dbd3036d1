// Sheets, sprites, labels and clipping drawn by the software backend, checked pixel by pixel.
#include <fstream>
#include <iterator>

#include "engine/animation.h"
#include "engine/clipping_node.h"
#include "engine/renderer.h"
#include "present_test_support.h"

using namespace engine;
using namespace present_test;

namespace {

class PresentRender : public RenderTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    backend = GetParam();
    RenderTest::SetUp();
    writeTinySheet(dir);
    ASSERT_TRUE(SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(dir / "tiny.plist"));
  }
  TempDir dir{"render"};
};

constexpr Color4B kBlack{0, 0, 0, 255};

}  // namespace

TEST_P(PresentRender, FrameLookupKeepsTrimAndRotation) {
  auto* cache = SpriteFrameCache::sharedSpriteFrameCache();
  SpriteFrame* red = cache->spriteFrameByName("red.png");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->getRect(), Rect(0, 0, 4, 4));
  EXPECT_EQ(red->getOffset(), Vec2(1, -1));
  EXPECT_EQ(red->getOriginalSize(), Size(8, 8));
  EXPECT_FALSE(red->isRotated());
  EXPECT_TRUE(cache->spriteFrameByName("turned.png")->isRotated());
  // The frame reaching past the 16 × 8 texture was refused with a log line.
  EXPECT_FALSE(cache->hasSpriteFrame("outside.png"));
  EXPECT_TRUE(logged("outside.png"));
  EXPECT_EQ(cache->spriteFrameByName("nope.png"), nullptr);
  EXPECT_TRUE(logged("nope.png"));
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);

  Sprite* s = Sprite::createWithSpriteFrameName("red.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getContentSize(), Size(8, 8));
  // Centred in 8 × 8 the 4 × 4 picture starts at (2, 2); the offset moves it by (1, -1).
  EXPECT_EQ(s->getOffsetPosition(), Vec2(3, 1));
  s->setFlipX(true);  // the trim mirrors with the picture
  EXPECT_EQ(s->getOffsetPosition(), Vec2(1, 1));
  // Frames of one sheet share the cached texture.
  EXPECT_EQ(s->getTexture(), TextureCache::sharedTextureCache()->textureForKey(dir / "tiny.pvr.ccz"));
  EXPECT_TRUE(s->getTexture()->hasPremultipliedAlpha());
}

TEST_P(PresentRender, ScreenshotShowsSpritesWhereTheyStand) {
  Sprite* red = Sprite::createWithSpriteFrameName("red.png");
  red->setPosition(10, 10);  // content 6..14; trimmed picture at (9, 7)-(13, 11), y up
  scene->addChild(red);
  Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
  turned->setScale(2);
  turned->setPosition(40, 10);  // 8 × 4 on screen: x 36..44, y 8..12
  scene->addChild(turned);
  DecodedImage img = frame();
  ASSERT_EQ(img.width, 64);
  EXPECT_EQ(at(img, 11, 48 - 9), kRed);
  EXPECT_EQ(at(img, 9, 48 - 8), kRed);
  EXPECT_EQ(at(img, 12, 48 - 11), kRed);
  EXPECT_EQ(at(img, 8, 48 - 9), kBlack);  // the trimmed-away margin
  EXPECT_EQ(at(img, 11, 48 - 12), kBlack);
  EXPECT_EQ(at(img, 37, 48 - 10), kBlue);   // left half of the turned picture
  EXPECT_EQ(at(img, 42, 48 - 10), kGreen);  // right half
  EXPECT_EQ(at(img, 45, 48 - 10), kBlack);

  // The same picture through a PNG file.
  std::string err;
  ASSERT_TRUE(saveScreenshot(surface->renderer(), dir / "shot.png", err)) << err;
  auto png = loadImageFile(dir / "shot.png", err);
  ASSERT_TRUE(png) << err;
  EXPECT_EQ(png->rgba, img.rgba);
}

TEST_P(PresentRender, TintOpacityRotationAndSubRectangles) {
  Sprite* tinted = Sprite::createWithSpriteFrameName("white.png");
  tinted->setColor(Color3B{255, 128, 0});
  tinted->setPosition(6, 6);
  scene->addChild(tinted);
  Sprite* faded = Sprite::createWithSpriteFrameName("white.png");
  faded->setOpacity(128);
  faded->setPosition(20, 6);
  scene->addChild(faded);
  Sprite* rotated = Sprite::createWithSpriteFrameName("turned.png");
  rotated->setScale(2);
  rotated->setRotation(90);  // clockwise: the blue left half ends up on top
  rotated->setPosition(40, 24);
  scene->addChild(rotated);
  // The right half of the red frame's texture rectangle only.
  Sprite* piece = Sprite::createWithTexture(
      SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("white.png")->getTexture(),
      Rect(2, 0, 2, 4));
  piece->setScale(2);
  piece->setPosition(6, 30);
  scene->addChild(piece);
  Sprite* flipped = Sprite::createWithSpriteFrameName("turned.png");
  flipped->setFlipX(true);
  flipped->setScale(2);
  flipped->setPosition(20, 40);  // x 16..24, y 38..42
  scene->addChild(flipped);
  Sprite* mirrored = Sprite::createWithSpriteFrameName("white.png");
  mirrored->setDisplayFrame(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("turned.png"));
  mirrored->setScale(-2, 2);
  mirrored->setPosition(50, 40);  // x 46..54
  scene->addChild(mirrored);
  DecodedImage img = frame();
  EXPECT_EQ(at(img, 17, 48 - 40), kGreen);
  EXPECT_EQ(at(img, 23, 48 - 40), kBlue);
  EXPECT_EQ(at(img, 47, 48 - 40), kGreen);
  EXPECT_EQ(at(img, 53, 48 - 40), kBlue);
  EXPECT_EQ(at(img, 6, 48 - 6), (Color4B{255, 128, 0, 255}));
  Color4B half = at(img, 20, 48 - 6);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.g, half.r);
  EXPECT_EQ(at(img, 40, 48 - 27), kBlue);   // above the centre
  EXPECT_EQ(at(img, 40, 48 - 21), kGreen);  // below it
  EXPECT_EQ(at(img, 6, 48 - 30), kRed);     // columns 2-3 of the red frame
  EXPECT_EQ(at(img, 9, 48 - 30), kBlack);   // 2 texels × 2 = 4 wide only
}

TEST_P(PresentRender, ClippingNodeDrawsOnlyInsideItsRectangle) {
  ClippingRectNode* clip = ClippingRectNode::create();
  clip->setClipRect(10.7f, 0, 20, 48);  // whole pixels 10..29
  scene->addChild(clip);
  Sprite* wide = Sprite::createWithSpriteFrameName("white.png");
  wide->setScaleX(12);  // 48 wide, centred at 32: 8..56
  wide->setPosition(32, 24);
  clip->addChild(wide);
  DecodedImage img = frame();
  EXPECT_EQ(at(img, 9, 24), kBlack);
  EXPECT_EQ(at(img, 10, 24), kWhite);
  EXPECT_EQ(at(img, 29, 24), kWhite);
  EXPECT_EQ(at(img, 30, 24), kBlack);
  clip->setVisible(false);
  EXPECT_EQ(at(frame(), 20, 24), kBlack);
}

TEST_P(PresentRender, ConsecutiveQuadsOfOneTextureAreOneDrawCall) {
  for (int i = 0; i < 6; ++i) {
    Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "white.png" : "red.png");
    s->setPosition(static_cast<float>(5 + i * 9), 20);
    scene->addChild(s);
  }
  frame();
  EXPECT_EQ(surface->renderer().getDrawCallCount(), 1u);
  // Another texture in between splits the batch.
  DecodedImage other;
  other.width = other.height = 2;
  other.rgba.assign(16, 255);
  Sprite* between = Sprite::createWithTexture(Texture2D::createWithImage(other));
  between->setPosition(30, 40);
  scene->addChild(between);
  scene->addChild(Sprite::createWithSpriteFrameName("red.png"));
  frame();
  EXPECT_EQ(surface->renderer().getDrawCallCount(), 3u);
}

TEST_P(PresentRender, TexturesComeBackAfterTheRendererIsReset) {
  Sprite* s = Sprite::createWithSpriteFrameName("white.png");
  s->setPosition(20, 20);
  scene->addChild(s);
  EXPECT_EQ(at(frame(), 20, 28), kWhite);
  // The device lost everything and the sheet's file changed meanwhile: the reload reads it again.
  DecodedImage img;
  img.width = 16;
  img.height = 8;
  img.rgba.assign(16 * 8 * 4, 0);
  fill(img, 12, 0, 4, 4, kGreen);
  writeFile(dir.path / "tiny.pvr.ccz", deflateCcz(encodePvr(img)));
  surface->renderer().invalidateTextures();
  EXPECT_EQ(TextureCache::sharedTextureCache()->reloadAllTextures(), 0);
  EXPECT_EQ(at(frame(), 20, 28), kGreen);
  // Once on the device, the pixels are held there only; a texture whose file is gone when the
  // device loses them again is counted and logged, and the frames go on without it.
  EXPECT_FALSE(s->getTexture()->holdsPixels());
  std::filesystem::remove(dir.path / "tiny.pvr.ccz");
  surface->renderer().invalidateTextures();
  EXPECT_EQ(TextureCache::sharedTextureCache()->reloadAllTextures(), 1);
  EXPECT_TRUE(logged("tiny.pvr.ccz"));
  const DecodedImage after = frame();
  EXPECT_EQ(at(after, 20, 28), at(after, 60, 4));
}

TEST_P(PresentRender, ADrawnTextureReadsItsFileAgainWhenTheDeviceLosesIt) {
  Sprite* s = Sprite::createWithSpriteFrameName("white.png");
  s->setPosition(20, 20);
  scene->addChild(s);
  Texture2D* texture = s->getTexture();
  EXPECT_TRUE(texture->holdsPixels());  // not drawn yet
  EXPECT_EQ(at(frame(), 20, 28), kWhite);
  EXPECT_FALSE(texture->holdsPixels());  // the device has them now
  // The device lost its copy without a reload asked for: the first draw reads the file again.
  surface->renderer().invalidateTextures();
  EXPECT_EQ(at(frame(), 20, 28), kWhite);
  EXPECT_FALSE(texture->holdsPixels());
}

TEST_P(PresentRender, UnusedTexturesAndFramesCanBeDropped) {
  auto* frames = SpriteFrameCache::sharedSpriteFrameCache();
  auto* textures = TextureCache::sharedTextureCache();
  Ptr<Sprite> sprite(Sprite::createWithSpriteFrameName("red.png"));
  Ptr<Animation> animation(Animation::createWithSpriteFrames({frames->spriteFrameByName("white.png")}, 0.1f));
  director()->step(0);  // drain the pool
  frames->removeUnusedSpriteFrames();
  EXPECT_EQ(frames->count(), 1u);  // only the animation holds a frame; a sprite holds its texture
  EXPECT_TRUE(frames->hasSpriteFrame("white.png"));
  animation = nullptr;
  frames->removeUnusedSpriteFrames();
  EXPECT_EQ(frames->count(), 0u);
  textures->removeUnusedTextures();
  EXPECT_EQ(textures->count(), 1u);  // the sprite still shows it
  sprite = nullptr;
  textures->removeUnusedTextures();
  EXPECT_EQ(textures->count(), 0u);
  // The sheet can be loaded again after its frames went.
  EXPECT_TRUE(frames->addSpriteFramesWithFile(dir / "tiny.plist"));
  EXPECT_TRUE(frames->hasSpriteFrame("white.png"));
}

TEST_P(PresentRender, DamagedFilesGiveNullAndALogLine) {
  writeFile(dir.path / "bad.plist", std::string("<plist><dict><key>frames</key>"));
  writeFile(dir.path / "cut.pvr.ccz", std::string("CCZ!\0\0\0\1\0\0\0\0\0\0\1\0x", 17));
  writeFile(dir.path / "bad.png", std::string("\x89PNG\r\n\x1a\n garbage"));
  auto* frames = SpriteFrameCache::sharedSpriteFrameCache();
  EXPECT_FALSE(frames->addSpriteFramesWithFile(dir / "bad.plist"));
  EXPECT_TRUE(logged("bad.plist"));
  std::filesystem::copy_file(dir.path / "tiny.plist", dir.path / "other.plist");
  EXPECT_FALSE(frames->addSpriteFramesWithFile(dir / "other.plist", dir / "cut.pvr.ccz"));
  EXPECT_EQ(Sprite::create(dir / "cut.pvr.ccz"), nullptr);
  EXPECT_TRUE(logged("cut.pvr.ccz"));
  EXPECT_EQ(Sprite::create(dir / "bad.png"), nullptr);
  EXPECT_EQ(Sprite::create(dir / "missing.png"), nullptr);
  EXPECT_TRUE(logged("missing.png"));
  EXPECT_EQ(Label::create("A", dir / "missing.fnt"), nullptr);
  EXPECT_TRUE(logged("missing.fnt"));
}

// What a screen shows in place of a label whose font is gone: it keeps working and draws nothing.
TEST_P(PresentRender, BlankLabelKeepsItsTextAndDrawsNothing) {
  Label* blank = Label::createBlank("0000");
  ASSERT_NE(blank, nullptr);
  blank->setString("1500");
  blank->setWidth(100);
  blank->setAlignment(TextAlignment::Center);
  EXPECT_EQ(blank->getString(), "1500");
  EXPECT_EQ(blank->getFntFile(), "");
  EXPECT_EQ(blank->getContentSize().width, 0);
  blank->setPosition(32, 24);
  scene->addChild(blank);
  DecodedImage img = frame();
  ASSERT_EQ(img.width, 64);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) ASSERT_EQ(at(img, x, y), kBlack) << x << "," << y;
}

// A level's pictures go with the level: once the scene that showed a picture is gone, the cache lets
// go of it at the end of that frame, and a picture the next scene shows stays.
TEST_P(PresentRender, ASceneSwitchLetsGoOfThePicturesOfTheSceneThatWent) {
  auto* textures = TextureCache::sharedTextureCache();
  // A picture of its own (the sheet's frames hold the sheet's texture for as long as they live).
  std::filesystem::copy_file(dir.path / "tiny.pvr.ccz", dir.path / "alone.pvr.ccz");
  const std::string sheet = dir / "alone.pvr.ccz";
  Scene* first = Scene::create();
  first->addChild(Sprite::create(sheet));
  director()->replaceScene(first);
  frame();
  ASSERT_NE(textures->textureForKey(sheet), nullptr);
  Scene* second = Scene::create();
  director()->replaceScene(second);
  frame();
  EXPECT_EQ(textures->textureForKey(sheet), nullptr);
  // Shown again, it is read again; a switch to a scene that shows it too keeps it.
  Scene* third = Scene::create();
  third->addChild(Sprite::create(sheet));
  director()->replaceScene(third);
  frame();
  Texture2D* kept = textures->textureForKey(sheet);
  ASSERT_NE(kept, nullptr);
  Scene* fourth = Scene::create();
  fourth->addChild(Sprite::create(sheet));
  director()->replaceScene(fourth);
  frame();
  EXPECT_EQ(textures->textureForKey(sheet), kept);
}

// What cannot be seen is never sent to the device: a sprite wholly off the window and a fully
// transparent one reach no backend; one that only pokes into the window is drawn, and so are the
// children of a transparent parent that does not cascade its opacity.
TEST_P(PresentRender, WhatCannotBeSeenIsNotDrawn) {
  struct CountingRenderer : Renderer {
    void beginFrame(const Color4F&) override { quads = 0; }
    void endFrame() override {}
    void drawSolidRect(const AffineTransform&, const Rect&, const Color4B&) override {}
    void drawQuads(const Texture2D&, const Quad*, std::size_t count) override { quads += count; }
    std::size_t quads = 0;
  } counting;
  auto quadsDrawn = [&] {
    director()->setRenderer(&counting);
    director()->step(1.0f / 60);
    director()->setRenderer(&surface->renderer());
    return counting.quads;
  };
  Sprite* shown = Sprite::createWithSpriteFrameName("red.png");
  shown->setPosition(20, 20);
  scene->addChild(shown);
  Sprite* other = Sprite::createWithSpriteFrameName("white.png");  // 4 x 4, centred on its position
  scene->addChild(other);
  other->setPosition(40, 20);
  EXPECT_EQ(quadsDrawn(), 2u);
  for (const Vec2 off : {Vec2(-2, 20), Vec2(66, 20), Vec2(20, -2), Vec2(20, 50)}) {
    other->setPosition(off);
    EXPECT_EQ(quadsDrawn(), 1u) << off.x << "," << off.y;
  }
  other->setPosition(40, 20);
  other->setOpacity(0);
  EXPECT_EQ(quadsDrawn(), 1u);
  other->setOpacity(1);
  EXPECT_EQ(quadsDrawn(), 2u);
  other->setPosition(-1, 20);  // half in: its right half shows
  EXPECT_EQ(quadsDrawn(), 2u);
  EXPECT_EQ(at(frame(), 0, 28).a, 255);
  shown->setOpacity(0);
  shown->addChild(Sprite::createWithSpriteFrameName("white.png"));
  EXPECT_EQ(quadsDrawn(), 2u);  // the half-in sprite and the child
}

// Decoding when first drawn: the texture knows its size from the header at once, holds no pixels
// until it is drawn, then draws as an eagerly read one; a file whose header is sound but whose
// stream is damaged is logged when drawn, and the frame goes on without it.
TEST_P(PresentRender, DecodeWhenDrawnReadsOnlyTheHeaderUntilTheFirstDraw) {
  Texture2D::setDecodeWhenDrawn(true);
  std::filesystem::copy_file(dir.path / "tiny.pvr.ccz", dir.path / "late.pvr.ccz");
  Ptr<Texture2D> late(Texture2D::createWithFile(dir / "late.pvr.ccz"));
  std::string bytes;
  {
    std::ifstream in(dir.path / "tiny.pvr.ccz", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  bytes.resize(bytes.size() - 8);  // the stream's end and check are gone
  writeFile(dir.path / "cut.pvr.ccz", bytes);
  Ptr<Texture2D> cut(Texture2D::createWithFile(dir / "cut.pvr.ccz"));
  Texture2D::setDecodeWhenDrawn(false);
  ASSERT_TRUE(late);
  ASSERT_TRUE(cut);
  EXPECT_EQ(late->getPixelsWide(), 16);
  EXPECT_EQ(late->getPixelsHigh(), 8);
  EXPECT_FALSE(late->holdsPixels());
  Sprite* shown = Sprite::createWithTexture(late.get(), Rect(12, 0, 4, 4));
  shown->setPosition(20, 20);
  scene->addChild(shown);
  Sprite* broken = Sprite::createWithTexture(cut.get(), Rect(12, 0, 4, 4));
  broken->setPosition(40, 20);
  scene->addChild(broken);
  const DecodedImage img = frame();
  EXPECT_EQ(at(img, 20, 28), kWhite);
  EXPECT_EQ(at(img, 40, 28), at(img, 60, 4));
  EXPECT_TRUE(logged("cut.pvr.ccz"));
  // Eager reading refuses the damaged file at once, as before.
  EXPECT_EQ(Texture2D::createWithFile(dir / "cut.pvr.ccz"), nullptr);
}

PRESENT_ON_EACH_BACKEND(PresentRender);
