// Text tables (.strings) ship beside the game and can be replaced by a modder's (--assets).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "ui/localized_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, std::string, std::less<>> table;
  const std::size_t entries =
      LocalizedStringTable::parse(std::string_view(reinterpret_cast<const char*>(data), size), table);
  if (entries != table.size()) __builtin_trap();
  return 0;
}
