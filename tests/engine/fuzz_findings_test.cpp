// Every input the fuzzers found a fault with (fuzz/corpus/<reader>/) goes through its reader
// again, as the game reads such a file: refused with a reason or read, never a crash, and under
// the sanitizer pass never a leak or a stray read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio_decode.h"
#include "engine/image.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> findings(const char* reader) {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(VANTORRA_SOURCE_DIR) / "fuzz" / "corpus" / reader;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  return files;
}

TEST(FuzzFindings, PicturesAreRefusedOrReadWithoutHarm) {
  const auto files = findings("image");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto image = engine::decodeImage(bytes.data(), bytes.size(), error);
    EXPECT_TRUE(image || !error.empty()) << file;
  }
}

TEST(FuzzFindings, SoundsAreRefusedOrDecodedWithoutHarm) {
  const auto files = findings("audio");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    std::string error;
    const auto sound = engine::decodeAudioFile(file.string(), error, 44100, 2);
    if (sound) {
      EXPECT_EQ(sound->samples.size(), sound->frames * 2) << file;
    } else {
      EXPECT_FALSE(error.empty()) << file;
    }
  }
}

}  // namespace

namespace {

// A 2 KB WAV file at 1 Hz grew to 15 minutes of samples (850 MB) on its way to 44.1 kHz before
// the length limit refused it; its rate is refused before anything is decoded.
TEST(FuzzFindings, ASoundAtARateNoSoundHasIsRefusedBeforeDecoding) {
  std::string error;
  const auto path = fs::path(VANTORRA_SOURCE_DIR) / "fuzz" / "corpus" / "audio" / "oom-wav-at-1hz";
  EXPECT_FALSE(engine::decodeAudioFile(path.string(), error, 44100, 2));
  EXPECT_NE(error.find("unusable sample rate"), std::string::npos) << error;
}

}  // namespace
