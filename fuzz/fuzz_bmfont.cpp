// Bitmap-font descriptions, including their page file names, come from outside the code.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/bmfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto font = engine::parseBMFont(text, error);
  if (font) {
    if (font->lineHeight <= 0 || font->pages.empty()) __builtin_trap();
    for (const auto& [id, g] : font->glyphs)
      if (g.page < 0 || static_cast<size_t>(g.page) >= font->pages.size()) __builtin_trap();
    // A page name never climbs out of the font's folder ("..x.png" is a plain name).
    for (const auto& page : font->pages) {
      if (page.empty() || page[0] == '/' || page[0] == '\\') __builtin_trap();
      std::string component;
      for (size_t i = 0; i <= page.size(); ++i) {
        if (i == page.size() || page[i] == '/' || page[i] == '\\') {
          if (component == "..") __builtin_trap();
          component.clear();
        } else {
          component += page[i];
        }
      }
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
