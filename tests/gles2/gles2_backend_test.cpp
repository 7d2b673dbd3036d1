// The GL ES 2 backend on an offscreen EGL context (Mesa's llvmpipe, no display): blending and
// tint against the SDL backend, batching, clipping, read-back orientation, and the second
// renderer start after the context was lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/gles2.h"
#include "engine/log.h"
#include "engine/ptr.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/window.h"

using namespace engine;

namespace {

constexpr int kW = 32;
constexpr int kH = 16;

Color4B at(const DecodedImage& img, int x, int y) {
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// A w × h texture of one colour, made in memory.
Ptr<Texture2D> flatTexture(int w, int h, Color4B c) {
  DecodedImage img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
  return Ptr<Texture2D>(Texture2D::createWithImage(std::move(img)));
}

// A quad covering the world rectangle (x, y, w, h) with the whole texture, in one colour.
Quad quadAt(float x, float y, float w, float h, Color4B color = {255, 255, 255, 255}) {
  Quad q;
  q.bl = {{x, y}, color, 0, 1};
  q.br = {{x + w, y}, color, 1, 1};
  q.tl = {{x, y + h}, color, 0, 0};
  q.tr = {{x + w, y + h}, color, 1, 0};
  return q;
}

class Gles2Backend : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogSink([this](const std::string& l) { logs.push_back(l); });
    Director::sharedDirector()->setContentScaleFactor(1);
    std::string err;
    context = OffscreenGlContext::create(kW, kH, err);
    ASSERT_TRUE(context) << err;
    Gles2Options o;
    o.width = kW;
    o.height = kH;
    backend = Gles2Renderer::create(o, err);
    ASSERT_TRUE(backend) << err;
  }
  void TearDown() override {
    if (context) context->makeCurrent();
    backend.reset();
    context.reset();
    AutoreleasePool::shared().drain();
    setLogSink(nullptr);
  }
  bool logged(const std::string& piece) const {
    for (const auto& l : logs)
      if (l.find(piece) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<OffscreenGlContext> context;
  std::unique_ptr<Gles2Renderer> backend;
  std::vector<std::string> logs;
};

TEST_F(Gles2Backend, DrawsOnMesaAndReadsRowsFromTheTop) {
  // The machine's GL ES is Mesa's software rasteriser; the name is logged once per process.
  EXPECT_NE(backend->glRendererName().find("llvmpipe"), std::string::npos) << backend->glRendererName();
  backend->beginFrame({0, 0, 0, 1});
  // A red band along the top of the window: world y up, so it stands at y 12..16.
  backend->drawSolidRect(AffineTransform::identity(), Rect(0, 12, kW, 4), {255, 0, 0, 255});
  backend->endFrame();
  auto img = backend->readPixels();
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, kW);
  ASSERT_EQ(img->height, kH);
  EXPECT_EQ(at(*img, 5, 0), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(*img, 5, 3), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(*img, 5, 4), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(at(*img, 5, kH - 1), (Color4B{0, 0, 0, 255}));
}

// Quads over opaque texels are copied without blending, the same pixels as blending gives them;
// what is drawn after them is blended again.
TEST_F(Gles2Backend, CopiesOpaqueQuadsAndBlendsWhatFollows) {
  Ptr<Texture2D> opaque = flatTexture(4, 4, {30, 200, 90, 255});
  Ptr<Texture2D> half = flatTexture(4, 4, {200, 100, 40, 128});
  backend->beginFrame({0.0f, 0.0f, 1.0f, 1.0f});
  Quad q = quadAt(0, 0, 16, 16);
  backend->drawOpaqueQuads(*opaque, &q, 1);
  q = quadAt(16, 0, 16, 16);
  backend->drawQuads(*opaque, &q, 1);
  q = quadAt(8, 0, 16, 8);
  backend->drawQuads(*half, &q, 1);
  backend->endFrame();
  auto img = backend->readPixels();
  ASSERT_TRUE(img);
  EXPECT_EQ(at(*img, 4, 4), (Color4B{30, 200, 90, 255}));
  EXPECT_EQ(at(*img, 4, 4), at(*img, 28, 4)) << "copied and blended opaque texels differ";
  // The half-transparent quad over the copied one: 200·½ + 30·½ in red.
  EXPECT_NEAR(at(*img, 12, 12).r, 115, 1);
  EXPECT_EQ(at(*img, 12, 12).a, 255);
  EXPECT_EQ(backend->getDrawCallCount(), 3u) << "a copied run and a blended run are separate batches";
}

// Straight alpha and tint give what the SDL backend gives, to a unit of rounding.
TEST_F(Gles2Backend, BlendsAndTintsAsTheSdlBackendDoes) {
  std::string err;
  std::unique_ptr<Surface> sdl = Surface::create(kW, kH, err);
  ASSERT_TRUE(sdl) << err;
  Ptr<Texture2D> half = flatTexture(4, 4, {200, 100, 40, 128});
  Ptr<Texture2D> opaque = flatTexture(4, 4, {255, 255, 255, 255});
  auto draw = [&](Renderer& r) {
    r.beginFrame({0.0f, 0.0f, 1.0f, 1.0f});
    r.drawSolidRect(AffineTransform::identity(), Rect(0, 0, 8, 16), {255, 255, 0, 64});  // flat, a quarter
    Quad q = quadAt(8, 0, 8, 16);
    r.drawQuads(*half, &q, 1);  // half-transparent texels
    q = quadAt(16, 0, 8, 16, {255, 128, 0, 255});
    r.drawQuads(*opaque, &q, 1);  // tinted
    q = quadAt(24, 0, 8, 16, {128, 255, 255, 100});
    r.drawQuads(*half, &q, 1);  // tint and opacity on half-transparent texels
    r.endFrame();
    return r.readPixels();
  };
  context->makeCurrent();
  auto gl = draw(*backend);
  auto soft = draw(sdl->renderer());
  ASSERT_TRUE(gl && soft);
  for (int x : {4, 12, 20, 28}) {
    Color4B g = at(*gl, x, 8), s = at(*soft, x, 8);
    EXPECT_NEAR(g.r, s.r, 1) << "x " << x << ": " << int(g.r) << " vs " << int(s.r);
    EXPECT_NEAR(g.g, s.g, 1) << "x " << x;
    EXPECT_NEAR(g.b, s.b, 1) << "x " << x;
    EXPECT_NEAR(g.a, s.a, 1) << "x " << x;
  }
  // And the numbers themselves: src·a + dst·(1 − a) over opaque blue.
  EXPECT_NEAR(at(*gl, 4, 8).r, 64, 1);
  EXPECT_NEAR(at(*gl, 4, 8).b, 191, 1);
  EXPECT_NEAR(at(*gl, 12, 8).r, 100, 1);
  EXPECT_NEAR(at(*gl, 12, 8).b, 147, 1);  // 40·0.5 + 255·0.5
  EXPECT_EQ(at(*gl, 20, 8), (Color4B{255, 128, 0, 255}));
}

TEST_F(Gles2Backend, QuadsOfOneTextureInARowAreOneDrawCall) {
  Ptr<Texture2D> a = flatTexture(2, 2, {255, 0, 0, 255});
  Ptr<Texture2D> b = flatTexture(2, 2, {0, 255, 0, 255});
  struct Case {
    const char* what;
    std::vector<int> textures;  // 0: a, 1: b, 2: a flat rectangle
    unsigned calls;
  };
  const std::vector<Case> cases = {
      {"one texture over several calls", {0, 0, 0, 0}, 1},
      {"alternating textures", {0, 1, 0, 1}, 4},
      {"a flat rectangle between runs of one texture", {0, 0, 2, 0}, 3},
      {"flat rectangles in a row", {2, 2, 2}, 1},
  };
  for (const Case& c : cases) {
    backend->beginFrame({0, 0, 0, 1});
    for (int t : c.textures) {
      Quad q = quadAt(1, 1, 2, 2);
      if (t == 2)
        backend->drawSolidRect(AffineTransform::identity(), Rect(1, 1, 2, 2), {9, 9, 9, 255});
      else
        backend->drawQuads(t == 0 ? *a : *b, &q, 1);
    }
    backend->endFrame();
    EXPECT_EQ(backend->getDrawCallCount(), c.calls) << c.what;
  }
  // A run longer than 16-bit indices reach is split.
  std::vector<Quad> many(20000, quadAt(0, 0, 1, 1));
  backend->beginFrame({0, 0, 0, 1});
  backend->drawQuads(*a, many.data(), many.size());
  backend->endFrame();
  EXPECT_EQ(backend->getDrawCallCount(), 2u);
  EXPECT_EQ(at(*backend->readPixels(), 0, kH - 1), (Color4B{255, 0, 0, 255}));
}

TEST_F(Gles2Backend, ScissorsNestAndAnEmptyOneClipsEverything) {
  auto fillWhite = [&] {
    backend->drawSolidRect(AffineTransform::identity(), Rect(0, 0, kW, kH), {255, 255, 255, 255});
  };
  backend->beginFrame({0, 0, 0, 1});
  backend->pushScissor(4, 0, 20, kH);   // x 4..23
  backend->pushScissor(10, 2, 100, 4);  // with the outer one: x 10..23, y 2..5 from the bottom
  fillWhite();
  backend->popScissor();
  backend->pushScissor(0, 0, 0, 0);  // empty: nothing at all
  fillWhite();
  backend->popScissor();
  backend->popScissor();
  backend->endFrame();
  auto img = backend->readPixels();
  ASSERT_TRUE(img);
  auto white = [&](int x, int yFromBottom) { return at(*img, x, kH - 1 - yFromBottom).r == 255; };
  EXPECT_TRUE(white(10, 2));
  EXPECT_TRUE(white(23, 5));
  EXPECT_FALSE(white(9, 3));
  EXPECT_FALSE(white(24, 3));
  EXPECT_FALSE(white(12, 6));
  EXPECT_FALSE(white(12, 1));
  EXPECT_FALSE(white(0, 0));

  // A pop too many is logged and ignored; a push left at the end of a frame is logged and undone.
  backend->beginFrame({0, 0, 0, 1});
  backend->popScissor();
  backend->pushScissor(0, 0, 1, 1);
  backend->endFrame();
  EXPECT_TRUE(logged("popScissor without a pushScissor"));
  EXPECT_TRUE(logged("still pushed at the end of the frame"));
  backend->beginFrame({0, 0, 0, 1});
  fillWhite();
  backend->endFrame();
  EXPECT_EQ(at(*backend->readPixels(), 20, 8).r, 255);
}

// The phone's second renderer start: the old context and every GL name in it are gone.
TEST_F(Gles2Backend, EveryLiveTextureComesBackOnANewContext) {
  Ptr<Texture2D> red = flatTexture(2, 2, {255, 0, 0, 255});
  Ptr<Texture2D> green = flatTexture(2, 2, {0, 255, 0, 255});
  Ptr<Texture2D> dropped = flatTexture(2, 2, {0, 0, 255, 255});
  auto draw = [&] {
    backend->beginFrame({0, 0, 0, 1});
    Quad q = quadAt(0, 0, 8, 8);
    backend->drawQuads(*red, &q, 1);
    q = quadAt(8, 0, 8, 8);
    backend->drawQuads(*green, &q, 1);
    backend->endFrame();
    return backend->readPixels();
  };
  auto before = draw();
  backend->beginFrame({0, 0, 0, 1});
  Quad q = quadAt(16, 0, 8, 8);
  backend->drawQuads(*dropped, &q, 1);
  backend->endFrame();

  backend->contextLost();
  // Drawing while there is no context does nothing and harms nothing.
  backend->beginFrame({0, 0, 0, 1});
  backend->drawQuads(*red, &q, 1);
  backend->endFrame();
  EXPECT_FALSE(backend->readPixels());

  std::string err;
  ASSERT_TRUE(context->recreate(err)) << err;
  // Something else on the new context takes GL names first (here a second backend and its
  // textures): the old context's names now mean its objects.
  Gles2Options o;
  o.width = kW;
  o.height = kH;
  auto other = Gles2Renderer::create(o, err);
  ASSERT_TRUE(other) << err;
  std::vector<Ptr<Texture2D>> theirs;
  for (std::uint8_t i = 1; i <= 4; ++i) theirs.push_back(flatTexture(1, 1, {i, 200, 100, 255}));
  auto drawTheirs = [&] {
    other->beginFrame({0, 0, 0, 1});
    for (int i = 0; i < 4; ++i) {
      Quad t = quadAt(4.0f * i, 0, 4, 4);
      other->drawQuads(*theirs[static_cast<size_t>(i)], &t, 1);
    }
    other->endFrame();
    return other->readPixels();
  };
  auto theirsBefore = drawTheirs();
  // A texture let go meanwhile deletes nothing of theirs, and is not uploaded again.
  dropped = nullptr;
  AutoreleasePool::shared().drain();
  ASSERT_TRUE(backend->contextRecreated(err)) << err;
  EXPECT_EQ(backend->reuploadedTextureCount(), 2);
  auto theirsAfter = drawTheirs();
  ASSERT_TRUE(theirsBefore && theirsAfter);
  EXPECT_EQ(at(*theirsAfter, 2, kH - 2), (Color4B{1, 200, 100, 255}));
  EXPECT_EQ(theirsBefore->rgba, theirsAfter->rgba);
  for (auto& t : theirs) t->clearHandle();  // their device copies go while `other` lives
  other.reset();
  auto after = draw();
  ASSERT_TRUE(before && after);
  EXPECT_EQ(at(*after, 4, kH - 4), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(*after, 12, kH - 4), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(before->rgba, after->rgba);
  // The game's own restore after it (forget, then upload when drawn) still draws the same.
  backend->invalidateTextures();
  auto again = draw();
  ASSERT_TRUE(again);
  EXPECT_EQ(before->rgba, again->rgba);
}

TEST_F(Gles2Backend, AWindowBackendPresentsAndKeepsOnlyACapturedFrame) {
  int presented = 0;
  Gles2Options o;
  o.width = kW;
  o.height = kH;
  o.present = [&] { ++presented; };
  std::string err;
  auto window = Gles2Renderer::create(o, err);
  ASSERT_TRUE(window) << err;
  window->beginFrame({0, 1, 0, 1});
  window->endFrame();
  EXPECT_EQ(presented, 1);
  EXPECT_FALSE(window->readPixels());  // a presented frame is gone
  window->captureNextFrame();
  window->beginFrame({0, 1, 0, 1});
  window->endFrame();
  auto img = window->readPixels();
  ASSERT_TRUE(img);
  EXPECT_EQ(at(*img, 0, 0), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(presented, 2);
}

TEST_F(Gles2Backend, RefusesSizesOutOfRangeAndAMissingContext) {
  std::string err;
  Gles2Options o;
  o.width = 0;
  o.height = 10;
  EXPECT_FALSE(Gles2Renderer::create(o, err));
  EXPECT_NE(err.find("out of range"), std::string::npos) << err;
  EXPECT_FALSE(OffscreenGlContext::create(5000, 10, err));
  EXPECT_NE(err.find("out of range"), std::string::npos) << err;

  backend.reset();
  context.reset();  // no context is current on this thread any more
  o.width = o.height = 8;
  EXPECT_FALSE(Gles2Renderer::create(o, err));
  EXPECT_NE(err.find("no GL ES context"), std::string::npos) << err;
}

TEST_F(Gles2Backend, ASurfaceResizesWithItsPicture) {
  std::string err;
  auto surface = createGles2Surface(16, 8, err);
  ASSERT_TRUE(surface) << err;
  EXPECT_TRUE(surface->resize(40, 20));
  EXPECT_EQ(surface->widthInPixels(), 40);
  EXPECT_EQ(surface->renderer().getOutputSizeInPixels(), Size(40, 20));
  EXPECT_FALSE(surface->resize(0, 20));
  EXPECT_EQ(surface->widthInPixels(), 40);
  surface->renderer().beginFrame({1, 0, 0, 1});
  surface->renderer().endFrame();
  auto img = surface->renderer().readPixels();
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 40);
  EXPECT_EQ(at(*img, 39, 19), (Color4B{255, 0, 0, 255}));
}

}  // namespace

namespace {

TEST_F(Gles2Backend, TwoSurfacesEachDrawOnTheirOwnContext) {
  std::string err;
  auto a = createGles2Surface(8, 8, err);
  auto b = createGles2Surface(8, 8, err);  // now b's context is current
  ASSERT_TRUE(a && b) << err;
  auto paint = [](Surface& s, Color4F c) {
    Renderer& r = s.renderer();
    r.beginFrame(c);
    r.endFrame();
  };
  paint(*a, {1, 0, 0, 1});
  paint(*b, {0, 0, 1, 1});
  auto pa = a->renderer().readPixels();
  auto pb = b->renderer().readPixels();
  ASSERT_TRUE(pa && pb);
  EXPECT_EQ(at(*pa, 3, 3), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(*pb, 3, 3), (Color4B{0, 0, 255, 255}));
}

}  // namespace
