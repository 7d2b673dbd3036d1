#pragma once
// A sprite sheet: named frames, trimmed of their transparent borders, packed onto one texture page
// and described by a frame-list plist.
//
// A sheet is one page by design: the game loads "<sheet>.plist" with the single texture
// "<sheet>.pvr.ccz", and an animation's frames are drawn by one batch node over one texture. A
// sheet whose frames do not fit on a 2048x2048 page is therefore a build error that names the sheet
// and its pixel area; the fix is to move frames into another sheet (or draw them smaller).
#include <string>
#include <vector>

#include "image.h"

namespace assets {

/// Empty pixels kept around every frame on the page, filled with the frame's own edge pixels.
constexpr int kFramePadding = 2;
/// The largest side of a texture page.
constexpr int kMaxPageSide = 2048;

struct SheetFrame {
  std::string name;  // "red0001.png"
  Image image;       // the full, untrimmed picture
};

struct PlacedFrame {
  std::string name;
  Rect frame;      // where the trimmed pixels are on the page (top-left origin)
  Rect colorRect;  // which part of the source they are (top-left origin)
  int sourceW = 0, sourceH = 0;
  double offsetX = 0, offsetY = 0;  // centre of colorRect from the source's centre, y up
};

struct PackedSheet {
  Image page;
  std::vector<PlacedFrame> frames;  // sorted by name
};

/// Trims, pads and packs the frames. False with `error` set when they do not fit on one page or a
/// name repeats.
bool packSheet(std::vector<SheetFrame> frames, PackedSheet& out, std::string& error,
               int maxSide = kMaxPageSide);

/// The frame-list plist of a packed sheet whose texture is `textureFile`.
std::string framePlistXml(const PackedSheet& sheet, const std::string& textureFile);

/// Escapes the five XML special characters.
std::string xmlEscape(const std::string& s);

}  // namespace assets
