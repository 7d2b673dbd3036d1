// Compressed textures: the lengths in the CCZ and PVR headers must never be trusted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/pvr_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto image = engine::decodePvrCcz(data, size, error);
  if (image) {
    if (image->width <= 0 || image->height <= 0 || image->width > engine::kMaxTextureSide ||
        image->height > engine::kMaxTextureSide ||
        image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4)
      __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
