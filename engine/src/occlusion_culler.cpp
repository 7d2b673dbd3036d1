#include "engine/occlusion_culler.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/texture.h"

namespace engine {

namespace {

// An upright quad: edges along the axes, y up, the texture's rows running from its top edge
// down to its bottom edge (v grows downwards), columns in either direction.
bool upright(const Quad& q) {
  return q.bl.position.x == q.tl.position.x && q.br.position.x == q.tr.position.x &&
         q.bl.position.y == q.br.position.y && q.tl.position.y == q.tr.position.y &&
         q.bl.position.x < q.br.position.x && q.bl.position.y < q.tl.position.y && q.bl.u == q.tl.u &&
         q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v && q.tl.v < q.bl.v;
}

bool opaque(const Quad& q) {
  return q.bl.color.a == 255 && q.br.color.a == 255 && q.tl.color.a == 255 && q.tr.color.a == 255;
}

// A quad's size as the software rasteriser takes it, in whole texel rows and whole pixels; an
// edge moved by a whole number of steps of `rows` texels and `pixels` pixels keeps every
// remaining pixel's sample where it was (the scale from texels to pixels stays exactly the same).
struct EdgeSteps {
  int rows = 0, pixels = 0;
};

bool nearWhole(float x) { return std::fabs(x - std::round(x)) < 1e-3f; }

EdgeSteps edgeSteps(const Quad& q, float textureHeight, float pixelsPerPoint) {
  const float top = q.tl.v * textureHeight, bottom = q.bl.v * textureHeight;
  const float height = (q.tl.position.y - q.bl.position.y) * pixelsPerPoint;
  if (!nearWhole(top) || !nearWhole(bottom)) return {};
  const int rows = static_cast<int>(std::lround(bottom - top));
  const int pixels = static_cast<int>(height);
  if (rows <= 0 || pixels <= 0) return {};
  const int g = std::gcd(rows, pixels);
  return {rows / g, pixels / g};
}

// Moves the quad's bottom edge up (up: true moves the top edge down) by n steps.
void moveEdge(Quad& q, bool top, int n, const EdgeSteps& steps, float textureHeight, float pixelsPerPoint) {
  const float dy = static_cast<float>(n * steps.pixels) / pixelsPerPoint;
  const float dv = static_cast<float>(n * steps.rows) / textureHeight;
  if (top) {
    q.tl.position.y = q.tr.position.y = q.tl.position.y - dy;
    q.tl.v = q.tr.v = q.tl.v + dv;
  } else {
    q.bl.position.y = q.br.position.y = q.bl.position.y + dy;
    q.bl.v = q.br.v = q.bl.v - dv;
  }
}

// Whether the quad is drawn at full opacity and samples only opaque texels: the texel rectangle
// under it, one texel wider on every side for filtering.
bool coversOnlyOpaque(const Texture2D& texture, const Quad& q) {
  if (!opaque(q)) return false;
  const float tw = static_cast<float>(texture.getPixelsWide()),
              th = static_cast<float>(texture.getPixelsHigh());
  const float u0 = std::min({q.bl.u, q.br.u, q.tl.u, q.tr.u}) * tw,
              u1 = std::max({q.bl.u, q.br.u, q.tl.u, q.tr.u}) * tw;
  const float v0 = std::min({q.bl.v, q.br.v, q.tl.v, q.tr.v}) * th,
              v1 = std::max({q.bl.v, q.br.v, q.tl.v, q.tr.v}) * th;
  auto clampTo = [](float x, float limit) { return static_cast<int>(std::clamp(x, 0.0f, limit)); };
  return texture.getAlphaRuns().allOpaque(clampTo(std::floor(u0) - 1, tw), clampTo(std::floor(v0) - 1, th),
                                          clampTo(std::ceil(u1) + 1, tw), clampTo(std::ceil(v1) + 1, th));
}

}  // namespace

void OcclusionCuller::begin(const Rect& view, float pixelsPerPoint) {
  setViewBounds(view);
  pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  commands_.clear();
  quads_.clear();
}

void OcclusionCuller::drawSolidRect(const AffineTransform& transform, const Rect& rect,
                                    const Color4B& color) {
  Command c;
  c.kind = Command::Kind::Solid;
  c.transform = transform;
  c.rect = rect;
  c.color = color;
  commands_.push_back(c);
}

void OcclusionCuller::drawQuads(const Texture2D& texture, const Quad* quads, std::size_t count) {
  if (count == 0) return;
  Command c;
  c.kind = Command::Kind::Quads;
  c.texture = &texture;
  c.first = quads_.size();
  c.count = count;
  quads_.insert(quads_.end(), quads, quads + count);
  commands_.push_back(c);
}

void OcclusionCuller::pushScissor(int x, int y, int width, int height) {
  Command c;
  c.kind = Command::Kind::PushScissor;
  c.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height));
  commands_.push_back(c);
}

