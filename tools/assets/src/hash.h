#pragma once
// Content hashes for the incremental build. FNV-1a (64 bit) is plenty: the hashes only tell whether
// an input changed since the last build, nobody attacks them.
#include <cstdint>
#include <string>
#include <string_view>

namespace assets {

class Hasher {
 public:
  Hasher& add(std::string_view bytes) {
    for (unsigned char c : bytes) {
      h_ ^= c;
      h_ *= 0x100000001b3ull;
    }
    // A separator so that ("ab","c") and ("a","bc") differ.
    h_ ^= 0xff;
    h_ *= 0x100000001b3ull;
    return *this;
  }
  Hasher& add(std::uint64_t v) { return add(std::string_view(reinterpret_cast<const char*>(&v), sizeof v)); }
  std::uint64_t value() const { return h_; }
  std::string hex() const;

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

inline std::string Hasher::hex() const {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  std::uint64_t v = h_;
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
  return s;
}

}  // namespace assets
