// PNG and JPG through SDL2_image, after the header checks both decoders share (image_decode.h).
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/image.h"
#include "image/image_decode.h"

namespace engine {

std::optional<DecodedImage> decodePicture(const uint8_t* data, std::size_t size, const CheckedPicture& pic,
                                          std::string& error) {
  // Decoded by the reader of the format its header was checked for: SDL_image's own guess hands
  // a broken JPEG that holds "<svg" to its SVG reader, which nothing of ours needs.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* loaded = !rw ? nullptr : pic.png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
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
  DecodedImage straight;
  const DecodedImage* src = straightForWriting(image, straight, error);
  if (!src) return false;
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