void OcclusionCuller::popScissor() {
  Command c;
  c.kind = Command::Kind::PopScissor;
  commands_.push_back(c);
}

// Cuts what lies hidden off one quad and adds what it hides itself; false when nothing of it
// is left to draw.
bool OcclusionCuller::cullQuad(const Texture2D& texture, Quad& q, bool scissored, std::vector<Quad>& parts,
                               ClipBox& clip) {
  if (!upright(q)) return true;
  const Rect& view = getViewBounds();
  const AlphaRuns& alpha = texture.getAlphaRuns();
  const float tw = static_cast<float>(texture.getPixelsWide()),
              th = static_cast<float>(texture.getPixelsHigh());
  const int u0 = static_cast<int>(std::floor(std::min(q.bl.u, q.br.u) * tw));
  const int u1 = static_cast<int>(std::ceil(std::max(q.bl.u, q.br.u) * tw));
  const int v0 = static_cast<int>(std::floor(q.tl.v * th));
  const int v1 = static_cast<int>(std::ceil(q.bl.v * th));
  const float texelsPerPoint = (q.bl.v - q.tl.v) * th / (q.tl.position.y - q.bl.position.y);
  // World y of a texel row's top edge.
  auto rowY = [&](int row) {
    return q.bl.position.y + (q.bl.v * th - static_cast<float>(row)) / texelsPerPoint;
  };

  // The columns of the window the quad spans.
  const float x0 = q.bl.position.x, x1 = q.br.position.x;
  const int c0 = std::max(0, static_cast<int>(std::floor((x0 - view.getMinX()) / kColumn)));
  const int c1 = std::min(static_cast<int>(hidden_.size()) - 1,
                          static_cast<int>(std::ceil((x1 - view.getMinX()) / kColumn)) - 1);
  const Quad whole = q;

  const EdgeSteps steps = edgeSteps(q, th, pixelsPerPoint_);
  // A quad standing on whole pixels is cut by whole pixels however far it reaches out of the
  // window; one that does not, only inside it (the rasteriser's clipping rounds it otherwise).
  const bool wholePixels = nearWhole(q.tl.position.y * pixelsPerPoint_) &&
                           nearWhole(q.bl.position.y * pixelsPerPoint_) && nearWhole(x0 * pixelsPerPoint_) &&
                           nearWhole(x1 * pixelsPerPoint_);
  // Rows that are transparent across the quad change nothing; one row is kept below them, which
  // filtering may blend into the first row that shows. Only a quad whose top is in the window.
  const int clearTo = alpha.clearBandBottom(u0, v0, u1, v1);
  if (clearTo >= v1) return false;
  // What shows of the quad (world y), for a scissor where the cuts in whole steps fall short: up
  // to the top edge of the last transparent row kept and a pixel more.
  const float showTop = clearTo > v0 + 1 ? rowY(clearTo - 1) + 1 / pixelsPerPoint_ : q.tl.position.y;
  if (steps.rows > 0 && q.tl.position.y <= view.getMaxY() &&
      (wholePixels || (q.bl.position.y >= view.getMinY() && x0 >= view.getMinX() && x1 <= view.getMaxX()))) {
    if (const int n = (clearTo - 1 - v0) / steps.rows; n > 0)
      moveEdge(q, true, n, steps, th, pixelsPerPoint_);
  }
  float showBottom = q.bl.position.y;
  // What later opaque quads hide in every column the quad spans; two pixels are kept below the
  // line, which filtering may blend with the rows below.
  auto cutBottom = [&](Quad& part, float hiddenTo) {
    const float hiddenPixels = (hiddenTo - part.bl.position.y) * pixelsPerPoint_ - 2;
    if (steps.pixels <= 0 || hiddenPixels <= 0) return;
    const int rowsLeft = static_cast<int>(std::lround((part.bl.v - part.tl.v) * th));
    const int n = std::min(static_cast<int>(hiddenPixels) / steps.pixels, (rowsLeft - 1) / steps.rows);
    if (n > 0) moveEdge(part, false, n, steps, th, pixelsPerPoint_);
  };
  if (c0 <= c1) {
    const float hiddenTo = *std::min_element(hidden_.begin() + c0, hidden_.begin() + c1 + 1);
    if (hiddenTo >= q.tl.position.y) return false;
    showBottom = hiddenTo - 2 / pixelsPerPoint_;
    splitIntoStrips(q, tw, wholePixels && steps.rows == 1 && steps.pixels == 1, parts);
    if (parts.empty()) {
      cutBottom(q, hiddenTo);
    } else {
      // Split only where some strip is cut further than the whole quad would be.
      bool deeper = false;
      for (Quad& strip : parts) {
        const float below = hiddenUnder(strip.bl.position.x, strip.br.position.x);
        deeper = deeper || (below - hiddenTo) * pixelsPerPoint_ >= static_cast<float>(steps.pixels);
        cutBottom(strip, below);
      }
      if (!deeper) {
        parts.clear();
        cutBottom(q, hiddenTo);
      }
    }
  }
  if (parts.empty() && target_ && target_->clipsExactly(q)) clip = scissorRound(q, showBottom, showTop);
  // The quad's own opaque band near its bottom hides the columns it spans wholly, if what lies
  // below the band is hidden already. The band's top and bottom rows are left out: filtering
  // blends them with the rows beside them.
  if (scissored || !opaque(whole)) return true;
  // An edge between pixels is drawn where it stands; one inside a pixel may be rounded in by a
  // pixel (the software rasteriser cuts positions to whole pixels).
  const float inLeft = x0 + (nearWhole(x0 * pixelsPerPoint_) ? 0 : 1 / pixelsPerPoint_);
  const float inRight = x1 - (nearWhole(x1 * pixelsPerPoint_) ? 0 : 1 / pixelsPerPoint_);
  auto hide = [&](const AlphaRuns::Band& b, int from, int to) {
    if (b.bottom - b.top < 3) return;
    const float bandTopY = std::min(rowY(b.top + 1), whole.tl.position.y) - 0.5f;
    const float bandBottomY = std::max(rowY(b.bottom - 1), whole.bl.position.y) + 0.5f;
    for (int c = from; c <= to; ++c) {
      const float left = view.getMinX() + static_cast<float>(c) * kColumn;
      if (left < inLeft || left + kColumn > inRight) continue;
      if (bandBottomY <= hidden_[c] && bandTopY > hidden_[c]) hidden_[c] = bandTopY;
    }
  };
  const AlphaRuns::Band band = alpha.opaqueBand(u0, v0, u1, v1, kBandSlack);
  if (band.bottom - band.top < 3) return true;
  hide(band, c0, c1);
  // A wavy top hides more in some columns than across the whole width: the band reaches higher
  // over the texels each few columns show (and one more each side, which filtering reads).
  const float texelsPerX = (whole.br.u - whole.bl.u) * tw / (x1 - x0);
  for (int from = c0; from <= c1; from += kBandColumns) {
    const int to = std::min(c1, from + kBandColumns - 1);
    const float left = view.getMinX() + static_cast<float>(from) * kColumn;
    const float right = view.getMinX() + static_cast<float>(to + 1) * kColumn;
    const float ta = whole.bl.u * tw + (left - x0) * texelsPerX,
                tb = whole.bl.u * tw + (right - x0) * texelsPerX;
    const int t0 = std::max(u0, static_cast<int>(std::floor(std::min(ta, tb))) - 1);
    const int t1 = std::min(u1, static_cast<int>(std::ceil(std::max(ta, tb))) + 1);
    if (t0 < t1) hide({alpha.opaqueTopAbove(t0, v0, t1, band.top), band.bottom}, from, to);
  }
  return true;
}

