/*
 * Records, row by row, where a picture is fully opaque and where it is fully clear, so rectangles
 * can be tested without the pixels. The constructor scans the alpha bytes into two run lists, each
 * with a table of where every row begins. All queries go through rowHas. Ranges include their
 * start and exclude their end, and an unusable picture gives an empty object whose queries find
 * nothing.
 */
#include "engine/alpha_runs.h"

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kMaxRuns = 1u << 18;  // beyond this the picture is too busy to be worth it
}

AlphaRuns::AlphaRuns(const DecodedImage& image) {
  // Run ends are stored in 16 bits, hence the width limit; the size check keeps the scan inside
  // the buffer.
  if (image.width <= 0 || image.height <= 0 || image.width > 65535 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return;
  opaqueStart_.reserve(static_cast<size_t>(image.height) + 1);
  clearStart_.reserve(static_cast<size_t>(image.height) + 1);
  for (int y = 0; y < image.height; ++y) {
    opaqueStart_.push_back(static_cast<uint32_t>(opaque_.size()));
    clearStart_.push_back(static_cast<uint32_t>(clear_.size()));
    // Points at the alpha byte of the row's first pixel; later ones follow every 4 bytes.
    const uint8_t* alpha = image.rgba.data() + static_cast<size_t>(y) * image.width * 4 + 3;
    for (int x = 0; x < image.width;) {
      const uint8_t a = alpha[static_cast<size_t>(x) * 4];
      int end = x + 1;
      while (end < image.width && alpha[static_cast<size_t>(end) * 4] == a) ++end;
      // Partly transparent pixels get no run. Alpha 255, 255, 128, 0 yields opaque [0, 2) and
      // clear [3, 4).
      if (a == 255 || a == 0) {
        std::vector<Run>& runs = a == 255 ? opaque_ : clear_;
        runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end)});
      }
      x = end;
    }
    if (opaque_.size() + clear_.size() > kMaxRuns) {
      *this = AlphaRuns();
      return;
    }
  }
  // One closing entry, so the last row also finds its end at row + 1.
  opaqueStart_.push_back(static_cast<uint32_t>(opaque_.size()));
  clearStart_.push_back(static_cast<uint32_t>(clear_.size()));
  opaque_.shrink_to_fit();
  clear_.shrink_to_fit();
}

bool AlphaRuns::rowHas(const std::vector<Run>& runs, const std::vector<uint32_t>& start, int row, int x0,
                       int x1) {
  if (row < 0 || row + 1 >= static_cast<int>(start.size())) return false;
  const Run* first = runs.data() + start[static_cast<size_t>(row)];
  const Run* last = runs.data() + start[static_cast<size_t>(row) + 1];
  // The run that starts at or before x0 must reach x1.
  const Run* it = std::upper_bound(first, last, x0, [](int x, const Run& r) { return x < r.begin; });
  // Runs in a row never touch, since equal alpha is merged, so one run must cover the whole span.
  // With [0, 4) and [6, 10), the span 7 to 9 passes and 3 to 7 fails.
  return it != first && (it - 1)->end >= x1;
}

AlphaRuns::Band AlphaRuns::opaqueBand(int x0, int y0, int x1, int y1, int slack) const {
  if (empty() || x1 <= x0 || y1 <= y0 || x0 < 0 || y0 < 0) return {y1, y1};
  // Skips up to slack rows at the bottom that are not opaque, then grows upwards. For rows 0 to
  // 10, slack 2 and opaque rows 3 to 8, the band is {3, 9}.
  int bottom = y1;
  while (bottom > y0 && bottom > y1 - slack && !rowHas(opaque_, opaqueStart_, bottom - 1, x0, x1)) --bottom;
  int top = bottom;
  while (top > y0 && rowHas(opaque_, opaqueStart_, top - 1, x0, x1)) --top;
  return top < bottom ? Band{top, bottom} : Band{y1, y1};
}

int AlphaRuns::opaqueTopAbove(int x0, int y0, int x1, int top) const {
  // A top that comes back unchanged means nothing could be added.
  if (empty() || x1 <= x0 || x0 < 0 || y0 < 0) return top;
  while (top > y0 && rowHas(opaque_, opaqueStart_, top - 1, x0, x1)) --top;
  return top;
}

int AlphaRuns::clearBandBottom(int x0, int y0, int x1, int y1) const {
  // Returning y0 means no clear rows.
  if (empty() || x1 <= x0 || y1 <= y0 || x0 < 0 || y0 < 0) return y0;
  int bottom = y0;
  while (bottom < y1 && rowHas(clear_, clearStart_, bottom, x0, x1)) ++bottom;
  return bottom;
}

bool AlphaRuns::allOpaque(int x0, int y0, int x1, int y1) const {
  // The table has height + 1 entries, so this rejects rectangles reaching below the picture.
  if (empty() || x1 <= x0 || y1 <= y0 || x0 < 0 || y0 < 0 || y1 + 1 > static_cast<int>(opaqueStart_.size()))
    return false;
  for (int y = y0; y < y1; ++y)
    if (!rowHas(opaque_, opaqueStart_, y, x0, x1)) return false;
  return true;
}

}  // namespace engine
