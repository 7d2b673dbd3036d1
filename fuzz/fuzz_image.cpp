// Pictures (PNG, JPG, PVR in ccz) are read exactly as the texture loader reads them: any file a
// modder puts in an asset folder, or a damaged download, reaches this decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/image.h"
#include "engine/pvr_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  bool premultiplied = false;
  const auto image = engine::decodeImage(data, size, error, &premultiplied);
  if (!image) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (image->width <= 0 || image->height <= 0 || image->width > engine::kMaxTextureSide ||
      image->height > engine::kMaxTextureSide)
    __builtin_trap();
  if (image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) __builtin_trap();
  return 0;
}
