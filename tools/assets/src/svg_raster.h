#pragma once
// SVG sources become pictures through librsvg. The SVG's own width and height, in pixels, are the
// size of the picture; a source without them is refused, since the frame size is part of the art.
#include <string>

#include "image.h"

namespace assets {

/// Rasterises the SVG file at `path` at its intrinsic pixel size. False with `error` set when the
/// file cannot be parsed or has no usable size.
bool rasterizeSvg(const std::string& path, Image& out, std::string& error);

/// The same for SVG text held in memory (tests, generated pictures).
bool rasterizeSvgData(const std::string& svg, Image& out, std::string& error);

}  // namespace assets
