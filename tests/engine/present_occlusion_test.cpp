// The occlusion culler leaves out what later opaque pictures hide and what is transparent, and
// the picture stays exactly the same: a backdrop of sky, hills and ground, each drawn over the
// last as the game's backgrounds are, drawn with and without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/occlusion_culler.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/window.h"

using namespace engine;

namespace {

constexpr int kW = 240, kH = 160;

// A picture whose rows above `clearRows` are transparent, then `softRows` of uneven alpha,
// then opaque; coloured in a pattern so that a texel taken from the wrong place shows. With
// clearRowsRight, its right half is transparent above that row instead: a hill with a high and a
// low side.
Texture2D* layer(int w, int h, int clearRows, int softRows, int seed, int clearRowsRight = -1) {
  DecodedImage img;
  img.width = w, img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int clear = x >= w / 2 && clearRowsRight >= 0 ? clearRowsRight : clearRows;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>((x * 37 + seed * 51) & 255);
      p[1] = static_cast<uint8_t>((y * 23 + x * 5) & 255);
      p[2] = static_cast<uint8_t>(((x ^ y) * 11 + seed) & 255);
      const bool soft = y >= clear && y < clear + softRows;
      p[3] = y < clear ? 0 : soft ? static_cast<uint8_t>((x * 29 + y * 7) % 256) : 255;
    }
  return Texture2D::createWithImage(std::move(img));
}

Sprite* place(Node* parent, Texture2D* texture, Vec2 at, float scaleX, float scaleY) {
  Sprite* s = Sprite::createWithTexture(texture);
  s->setAnchorPoint({0, 0});
  s->setPosition(at);
  s->setScaleX(scaleX);
  s->setScaleY(scaleY);
  parent->addChild(s);
  return s;
}

// Keeps how many pixels the quads it is given cover (and how many of them are copied, not
// blended), and passes them on.
class AreaCounter : public Renderer {
 public:
  explicit AreaCounter(Renderer& target) : target_(target) {}
  void beginFrame(const Color4F& c) override { target_.beginFrame(c), area = copiedArea = 0; }
  void endFrame() override { target_.endFrame(); }
  void drawSolidRect(const AffineTransform& t, const Rect& r, const Color4B& c) override {
    target_.drawSolidRect(t, r, c);
  }
  bool clipsExactly(const Quad& q) const override { return target_.clipsExactly(q); }
  void pushScissor(int x, int y, int w, int h) override {
    const Rect& in = clips_.back();
    const float x0 = std::max(in.getMinX(), float(x)), x1 = std::min(in.getMaxX(), float(x + w));
    const float y0 = std::max(in.getMinY(), float(y)), y1 = std::min(in.getMaxY(), float(y + h));
    clips_.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
    target_.pushScissor(x, y, w, h);
  }
  void popScissor() override {
    if (clips_.size() > 1) clips_.pop_back();
    target_.popScissor();
  }
  void drawQuads(const Texture2D& texture, const Quad* quads, std::size_t count) override {
    area += areaOf(quads, count);
    target_.drawQuads(texture, quads, count);
  }
  void drawOpaqueQuads(const Texture2D& texture, const Quad* quads, std::size_t count) override {
    const double a = areaOf(quads, count);
    area += a, copiedArea += a;
    target_.drawOpaqueQuads(texture, quads, count);
  }
  double area = 0, copiedArea = 0;

 private:
  std::vector<Rect> clips_{Rect(0, 0, kW, kH)};
  // Within the window and the scissor in force (the window is drawn one pixel a point).
  double areaOf(const Quad* quads, std::size_t count) const {
    const Rect& c = clips_.back();
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const float x0 = std::clamp(quads[i].bl.position.x, c.getMinX(), c.getMaxX());
      const float x1 = std::clamp(quads[i].br.position.x, c.getMinX(), c.getMaxX());
      const float y0 = std::clamp(quads[i].bl.position.y, c.getMinY(), c.getMaxY());
      const float y1 = std::clamp(quads[i].tl.position.y, c.getMinY(), c.getMaxY());
      sum += double(x1 - x0) * double(y1 - y0);
    }
    return sum;
  }
  Renderer& target_;
};

struct Backdrop {
  const char* name;
  float offset;   // moves every layer off or onto whole pixels
  double atMost;  // share of the pixels still drawn
};

// The scene drawn without and with the culler: the pixels and the area of the quads each time.
struct BothWays {
  std::optional<DecodedImage> whole, culled;
  double wholeArea = 0, culledArea = 0;
  double copiedArea = 0;  // of the culled drawing: what went without blending
};
BothWays drawBothWays(Surface& surface, Scene* scene) {
  const Rect view(0, 0, kW, kH);
  AreaCounter counter(surface.renderer());
  BothWays out;
  for (const bool cull : {false, true}) {
    counter.setViewBounds(view);
    counter.beginFrame({0, 0, 0, 1});
    OcclusionCuller culler;
    culler.begin(view, 1);
    scene->visit(cull ? static_cast<Renderer&>(culler) : counter, AffineTransform::identity());
    if (cull) culler.replayInto(counter);
    counter.endFrame();
    (cull ? out.culled : out.whole) = surface.renderer().readPixels();
    (cull ? out.culledArea : out.wholeArea) = counter.area;
    if (cull) out.copiedArea = counter.copiedArea;
  }
  return out;
}

