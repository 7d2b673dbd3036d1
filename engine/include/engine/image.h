#pragma once
/// @file
/// Image files: PNG and JPG (through SDL2_image) and ".pvr.ccz" (our own reader), decoded into
/// memory, and PNG writing for screenshots.
///
/// Alpha convention: every image the engine draws is held with straight (not premultiplied)
/// alpha, and both render backends blend straight alpha. The compiled .pvr.ccz textures are stored
/// straight too; a premultiplied source (the PVR header's flag) is converted when it is loaded. SDL's
/// software renderer cannot blend premultiplied colour, so this one convention is what makes a headless
/// screenshot look like the window. Blending a straight-alpha texel with (src·a + dst·(1 − a)) gives the same
/// picture as blending its premultiplied form with (src + dst·(1 − a)).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/pvr_image.h"

namespace engine {

/// Decodes an image file by its contents (CCZ/PVR, PNG or JPG), returning straight-alpha RGBA
/// (`premultiplied` false); `wasPremultiplied`, when given, tells whether the file itself was.
/// Sides above kMaxTextureSide are refused before decoding. Failure: nothing, with the reason in
/// `error`.
std::optional<DecodedImage> decodeImage(const uint8_t* data, std::size_t size, std::string& error,
                                        bool* wasPremultiplied = nullptr);

/// Reads and decodes an image file (see decodeImage). Files above 256 MiB are refused.
std::optional<DecodedImage> loadImageFile(const std::string& path, std::string& error,
                                          bool* wasPremultiplied = nullptr);

/// Writes straight-alpha RGBA as a PNG file; false with a reason on failure.
bool writePng(const DecodedImage& image, const std::string& path, std::string& error);

/// Multiplies the colour channels by alpha (rounded); sets `premultiplied`.
void premultiplyAlpha(DecodedImage& image);

/// Divides the colour channels by alpha (rounded, fully transparent texels become 0); clears
/// `premultiplied`.
void unpremultiplyAlpha(DecodedImage& image);

}  // namespace engine
