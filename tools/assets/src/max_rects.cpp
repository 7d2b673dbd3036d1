/*
 * Packs rectangles onto one power-of-two page. The packer lists the page sizes that could hold the
 * input, smallest first, and fills a fresh bin for each until one takes everything. A bin tracks
 * its free space as a list of rectangles that may overlap; each insertion picks one, cuts the used
 * area out of all of them and drops those that became redundant.
 */
#include "max_rects.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace assets {

namespace {

bool contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Strict comparisons: rectangles that merely share an edge do not intersect, so neighbours can
// touch.
bool intersects(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

MaxRectsBin::MaxRectsBin(int width, int height) { free_.push_back({0, 0, width, height}); }

bool MaxRectsBin::insert(int w, int h, Rect& out) {
  int bestShort = INT_MAX, bestLong = INT_MAX;
  const Rect* best = nullptr;
  for (const Rect& f : free_) {
    if (f.w < w || f.h < h) continue;
    int leftW = f.w - w, leftH = f.h - h;
    int s = std::min(leftW, leftH), l = std::max(leftW, leftH);
    // The smaller leftover decides, then the larger one. A 10x10 piece prefers a free 12x30
    // (leftovers 2 and 20) to 15x15 (5 and 5). On a full tie the earlier free rectangle wins.
    if (s < bestShort || (s == bestShort && l < bestLong)) {
      bestShort = s;
      bestLong = l;
      best = &f;
    }
  }
  if (!best) return false;
  // Copied before split() replaces free_, which `best` points into.
  out = {best->x, best->y, w, h};
  split(out);
  prune();
  return true;
}

// The pieces overlap on purpose. Placing 30x20 at the corner of an empty 100x100 bin leaves 70x100
// on the right and 100x80 below, both covering the lower right area. Hence every free rectangle
// that meets `used` must be cut, not just the chosen one.
void MaxRectsBin::split(const Rect& used) {
  std::vector<Rect> next;
  next.reserve(free_.size() + 4);
  for (const Rect& f : free_) {
    if (!intersects(f, used)) {
      next.push_back(f);
      continue;
    }
    // Up to four maximal pieces of f that lie outside `used`.
    if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
    if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
    if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
    if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
  }
  free_ = std::move(next);
}

void MaxRectsBin::prune() {
  std::vector<bool> dead(free_.size(), false);
  for (size_t i = 0; i < free_.size(); ++i) {
    if (dead[i]) continue;
    for (size_t j = 0; j < free_.size(); ++j) {
      // Skipping dead rectangles matters for duplicates: of two equal ones the first is dropped,
      // and the second then finds nothing live containing it and stays.
      if (i == j || dead[j]) continue;
      if (contains(free_[j], free_[i])) {
        dead[i] = true;
        break;
      }
    }
  }
  std::vector<Rect> kept;
  kept.reserve(free_.size());
  for (size_t i = 0; i < free_.size(); ++i)
    if (!dead[i]) kept.push_back(free_[i]);
  free_ = std::move(kept);
}

PackedPage packOnePage(const std::vector<PackSize>& sizes, int maxSide) {
  PackedPage page;
  long long area = 0;
  int widest = 1, tallest = 1;
  for (const PackSize& s : sizes) {
    area += static_cast<long long>(s.w) * s.h;
    widest = std::max(widest, s.w);
    tallest = std::max(tallest, s.h);
  }
  // Without rotation, one side over the limit rules out every page; the result keeps ok = false.
  if (widest > maxSide || tallest > maxSide) return page;

  // Big rectangles first: they are the hard ones to place, small ones fill the gaps after.
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    int ma = std::max(sizes[a].w, sizes[a].h), mb = std::max(sizes[b].w, sizes[b].h);
    if (ma != mb) return ma > mb;
    return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
  });

  std::vector<PackSize> candidates;
  for (int w = 1; w <= maxSide; w *= 2)
    for (int h = 1; h <= maxSide; h *= 2)
      if (w >= widest && h >= tallest && static_cast<long long>(w) * h >= area) candidates.push_back({w, h});
  std::sort(candidates.begin(), candidates.end(), [](const PackSize& a, const PackSize& b) {
    long long aa = static_cast<long long>(a.w) * a.h, ab = static_cast<long long>(b.w) * b.h;
    if (aa != ab) return aa < ab;
    int da = std::abs(a.w - a.h), db = std::abs(b.w - b.h);
    if (da != db) return da < db;
    // The last tie goes to the wider page, so 128x64 is tried before 64x128.
    return a.w > b.w;
  });

  for (const PackSize& c : candidates) {
    MaxRectsBin bin(c.w, c.h);
    std::vector<Rect> places(sizes.size());
    bool fits = true;
    for (size_t i : order) {
      // Visits the rectangles in sorted order but stores each place under its original index,
      // which keeps `places` in input order.
      if (!bin.insert(sizes[i].w, sizes[i].h, places[i])) {
        fits = false;
        break;
      }
    }
    if (fits) {
      page.ok = true;
      page.width = c.w;
      page.height = c.h;
      page.places = std::move(places);
      return page;
    }
  }
  return page;
}

}  // namespace assets
