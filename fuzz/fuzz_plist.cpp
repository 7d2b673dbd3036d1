// Frame lists come from the package and from --assets folders; none may crash the reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/frame_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto list = engine::parseFrameList(text, error);
  if (list) {
    for (const auto& f : list->frames) {
      // Accepted frames must be usable as they are.
      if (!(f.width >= 0 && f.height >= 0 && f.sourceWidth >= f.width && f.sourceHeight >= f.height))
        __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
