#pragma once
/// @file
/// The frame list of a sprite sheet ("<sheet>.plist"): which rectangle of the sheet's texture
/// holds each named frame, how it was trimmed and whether it was stored rotated.
///
/// Frame dictionaries of formats 1 and 2 use the keys `frame` "{{x,y},{w,h}}", `offset` "{x,y}",
/// `rotated` (format 2), `sourceColorRect` and `sourceSize` "{w,h}"; format 3 uses `textureRect`,
/// `spriteOffset`, `textureRotated` and `spriteSourceSize`; format 0 uses plain numbers `x`, `y`,
/// `width`, `height`, `offsetX`, `offsetY`, `originalWidth`, `originalHeight`. `metadata` holds
/// `format`, `textureFileName` and `size`. Only the frame rectangle is required.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One frame of a frame list. All values in texture pixels.
struct FrameListEntry {
  std::string name;        ///< frame name, e.g. "red0001.png"
  float x = 0;             ///< left edge of the frame's pixels in the texture (origin top-left)
  float y = 0;             ///< top edge of the frame's pixels in the texture
  float width = 0;         ///< trimmed width as the frame is shown (before rotation in the texture)
  float height = 0;        ///< trimmed height as the frame is shown
  bool rotated = false;    ///< stored turned 90° clockwise: the texture region is height × width
  float offsetX = 0;       ///< centre of the trimmed image minus centre of the untrimmed one, x right
  float offsetY = 0;       ///< the same in y, y up
  float sourceWidth = 0;   ///< untrimmed width (at least `width`)
  float sourceHeight = 0;  ///< untrimmed height (at least `height`)
};

/// A parsed frame list.
struct FrameList {
  int format = 2;                      ///< metadata format (0 to 3); 2 when not given
  std::string textureFileName;         ///< metadata textureFileName; empty when not given
  float textureWidth = 0;              ///< metadata size; 0 when not given
  float textureHeight = 0;             ///< metadata size; 0 when not given
  std::vector<FrameListEntry> frames;  ///< the readable frames, in file order
  std::vector<std::string> warnings;   ///< one line per frame or key that was refused and skipped
};

/// Parses a frame list. Returns nothing (and a reason in `error`) when the file is not a property
/// list or has no `frames` dict. A frame with a bad or missing rectangle, negative sizes, values
/// outside the texture named in the metadata, or an unknown format is skipped with a warning.
std::optional<FrameList> parseFrameList(std::string_view xml, std::string& error);

/// Parses "{x,y}" (count 2) or "{{x,y},{w,h}}" (count 4) into `out`. Returns false for anything
/// else, including non-finite numbers.
bool parseBraceNumbers(std::string_view text, int count, float* out);

}  // namespace engine
