#pragma once
/// @file
/// The compressed texture format of the sheets and large images: a PVR version 3 RGBA8888 texture
/// inside the CCZ zlib wrapper (".pvr.ccz"). Every length in the file is checked before memory is
/// taken for it, so truncated or hostile files give an error instead of a crash or a huge allocation.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// An image in memory: 8-bit RGBA, rows from the top, no padding.
struct DecodedImage {
  int width = 0;               ///< pixels
  int height = 0;              ///< pixels
  std::vector<uint8_t> rgba;   ///< width × height × 4 bytes
  bool premultiplied = false;  ///< whether the colour channels are already multiplied by alpha
};

/// Largest width or height of a texture we accept, in pixels.
constexpr int kMaxTextureSide = 4096;

/// Unwraps a CCZ container (16-byte header "CCZ!", big-endian u16 compression type 0 = zlib, u16
/// version, u32 reserved, u32 uncompressed length, then the zlib stream). The stream must inflate
/// to exactly the announced length, which may not exceed what a texture of kMaxTextureSide² needs.
std::optional<std::vector<uint8_t>> inflateCcz(const uint8_t* data, size_t size, std::string& error);

/// Where the first mip level of a PVR version 3 texture lies, from its header.
struct PvrLayout {
  int width = 0;
  int height = 0;
  bool premultiplied = false;
  size_t pixelOffset = 0;  ///< header and metadata bytes before the texels
  size_t pixelBytes = 0;   ///< width × height × 4
  /// An image of this size and alpha, without pixels yet.
  DecodedImage emptyImage() const {
    DecodedImage img;
    img.width = width;
    img.height = height;
    img.premultiplied = premultiplied;
    return img;
  }
};

/// Checks the header of a PVR version 3 texture of `size` bytes (only the first 52 need be at
/// `data`) as decodePvr does, and says where its texels lie.
std::optional<PvrLayout> readPvrHeader(const uint8_t* data, size_t size, std::string& error);

/// The layout of a ".pvr.ccz" from its headers alone (the CCZ header, and the PVR header inflated
/// from the start of the stream), without the texels.
std::optional<PvrLayout> peekCczPvr(const uint8_t* data, size_t size, std::string& error);

/// Reads a ".pvr.ccz" in one pass: the stream is inflated straight into the texture's pixels, with
/// every check of inflateCcz and decodePvr.
std::optional<DecodedImage> inflateCczPvr(const uint8_t* data, size_t size, std::string& error);

/// Reads a PVR version 3 texture in RGBA8888 with depth, surfaces and faces of 1 (only the first
/// mip level is used). The premultiplied flag of the header is carried over.
std::optional<DecodedImage> decodePvr(const uint8_t* data, size_t size, std::string& error);

/// Reads a ".pvr.ccz" (or a bare ".pvr", recognised by its magic number).
std::optional<DecodedImage> decodePvrCcz(const uint8_t* data, size_t size, std::string& error);

/// Writes an image as an uncompressed PVR version 3 RGBA8888 texture (the premultiplied flag as
/// the image says). Used by tests and tools that make textures.
std::vector<uint8_t> encodePvr(const DecodedImage& image);

/// Wraps bytes in a CCZ container (zlib, best compression).
std::vector<uint8_t> deflateCcz(const std::vector<uint8_t>& raw);

/// Whether the bytes start like a CCZ container.
bool looksLikeCcz(const uint8_t* data, size_t size);

}  // namespace engine