// The scissor round the rows of the quad between world y bottom and top, within the view; none
// when it would leave out too few rows to be worth a draw call of its own.
OcclusionCuller::ClipBox OcclusionCuller::scissorRound(const Quad& q, float bottom, float top) const {
  const Rect& view = getViewBounds();
  auto pixelsDown = [&](float y) { return static_cast<int>(std::floor(y * pixelsPerPoint_)); };
  auto pixelsUp = [&](float y) { return static_cast<int>(std::ceil(y * pixelsPerPoint_)); };
  const float quadBottom = std::max(q.bl.position.y, view.getMinY());
  const float quadTop = std::min(q.tl.position.y, view.getMaxY());
  const int from = pixelsDown(std::max(bottom, quadBottom)), to = pixelsUp(std::min(top, quadTop));
  if (to <= from || (pixelsUp(quadTop) - pixelsDown(quadBottom)) - (to - from) < kClipSavingPixels) return {};
  const int left = pixelsDown(std::max(q.bl.position.x, view.getMinX()));
  const int right = pixelsUp(std::min(q.br.position.x, view.getMaxX()));
  return {left, from, right - left, to - from};
}

float OcclusionCuller::hiddenUnder(float left, float right) const {
  const Rect& view = getViewBounds();
  const int c0 = std::max(0, static_cast<int>(std::floor((left - view.getMinX()) / kColumn)));
  const int c1 = std::min(static_cast<int>(hidden_.size()) - 1,
                          static_cast<int>(std::ceil((right - view.getMinX()) / kColumn)) - 1);
  if (c0 > c1) return view.getMinY();
  return *std::min_element(hidden_.begin() + c0, hidden_.begin() + c1 + 1);
}

