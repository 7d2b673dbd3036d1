// PNG and JPG through stb_image, for the browser build where SDL2_image is not at hand. The same
// header checks as the desktop decoder come first (image_decode.h); stb then decodes straight to
// RGBA. Screenshots are written with stb_image_write.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "image/image_decode.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

// The caller, decodeImage, has run checkPictureHeader by now, so pic holds a width and height
// already held to kMaxTextureSide. This function only has to turn the bytes into pixels.
std::optional<DecodedImage> decodePicture(const uint8_t* data, std::size_t size, const CheckedPicture& pic,
                                          std::string& error) {
  // stb takes the length as an int, so a larger size would not survive the cast below.
  if (size > static_cast<std::size_t>(INT32_MAX)) {
    error = "image file too large";
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  // The last argument, 4, makes stb expand every picture to RGBA; channels receives the file's own
  // channel count and is not used.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("undecodable image: ") + stbi_failure_reason();
    return std::nullopt;
  }
  // The limits were checked on the header's size, so a decoder that arrives at another size is
  // refused. The pixels belong to stb and must be freed on this path too.
  if (w <= 0 || h <= 0 || static_cast<uint32_t>(w) != pic.width || static_cast<uint32_t>(h) != pic.height) {
    stbi_image_free(pixels);
    error = "undecodable image: its size differs from its header";
    return std::nullopt;
  }
  DecodedImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return img;
}

bool writePng(const DecodedImage& image, const std::string& path, std::string& error) {
  DecodedImage straight;
  const DecodedImage* src = straightForWriting(image, straight, error);
  if (!src) return false;
  std::vector<char> bytes;
  // stb hands over the encoded bytes through a plain C callback, so the lambda captures nothing
  // and gets the vector through context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(context);
    out->insert(out->end(), static_cast<char*>(data), static_cast<char*>(data) + size);
  };
  // The stride of width * 4 means rows without padding, which straightForWriting has confirmed by
  // comparing the buffer's size.
  if (!stbi_write_png_to_func(append, &bytes, src->width, src->height, 4, src->rgba.data(), src->width * 4)) {
    error = "cannot encode PNG";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the last buffered bytes, so the stream is tested only afterwards; a write that
  // fails that late still returns false.
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
