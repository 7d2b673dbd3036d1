/*
 * Reads the window size afresh into a Window value, derives its ratios to the design size and
 * applies them to points or nodes. Positions go through relative(), which scales by one ratio and
 * adds an offset on one axis; node scales come from realScale(), in several methods only when
 * outsideNaturalBand() holds. The limits 860 and 2000 each stand in more than one function and
 * have to be changed together. scaleNode() and fitToWidth() multiply a scale they find on the
 * node, so a second call on the same node can scale it again.
 */
#include "ui/scale_manager.h"

#include "engine/director.h"
#include "engine/node.h"

namespace {

// The game gives the engine no design resolution, so window points and pixels normally agree;
// the formulas keep both because the centring offsets are counted in pixels.
struct Window {
  engine::Size px;  // P
  engine::Size pt;  // W
  float sx, sy;     // pixel ratios
  float kx, ky;     // points per pixel
  float rx, ry;     // point ratios
};

Window window() {
  const engine::Director* director = engine::Director::sharedDirector();
  Window w;
  w.px = director->getWinSizeInPixels();
  w.pt = director->getWinSize();
  w.sx = w.px.width / ScaleManager::kDesignWidth;
  w.sy = w.px.height / ScaleManager::kDesignHeight;
  w.kx = w.px.width > 0 ? w.pt.width / w.px.width : 1;
  w.ky = w.px.height > 0 ? w.pt.height / w.px.height : 1;
  w.rx = w.pt.width / ScaleManager::kDesignWidth;
  w.ry = w.pt.height / ScaleManager::kDesignHeight;
  return w;
}

// Where the window is smaller than the design, the offset is counted in whole pixels.
float centringOffset(float pixels, float design, float ratio, float k) {
  // At one point per pixel, 1136 pixels against a design of 960 give (1136 - 960) / 2 = 88.
  if (ratio >= 1) return (pixels - design) * 0.5f * k;
  const int whole = static_cast<int>(pixels);
  // A zero would otherwise become the divisor of the remainder below.
  if (whole <= 0) return 0;  // no surface yet
  return static_cast<float>((static_cast<int>(design) % whole) / 2) * k;
}

engine::Vec2 relative(RelativeToType t, engine::Vec2 p) {
  const Window w = window();
  float k;
  float s;
  switch (t) {
    case RELATIVE_TO_WIDTH:
      k = w.kx;
      s = w.sx * w.kx;
      break;
    case RELATIVE_TO_HEIGHT:
      k = w.ky;
      s = w.sy * w.ky;
      break;
    case RELATIVE_TO_SMALLER:
    default:
      k = w.kx > w.ky ? w.ky : w.kx;
      s = w.sx > w.sy ? k * w.sy : k * w.sx;
      break;
  }
  const float offX = centringOffset(w.px.width, ScaleManager::kDesignWidth, w.sx, k);
  const float offY = centringOffset(w.px.height, ScaleManager::kDesignHeight, w.sy, k);
  // At one point per pixel this holds whenever the height ratio was used, and x takes the offset:
  // in a 1136 x 640 window scaled by height, x = 100 becomes 100 + 88 = 188.
  if (s == w.sy) return {p.x * s + offX, p.y * s};
  return {p.x * s, p.y * s + offY};
}

}  // namespace

float ScaleManager::relativeScale(RelativeToType t) {
  const Window w = window();
  switch (t) {
    case RELATIVE_TO_WIDTH:
      return w.sx;
    case RELATIVE_TO_HEIGHT:
      return w.sy;
    case RELATIVE_TO_SMALLER:
      return w.sx > w.sy ? w.sy : w.sx;
    // relative() differs here: it treats an unknown value as RELATIVE_TO_SMALLER.
    default:
      return 1.0f;
  }
}

float ScaleManager::relativeX(RelativeToType t, float x) { return relative(t, {x, 0}).x; }

float ScaleManager::relativeY(RelativeToType t, float y) { return relative(t, {0, y}).y; }

engine::Vec2 ScaleManager::relativeCCP(RelativeToType t, engine::Vec2 p) { return relative(t, p); }

float ScaleManager::realScale() {
  const Window w = window();
  // An 800 x 480 window has ratios 0.83 and 0.75 and gets 0.83; 2048 x 1536 has 2.13 and 2.4 and
  // gets 2.13.
  if (w.pt.width <= 2000) return w.rx < w.ry ? w.ry : w.rx;
  return w.rx > w.ry ? w.ry : w.rx;
}

bool ScaleManager::outsideNaturalBand() {
  const float width = window().pt.width;
  return width <= 860 || width > 2000;
}

float ScaleManager::resolutionScale() { return outsideNaturalBand() ? realScale() : 1.0f; }

float ScaleManager::getS1Scale() {
  const Window w = window();
  const float aspect = w.pt.height > 0 ? w.pt.width / w.pt.height : 0;
  // An aspect of exactly 1.6 passes too: 800 / 500 as a float is slightly above the double 1.6.
  const bool smallWide = w.pt.width <= 860 && static_cast<double>(aspect) > 1.6;
  const bool hd540 = w.pt.width == 960 && w.pt.height == 540;
  // For 800 x 480 this gives 0.75 x 0.833 = 0.625; 480 x 320 has an aspect of only 1.5 and gets
  // resolutionScale(), 0.5.
  return smallWide || hd540 ? 0.75f * realScale() : resolutionScale();
}

void ScaleManager::fitToWidth(engine::Node* node) {
  const float contentWidth = node->getContentSize().width;
  if (contentWidth > 0) node->setScaleX(window().pt.width / contentWidth);
  if (outsideNaturalBand()) node->setScaleY(node->getScaleY() * realScale());
}

void ScaleManager::scaleNode(engine::Node* node, bool move) {
  if (outsideNaturalBand()) {
    const float s = realScale();
    node->setScale(node->getScaleX() * s, node->getScaleY() * s);
  }
  if (move) {
    // The position must still be in design units, since the window position replaces it.
    const engine::Vec2 p = node->getPosition();
    node->setPosition({relativeX(RELATIVE_TO_WIDTH, p.x), relativeY(RELATIVE_TO_HEIGHT, p.y)});
  }
}

void ScaleManager::scaleObjects(const std::vector<engine::Node*>& nodes, int count) {
  // A count beyond the vector is cut to its size and a negative one does nothing; the pointers
  // themselves must not be null.
  for (int i = 0; i < count && i < static_cast<int>(nodes.size()); ++i) scaleNode(nodes[i], false);
}

void ScaleManager::scaleChilds(engine::Node* node) {
  for (std::size_t i = 0; i < node->getChildren().size(); ++i) scaleNode(node->getChildren()[i], true);
}

void ScaleManager::enlarge(engine::Node* node) {
  const float s = realScale();
  if (s > 1) node->setScale(s);
}

engine::Vec2 adjustPoint(engine::Vec2 p) {
  if (static_cast<int>(engine::Director::sharedDirector()->getWinSize().width) != 480) return p;
  // At 480 x 320 realScale() is 0.5, so the factor is 0.25 and an offset of 40 becomes 10.
  const float s = ScaleManager::realScale() * 0.5f;
  return {p.x * s, p.y * s};
}

void changeScale(engine::Node* node, engine::Vec2 anchor) {
  if (!node) return;
  // Inner nodes keep their scale, because a parent's scale would multiply with that of its
  // children.
  if (node->getChildren().empty()) {
    node->setScale(ScaleManager::realScale());
    node->setAnchorPoint(anchor);
  }
  for (std::size_t i = 0; i < node->getChildren().size(); ++i) changeScale(node->getChildren()[i], anchor);
}
