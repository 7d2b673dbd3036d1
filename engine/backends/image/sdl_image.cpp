// PNG and JPG through SDL2_image. The picture's size is read from its header first, so that a
// small file claiming a huge picture is refused before any decoder allocates for it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/image.h"

namespace engine {

namespace {

uint32_t be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Width and height from a PNG's IHDR or a JPEG's first frame header; false when not found.
bool headerSize(const uint8_t* d, size_t n, uint32_t& w, uint32_t& h) {
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n >= 24 && std::memcmp(d, png, 8) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0) {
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
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n < 8 || std::memcmp(d, png, 8) != 0) return true;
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
  uint32_t w = 0, h = 0;
  if (!headerSize(data, size, w, h)) {
    error = "not a PNG, JPG or PVR image";
    return std::nullopt;
  }
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxTextureSide) ||
      h > static_cast<uint32_t>(kMaxTextureSide)) {
    error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
    return std::nullopt;
  }
  if (!pngChunksFit(data, size, error)) return std::nullopt;
  // Decoded by the reader of the format its header was checked for: SDL_image's own guess hands
  // a broken JPEG that holds "<svg" to its SVG reader, which nothing of ours needs.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* loaded = !rw ? nullptr : data[0] == 0x89 ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  if (rw) SDL_RWclose(rw);
  if (!loaded) {
    error = std::string("undecodable image: ") + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("cannot convert image: ") + SDL_GetError();
    return std::nullopt;
  }
  DecodedImage img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y) {
    std::memcpy(img.rgba.data() + static_cast<size_t>(y) * img.width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(img.width) * 4);
  }
  SDL_FreeSurface(rgba);
  return img;
}

bool writePng(const DecodedImage& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "no picture to write";
    return false;
  }
  DecodedImage straight;
  const DecodedImage* src = &image;
  if (image.premultiplied) {
    straight = image;
    unpremultiplyAlpha(straight);
    src = &straight;
  }
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(src->rgba.data()), src->width, src->height, 32,
                                         src->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  // The file is closed here, not by the encoder: a full disk shows only when the last buffered
  // bytes are flushed, and the encoder would not say so.
  SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
  if (!out) {
    SDL_FreeSurface(s);
    error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG_RW(s, out, 0);
  SDL_FreeSurface(s);
  if (rc != 0) error = "cannot write " + path + ": " + IMG_GetError();
  if (SDL_RWclose(out) != 0 && rc == 0) {
    error = "cannot write " + path + ": " + SDL_GetError();
    rc = -1;
  }
  return rc == 0;
}

}  // namespace engine
