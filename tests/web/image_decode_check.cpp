// The browser build's picture decoding (stb_image behind decodeImage), run under node on the
// compiled assets: every shipped picture decodes, and damaged copies of each (cut short, bytes
// flipped, a header claiming a huge picture) give an error or a picture, never a crash.
//   node image_decode_check.js ASSET_DIR
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/image.h"

namespace {

int passed = 0, failed = 0;

void check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("not ok - %s\n", what.c_str());
  }
}

bool isPicture(const std::string& name) {
  auto ends = [&](const char* s) {
    return name.size() > std::strlen(s) && name.rfind(s) == name.size() - std::strlen(s);
  };
  return ends(".png") || ends(".jpg") || ends(".pvr.ccz");
}

// Decodes damaged data: either an error or a picture of a sane size is fine.
void decodeDamaged(const std::vector<uint8_t>& bytes, const std::string& what) {
  std::string error;
  auto img = engine::decodeImage(bytes.data(), bytes.size(), error);
  check(img ? img->width > 0 && img->height > 0 &&
                  img->rgba.size() == static_cast<size_t>(img->width) * img->height * 4
            : !error.empty(),
        what + (img ? ": a picture of an impossible size" : ": no picture and no reason"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: image_decode_check ASSET_DIR\n");
    return 2;
  }
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !isPicture(name)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto img = engine::decodeImage(bytes.data(), bytes.size(), error);
    check(img && img->width > 0 && img->height > 0, name + " does not decode: " + error);
    ++pictures;
    for (size_t cut : {size_t{0}, size_t{8}, size_t{33}, bytes.size() / 2, bytes.size() - 1}) {
      if (cut >= bytes.size()) continue;
      decodeDamaged(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)),
                    name + " cut to " + std::to_string(cut) + " bytes");
    }
    std::srand(static_cast<unsigned>(bytes.size()));
    for (int k = 0; k < 8; ++k) {
      std::vector<uint8_t> flipped = bytes;
      for (int j = 0; j < 4; ++j) flipped[static_cast<size_t>(std::rand()) % flipped.size()] ^= 0x5A;
      decodeDamaged(flipped, name + " with flipped bytes (" + std::to_string(k) + ")");
    }
    if (name.size() > 4 && name.substr(name.size() - 4) == ".png" && bytes.size() > 24) {
      std::vector<uint8_t> huge = bytes;
      for (int i = 16; i < 24; ++i)
        huge[static_cast<size_t>(i)] = i % 4 == 0 ? 0x00 : 0x7F;  // ~2 billion wide
      std::string why;
      check(!engine::decodeImage(huge.data(), huge.size(), why) && !why.empty(),
            name + " claiming a huge size");
    }
  }
  check(pictures > 0, std::string("no pictures in ") + argv[1]);
  std::printf("image decoding: %d pictures\n%d passed, %d failed\n", pictures, passed, failed);
  return failed == 0 ? 0 : 1;
}
