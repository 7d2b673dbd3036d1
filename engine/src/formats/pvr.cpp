/*
 * Writes decoded RGBA images as PVR version 3 data and reads them back, either plain or in a CCZ
 * wrapper. readPvrHeader does the checking and reports where the pixels lie, which leaves
 * decodePvr only a copy to make; decodePvrCcz picks the path from the first bytes. The order of
 * writes in encodePvr and the fixed offsets in readPvrHeader describe the same header, so they
 * must change together. The one pixel format handled is RGBA8888.
 */
#include <cstring>
#include <string>

#include "engine/pvr_image.h"

namespace engine {

namespace {

constexpr uint32_t kPvr3Magic = 0x03525650;            // "PVR\3" read little-endian
// Recognised only to give a clearer error than "not a PVR version 3 texture".
constexpr uint32_t kPvr3MagicSwapped = 0x50565203;     // written by a big-endian tool
constexpr uint64_t kRgba8888 = 0x0808080861626772ull;  // channel names "rgba", then 8 bits each
constexpr uint32_t kFlagPremultiplied = 0x02;
constexpr size_t kHeaderSize = 52;
constexpr uint32_t kMaxMetadata = 1u << 20;

// Assembling single bytes works for any alignment and host byte order. The casts come before the
// shifts because a byte of 0x80 or more shifted by 24 would overflow an int.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void putLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

// Thirteen 32-bit fields make up the 52 bytes of kHeaderSize. The caller must supply width *
// height * 4 bytes in rgba: the count is not checked here, and readPvrHeader refuses data with
// fewer.
std::vector<uint8_t> encodePvr(const DecodedImage& image) {
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize + image.rgba.size());
  putLe32(out, kPvr3Magic);
  putLe32(out, image.premultiplied ? kFlagPremultiplied : 0);
  // The low half goes first, so the file holds the letters r, g, b, a followed by four bytes of 8.
  putLe32(out, static_cast<uint32_t>(kRgba8888));
  putLe32(out, static_cast<uint32_t>(kRgba8888 >> 32));
  putLe32(out, 0);  // linear colour space
  putLe32(out, 0);  // unsigned normalised bytes
  // Height comes before width in this header.
  putLe32(out, static_cast<uint32_t>(image.height));
  putLe32(out, static_cast<uint32_t>(image.width));
  putLe32(out, 1);  // depth
  putLe32(out, 1);  // surfaces
  putLe32(out, 1);  // faces
  putLe32(out, 1);  // mip levels
  putLe32(out, 0);  // metadata bytes
  out.insert(out.end(), image.rgba.begin(), image.rgba.end());
  return out;
}

bool looksLikeCcz(const uint8_t* data, size_t size) { return size >= 4 && std::memcmp(data, "CCZ", 3) == 0; }

std::optional<PvrLayout> readPvrHeader(const uint8_t* data, size_t size, std::string& error) {
  // Has to come first: the reads below use fixed offsets up to byte 51.
  if (size < kHeaderSize) {
    error = "PVR texture shorter than its header (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  uint32_t version = le32(data);
  if (version == kPvr3MagicSwapped) {
    error = "PVR texture written big-endian, which is not supported";
    return std::nullopt;
  }
  if (version != kPvr3Magic) {
    error = "not a PVR version 3 texture";
    return std::nullopt;
  }
  uint32_t flags = le32(data + 4);
  uint64_t format = static_cast<uint64_t>(le32(data + 8)) | static_cast<uint64_t>(le32(data + 12)) << 32;
  uint32_t height = le32(data + 24);
  uint32_t width = le32(data + 28);
  uint32_t depth = le32(data + 32);
  uint32_t surfaces = le32(data + 36);
  uint32_t faces = le32(data + 40);
  uint32_t mipmaps = le32(data + 44);
  uint32_t metadata = le32(data + 48);
  if (format != kRgba8888) {
    error = "PVR pixel format is not RGBA8888";
    return std::nullopt;
  }
  if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
    error = "PVR texture size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
    return std::nullopt;
  }
  // More than one mip level is accepted, but only the first is measured and read; bytes after it
  // are ignored.
  if (depth != 1 || surfaces != 1 || faces != 1 || mipmaps == 0) {
    error = "PVR texture is not a single flat 2D image";
    return std::nullopt;
  }
  // size is at least kHeaderSize by now, so the subtraction cannot wrap, and this test keeps the
  // one for available from wrapping too.
  if (metadata > kMaxMetadata || metadata > size - kHeaderSize) {
    error = "PVR metadata length runs past the end of the file";
    return std::nullopt;
  }
  // The cast makes the product a size_t; a 256x256 image needs 262144 bytes.
  size_t pixelBytes = static_cast<size_t>(width) * height * 4;
  size_t available = size - kHeaderSize - metadata;
  if (pixelBytes > available) {
    error = "PVR texture truncated: " + std::to_string(available) + " of " + std::to_string(pixelBytes) +
            " pixel bytes";
    return std::nullopt;
  }
  PvrLayout layout;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  layout.premultiplied = (flags & kFlagPremultiplied) != 0;
  // With 15 metadata bytes the pixels start at 67.
  layout.pixelOffset = kHeaderSize + metadata;
  layout.pixelBytes = pixelBytes;
  return layout;
}

std::optional<DecodedImage> decodePvr(const uint8_t* data, size_t size, std::string& error) {
  const std::optional<PvrLayout> layout = readPvrHeader(data, size, error);
  if (!layout) return std::nullopt;
  DecodedImage img = layout->emptyImage();
  const uint8_t* pixels = data + layout->pixelOffset;
  // No bounds check is needed here because readPvrHeader has shown that pixelOffset + pixelBytes
  // fits in size.
  img.rgba.assign(pixels, pixels + layout->pixelBytes);
  return img;
}

std::optional<DecodedImage> decodePvrCcz(const uint8_t* data, size_t size, std::string& error) {
  // Data without the CCZ mark is tried as plain PVR, so callers need not know which form they
  // hold.
  if (!looksLikeCcz(data, size)) return decodePvr(data, size, error);
  return inflateCczPvr(data, size, error);
}

}  // namespace engine
