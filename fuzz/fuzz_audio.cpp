// Sound files are decoded exactly as the sound engine decodes them before mixing (FFmpeg, to
// 44.1 kHz stereo): a replaced or damaged effect or music file reaches this path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio_decode.h"

namespace fs = std::filesystem;

namespace {
std::string path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path dir = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  path = (dir / ("vantorra-fuzz-audio-" + std::to_string(getpid()))).string();
  std::atexit([] { std::remove(path.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string error;
  const auto sound = engine::decodeAudioFile(path, error, 44100, 2);
  if (!sound) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (sound->sampleRate != 44100 || sound->channels != 2) __builtin_trap();
  if (sound->samples.size() != sound->frames * 2) __builtin_trap();
  if (sound->seconds() > engine::kMaxDecodedSeconds + 1) __builtin_trap();
  return 0;
}