// Splits an upright quad into strips side by side, so that each strip can be cut at the height
// hidden behind its own columns. Only a quad drawn one texel a pixel on whole pixels: a scaled
// one's strips would sample their texels a little differently once cut to other heights (the
// software rasteriser's filtering steps in fixed point), which changed pixels by 1 or 2 (up to 12
// at the edge of a cloud). parts stays empty when the quad is not split.
void OcclusionCuller::splitIntoStrips(const Quad& q, float textureWidth, bool unscaled,
                                      std::vector<Quad>& parts) const {
  parts.clear();
  const Rect& view = getViewBounds();
  const float ua = q.bl.u * textureWidth, ub = q.br.u * textureWidth;
  const float x0 = q.bl.position.x * pixelsPerPoint_, x1 = q.br.position.x * pixelsPerPoint_;
  if (!nearWhole(ua) || !nearWhole(ub) || !nearWhole(x0) || !nearWhole(x1)) return;
  for (const QuadVertex* v : {&q.br, &q.tl, &q.tr}) {
    if (v->color.r != q.bl.color.r || v->color.g != q.bl.color.g || v->color.b != q.bl.color.b ||
        v->color.a != q.bl.color.a)
      return;
  }
  const int texels = static_cast<int>(std::lround(std::fabs(ub - ua)));
  const int pixels = static_cast<int>(std::lround(x1 - x0));
  if (texels <= 0 || pixels <= 0) return;
  const int g = std::gcd(texels, pixels);
  const int stepTexels = texels / g, stepPixels = pixels / g;
  if (!(unscaled && stepTexels == stepPixels)) return;
  const int perStrip = std::max(1, (kStripPixels + stepPixels - 1) / stepPixels);
  const int strips = (g + perStrip - 1) / perStrip;
  if (strips < 2) return;
  const float direction = ub >= ua ? 1.0f : -1.0f;
  const float viewLeft = view.getMinX() * pixelsPerPoint_, viewRight = view.getMaxX() * pixelsPerPoint_;
  for (int k = 0; k < strips; ++k) {
    const int first = k * perStrip, last = std::min(g, first + perStrip);
    const float left = std::round(x0) + static_cast<float>(first * stepPixels);
    const float right =
        k + 1 == strips ? std::round(x1) : std::round(x0) + static_cast<float>(last * stepPixels);
    if (right <= viewLeft || left >= viewRight) continue;  // draws nothing
    Quad strip = q;
    strip.bl.position.x = strip.tl.position.x = left / pixelsPerPoint_;
    strip.br.position.x = strip.tr.position.x = right / pixelsPerPoint_;
    strip.bl.u = strip.tl.u =
        (std::round(ua) + direction * static_cast<float>(first * stepTexels)) / textureWidth;
    strip.br.u = strip.tr.u =
        (std::round(ua) + direction * static_cast<float>(last * stepTexels)) / textureWidth;
    parts.push_back(strip);
  }
}

