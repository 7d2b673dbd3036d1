#pragma once
/// @file
/// AlphaRuns: where a picture is wholly transparent and where wholly opaque, row by row, as runs
/// of texels. A texture works it out when it gets its pixels and keeps it after it lets them go,
/// so that drawing can leave out what would change no pixel (transparent margins) or what a later
/// opaque picture hides (OcclusionCuller).

#include <cstdint>
#include <vector>

#include "engine/pvr_image.h"

namespace engine {

class AlphaRuns {
 public:
  AlphaRuns() = default;
  /// The runs of a straight-alpha image. A picture too busy to describe by a few runs a row is
  /// left empty (nothing is then cut from it).
  explicit AlphaRuns(const DecodedImage& image);

  /// Whether nothing is known (no pixels were seen): every query then answers "none".
  bool empty() const { return opaqueStart_.empty(); }

  /// In the texel rectangle [x0, x1) × [y0, y1) (rows from the top): the rows [top, bottom) of
  /// the lowest band that is opaque across the whole width and starts at most `slack` rows above
  /// y1; top == bottom when there is none.
  struct Band {
    int top = 0, bottom = 0;
  };
  Band opaqueBand(int x0, int y0, int x1, int y1, int slack) const;
  /// How far up, not above row y0, the rows above `top` stay opaque across [x0, x1): a band
  /// found for a wider span reaches at least as high in a narrower one.
  int opaqueTopAbove(int x0, int y0, int x1, int top) const;
  /// In the same rectangle, the end of the band at its top that is transparent across its whole
  /// width: rows y0 up to the result are all transparent. y0 when the top row is not.
  int clearBandBottom(int x0, int y0, int x1, int y1) const;
  /// Whether every texel of [x0, x1) × [y0, y1) is opaque (false when nothing is known or the
  /// rectangle leaves the picture).
  bool allOpaque(int x0, int y0, int x1, int y1) const;

 private:
  struct Run {
    uint16_t begin, end;
  };
  static bool rowHas(const std::vector<Run>& runs, const std::vector<uint32_t>& start, int row, int x0,
                     int x1);
  std::vector<Run> opaque_, clear_;
  std::vector<uint32_t> opaqueStart_, clearStart_;  // per row, where its runs begin (one more at the end)
};

}  // namespace engine
