#pragma once
// Rectangle packing for sheet pages and font pages.
//
// Design note: MaxRects with the "best short side fit" rule packs game sprites noticeably tighter
// than shelf or skyline packers (it keeps every maximal free rectangle, so odd-sized frames fill
// the holes that big ones leave), and for the few hundred frames of a sheet its quadratic cost is
// milliseconds. Pages are powers of two, tried from the smallest area that could hold the frames.
#include <vector>

#include "image.h"

namespace assets {

struct PackSize {
  int w = 0, h = 0;
};

struct PackedPage {
  bool ok = false;  // false: the rectangles do not fit on one page of maxSide x maxSide
  int width = 0, height = 0;
  std::vector<Rect> places;  // one per input size, in input order (w/h equal to the input)
};

/// One free-space tracker of the MaxRects algorithm over a fixed-size bin.
class MaxRectsBin {
 public:
  MaxRectsBin(int width, int height);
  /// Places a w x h rectangle by the best-short-side-fit rule; false when nothing is big enough.
  bool insert(int w, int h, Rect& out);

 private:
  void split(const Rect& used);
  void prune();
  std::vector<Rect> free_;
};

/// Packs every rectangle onto one page, choosing the smallest power-of-two page (by area, then the
/// squarer one) up to maxSide on each side. Rectangles are placed without rotation.
PackedPage packOnePage(const std::vector<PackSize>& sizes, int maxSide);

}  // namespace assets