void OcclusionCuller::cull(const Renderer& target) {
  target_ = &target;
  const Rect& view = getViewBounds();
  const int columns = view.size.width > 0 ? static_cast<int>(std::ceil(view.size.width / kColumn)) : 0;
  hidden_.assign(static_cast<size_t>(std::max(columns, 0)), view.getMinY());
  drawn_.assign(quads_.size(), 1);
  parts_.assign(quads_.size(), {});
  clips_.assign(quads_.size(), {});
  if (columns == 0 || view.size.height <= 0) return;
  int scissorDepth = 0;  // walking backwards: a pop opens a scissored stretch
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
    switch (it->kind) {
      case Command::Kind::PopScissor:
        ++scissorDepth;
        break;
      case Command::Kind::PushScissor:
        scissorDepth = std::max(0, scissorDepth - 1);
        break;
      case Command::Kind::Solid:
        break;
      case Command::Kind::Quads:
        for (std::size_t i = it->first + it->count; i-- > it->first;)
          drawn_[i] = cullQuad(*it->texture, quads_[i], scissorDepth > 0, parts_[i], clips_[i]) ? 1 : 0;
        break;
    }
  }
}

// Hands quads of one texture on, runs over opaque texels only as such (the backend copies them).
void OcclusionCuller::emit(Renderer& target, const Texture2D& texture, const Quad* quads,
                           std::size_t count) const {
  if (count == 0) return;
  bool solid = coversOnlyOpaque(texture, quads[0]);
  for (std::size_t from = 0; from < count;) {
    std::size_t to = from + 1;
    bool next = false;  // whether quads[to] is opaque, once a different one ends the run
    while (to < count && (next = coversOnlyOpaque(texture, quads[to])) == solid) ++to;
    if (solid)
      target.drawOpaqueQuads(texture, quads + from, to - from);
    else
      target.drawQuads(texture, quads + from, to - from);
    from = to;
    solid = next;
  }
}

void OcclusionCuller::replayInto(Renderer& target) {
  cull(target);
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Command::Kind::Solid:
        target.drawSolidRect(c.transform, c.rect, c.color);
        break;
      case Command::Kind::PushScissor:
        target.pushScissor(static_cast<int>(c.rect.origin.x), static_cast<int>(c.rect.origin.y),
                           static_cast<int>(c.rect.size.width), static_cast<int>(c.rect.size.height));
        break;
      case Command::Kind::PopScissor:
        target.popScissor();
        break;
      case Command::Kind::Quads: {
        // The quads still drawn (or their strips) in as few calls as may be; a clipped quad alone
        // inside its scissor.
        drawing_.clear();
        for (std::size_t i = c.first; i < c.first + c.count; ++i) {
          if (!drawn_[i]) continue;
          if (const ClipBox& box = clips_[i]; box.width > 0) {
            emit(target, *c.texture, drawing_.data(), drawing_.size());
            drawing_.clear();
            target.pushScissor(box.x, box.y, box.width, box.height);
            emit(target, *c.texture, &quads_[i], 1);
            target.popScissor();
          } else if (parts_[i].empty()) {
            drawing_.push_back(quads_[i]);
          } else {
            drawing_.insert(drawing_.end(), parts_[i].begin(), parts_[i].end());
          }
        }
        emit(target, *c.texture, drawing_.data(), drawing_.size());
        break;
      }
    }
  }
  target_ = nullptr;
  commands_.clear();
  quads_.clear();
}

}  // namespace engine
