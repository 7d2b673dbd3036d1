#pragma once
// decodeImage for both picture backends (SDL2_image on the desktop, stb_image in the browser):
// .pvr.ccz files go to our own reader; a PNG or JPG is checked and then handed to the backend's
// decodePicture. The checks read the picture's size from its header, so that a small file
// claiming a huge picture is refused before any decoder allocates for it, and make sure a PNG's
// chunks all lie inside the data. Also what both backends do before they write a PNG.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/pvr_image.h"

namespace engine {

/// A PNG or JPG whose header passed the checks: its size and kind.
struct CheckedPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  bool png = false;  ///< PNG, else JPG
};

/// Checks a PNG or JPG's header (size 1..kMaxTextureSide per side; every PNG chunk inside the
/// data). Nothing, with the reason in `error`, when the data is no such picture or fails a check.
std::optional<CheckedPicture> checkPictureHeader(const uint8_t* data, std::size_t size, std::string& error);

/// Decodes a PNG or JPG that passed checkPictureHeader to straight-alpha RGBA: the one part of
/// decodeImage each picture backend (SDL2_image, stb_image) implements.
std::optional<DecodedImage> decodePicture(const uint8_t* data, std::size_t size, const CheckedPicture& pic,
                                          std::string& error);

/// The picture to write as a PNG, in straight alpha: `image` itself, or its converted copy in
/// `scratch`. Null with the reason in `error` when it holds no consistent picture.
const DecodedImage* straightForWriting(const DecodedImage& image, DecodedImage& scratch, std::string& error);

}  // namespace engine