class Occlusion : public testing::TestWithParam<Backdrop> {};

TEST_P(Occlusion, LeavesOutHiddenAndTransparentPixelsAndKeepsThePicture) {
  std::string error;
  auto surface = Surface::create(kW, kH, error);
  ASSERT_TRUE(surface) << error;
  const float d = GetParam().offset;
  Scene* scene = Scene::create();
  scene->retain();
  place(scene, layer(64, 64, 0, 0, 1), {0, 0}, kW / 64.0f, kH / 64.0f * 1.3f);  // sky, larger than the window
  place(scene, layer(100, 60, 10, 6, 2), {-20 + d, 40 + d}, 1.5f, 1.5f);        // far hills, two copies
  place(scene, layer(100, 60, 10, 6, 2), {129 + d, 40 + d}, 1.5f, 1.5f);
  place(scene, layer(130, 50, 12, 8, 3), {-10 + d, -5 + d}, 2.0f, 1.25f);  // near hills
  place(scene, layer(120, 80, 40, 10, 4), {-4 + d, -20 + d}, 2.1f, 1.0f);  // ground, half transparent
  const BothWays drawn = drawBothWays(*surface, scene);
  const auto& [whole, culled, wholeArea, culledArea, copiedArea] = drawn;
  scene->release();
  ASSERT_TRUE(whole && culled);
  ASSERT_EQ(whole->rgba.size(), culled->rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < whole->rgba.size(); i += 4)
    differing += !std::equal(whole->rgba.begin() + i, whole->rgba.begin() + i + 4, culled->rgba.begin() + i);
  EXPECT_EQ(differing, 0u) << "pixels that changed";
  // The sky behind the hills and (on whole pixels) the ground's transparent half are left out.
  EXPECT_LT(culledArea, GetParam().atMost * wholeArea)
      << culledArea / (kW * kH) << " windows against " << wholeArea / (kW * kH);
}

// Drawn one texel a pixel, the layer behind a hill with a high and a low side is cut in strips,
// each as far down as the hill hides it there, not only as far as its low side does.
TEST(Occlusion, CutsAnUnscaledLayerBehindAWavyHillStripByStrip) {
  std::string error;
  auto surface = Surface::create(kW, kH, error);
  ASSERT_TRUE(surface) << error;
  Scene* scene = Scene::create();
  scene->retain();
  place(scene, layer(kW, kH, 0, 0, 5), {0, 0}, 1, 1);
  place(scene, layer(kW, 100, 2, 0, 6, 72), {0, -4}, 1, 1);
  const BothWays drawn = drawBothWays(*surface, scene);
  const auto& [whole, culled, wholeArea, culledArea, copiedArea] = drawn;
  scene->release();
  ASSERT_TRUE(whole && culled);
  EXPECT_EQ(whole->rgba, culled->rgba);
  // Cut only as far as the low side: 0.92 of the area; strip by strip: about 0.8.
  EXPECT_LT(culledArea, 0.85 * wholeArea)
      << culledArea / (kW * kH) << " windows against " << wholeArea / (kW * kH);
}

// Only quads over opaque texels at full opacity are copied instead of blended: not one with a
// single transparent column of texels, nor an opaque picture drawn half faded. Blending an opaque
// texel gives the texel, so the picture is the same either way.
TEST(Occlusion, CopiesOnlyWhatIsOpaqueThroughAndThrough) {
  std::string error;
  auto surface = Surface::create(kW, kH, error);
  ASSERT_TRUE(surface) << error;
  DecodedImage edged;
  edged.width = edged.height = 40;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      edged.rgba.insert(edged.rgba.end(), {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 6), 90,
                                           static_cast<uint8_t>(x == 39 ? 0 : 255)});
  Scene* scene = Scene::create();
  scene->retain();
  place(scene, layer(64, 64, 0, 0, 1), {0, 0}, kW / 64.0f, kH / 64.0f * 1.3f);  // the sky: copied
  place(scene, Texture2D::createWithImage(std::move(edged)), {30.37f, 20.5f}, 1.7f, 1.7f);
  place(scene, layer(50, 50, 0, 0, 8), {150, 40}, 1.2f, 1.2f)->setOpacity(150);
  const BothWays drawn = drawBothWays(*surface, scene);
  scene->release();
  ASSERT_TRUE(drawn.whole && drawn.culled);
  EXPECT_TRUE(drawn.whole->rgba == drawn.culled->rgba) << "the picture changed";
  EXPECT_NEAR(drawn.copiedArea, double(kW) * kH, 1.0) << "the sky, and only the sky, is copied";
  EXPECT_GT(drawn.culledArea, drawn.copiedArea + 40 * 40);
}

// Between pixels the layers cannot be cut in whole steps; those that reach out of the window are
// drawn inside scissors round what shows of them instead (uncut, 0.93 of the area would be drawn).
INSTANTIATE_TEST_SUITE_P(Backdrops, Occlusion,
                         testing::Values(Backdrop{"OnWholePixels", 0.0f, 0.76},
                                         Backdrop{"BetweenPixels", 0.37f, 0.82}),
                         [](const testing::TestParamInfo<Backdrop>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
