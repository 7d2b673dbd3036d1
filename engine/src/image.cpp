/*
 * Reads an image file whole and hands its bytes to the decoder, converts RGBA pixels between
 * straight and premultiplied alpha, and saves a rendered frame as PNG. Failures return an empty
 * optional or false with the reason in the caller's error string. The image's own flag tells both
 * converters whether there is work to do, so calling one twice changes nothing.
 */
#include "engine/image.h"

#include <fstream>
#include <vector>

#include "engine/renderer.h"
#include "engine/window.h"

namespace engine {

namespace {
constexpr std::streamoff kMaxImageFile = 256ll << 20;
}

std::optional<DecodedImage> loadImageFile(const std::string& path, std::string& error,
                                          bool* wasPremultiplied) {
  // Opening at the end lets tellg report the size, so the limit is checked before any memory is
  // allocated.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxImageFile) {
    error = path + " is too large for an image";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  auto img = decodeImage(bytes.data(), bytes.size(), error, wasPremultiplied);
  if (!img) error = path + ": " + error;
  return img;
}

void premultiplyAlpha(DecodedImage& image) {
  if (image.premultiplied) return;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    unsigned a = image.rgba[i + 3];
    // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    for (int c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
  }
  image.premultiplied = true;
}

void unpremultiplyAlpha(DecodedImage& image) {
  if (!image.premultiplied) return;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    unsigned a = image.rgba[i + 3];
    for (int c = 0; c < 3; ++c) {
      // Alpha 0 leaves no colour to recover and would divide by zero. The round trip can lose a
      // step: 100 at alpha 128 comes back as 199, not 200.
      unsigned v = a == 0 ? 0 : (image.rgba[i + c] * 255u + a / 2) / a;
      // A colour above its alpha would overflow the byte: 200 at alpha 100 gives 510.
      image.rgba[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
    }
  }
  image.premultiplied = false;
}

// Any backend's finished frame, through whichever PNG writer the build has.
bool saveScreenshot(Renderer& renderer, const std::string& path, std::string& error) {
  auto img = renderer.readPixels();
  if (!img) {
    error = "no finished frame to save";
    return false;
  }
  return writePng(*img, path, error);
}

}  // namespace engine
