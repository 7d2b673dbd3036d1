#include "image/image_decode.h"

#include <cstring>

#include "engine/image.h"

namespace engine {

namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Width and height from a PNG's IHDR or a JPEG's first frame header; false when not found.
bool headerSize(const uint8_t* d, size_t n, uint32_t& w, uint32_t& h) {
  if (n >= 24 && std::memcmp(d, kPngSignature, 8) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0) {
    w = be32(d + 16);
    h = be32(d + 20);
    return true;
  }
  if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
    size_t i = 2;
    while (i + 4 <= n) {
      if (d[i] != 0xFF) return false;
      uint8_t marker = d[i + 1];
      if (marker == 0xFF) {
        ++i;
        continue;
      }
      size_t len = static_cast<size_t>(d[i + 2]) << 8 | d[i + 3];
      bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (sof) {
        if (i + 9 > n) return false;
        h = static_cast<uint32_t>(d[i + 5]) << 8 | d[i + 6];
        w = static_cast<uint32_t>(d[i + 7]) << 8 | d[i + 8];
        return true;
      }
      if (len < 2) return false;
      i += 2 + len;
    }
  }
  return false;
}

// Every chunk of a PNG must lie inside the data, up to the end chunk: the decoder would
// otherwise try to skip or read a length that is not there (a 57-byte file claiming a gigabyte
// kept it busy for minutes). True for a PNG whose chunks fit, or for data that is no PNG.
bool pngChunksFit(const uint8_t* d, size_t n, std::string& error) {
  if (n < 8 || std::memcmp(d, kPngSignature, 8) != 0) return true;
  size_t at = 8;
  while (n - at >= 12) {
    const uint32_t length = be32(d + at);
    const std::string type(reinterpret_cast<const char*>(d + at + 4), 4);
    if (length > n - at - 12) {
      error = "damaged PNG: chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
              " bytes, " + std::to_string(n - at - 12) + " are left";
      return false;
    }
    at += 12 + static_cast<size_t>(length);
    if (type == "IEND") return true;
  }
  error = "damaged PNG: it ends before its end chunk";
  return false;
}

}  // namespace

std::optional<CheckedPicture> checkPictureHeader(const uint8_t* data, std::size_t size, std::string& error) {
  CheckedPicture pic;
  if (!headerSize(data, size, pic.width, pic.height)) {
    error = "not a PNG, JPG or PVR image";
    return std::nullopt;
  }
  if (pic.width == 0 || pic.height == 0 || pic.width > static_cast<uint32_t>(kMaxTextureSide) ||
      pic.height > static_cast<uint32_t>(kMaxTextureSide)) {
    error = "image size " + std::to_string(pic.width) + "x" + std::to_string(pic.height) + " out of range";
    return std::nullopt;
  }
  if (!pngChunksFit(data, size, error)) return std::nullopt;
  pic.png = data[0] == 0x89;
  return pic;
}

std::optional<DecodedImage> decodeImage(const uint8_t* data, std::size_t size, std::string& error,
                                        bool* wasPremultiplied) {
  error.clear();
  if (wasPremultiplied) *wasPremultiplied = false;
  if (looksLikeCcz(data, size) || (size >= 4 && std::memcmp(data, "PVR\3", 4) == 0)) {
    auto img = decodePvrCcz(data, size, error);
    if (!img) return std::nullopt;
    if (wasPremultiplied) *wasPremultiplied = img->premultiplied;
    if (img->premultiplied) unpremultiplyAlpha(*img);
    return img;
  }
  auto pic = checkPictureHeader(data, size, error);
  if (!pic) return std::nullopt;
  return decodePicture(data, size, *pic, error);
}

const DecodedImage* straightForWriting(const DecodedImage& image, DecodedImage& scratch, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "no picture to write";
    return nullptr;
  }
  if (!image.premultiplied) return &image;
  scratch = image;
  unpremultiplyAlpha(scratch);
  return &scratch;
}

}  // namespace engine
