#pragma once
// What both picture decoders (SDL2_image on the desktop, stb_image in the browser) check before
// they decode: the picture's size is read from its header, so that a small file claiming a huge
// picture is refused before any decoder allocates for it, and a PNG's chunks must all lie inside
// the data. And what both do before they write a PNG.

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

/// For a CCZ or bare PVR file: decodes it to straight alpha and tells whether the file itself
/// was premultiplied. Nothing (and `handled` false) for any other data; nothing with `handled`
/// true and the reason in `error` when such a file cannot be read.
std::optional<DecodedImage> decodeIfPvr(const uint8_t* data, std::size_t size, std::string& error,
                                        bool& handled, bool* wasPremultiplied);

/// The picture to write as a PNG, in straight alpha: `image` itself, or its converted copy in
/// `scratch`. Null with the reason in `error` when it holds no consistent picture.
const DecodedImage* straightForWriting(const DecodedImage& image, DecodedImage& scratch, std::string& error);

}  // namespace engine
