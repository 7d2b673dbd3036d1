#pragma once
/// @file
/// Decoding a sound file to PCM through the engine's own decoder (FFmpeg), exactly as the sound
/// engine does before mixing. Tools and tests use it to check that every sound of the game decodes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A decoded sound: interleaved signed 16-bit samples.
struct DecodedAudio {
  int sampleRate = 0;            ///< frames per second
  int channels = 0;              ///< 1 mono, 2 stereo
  std::size_t frames = 0;        ///< samples per channel
  float peak = 0;                ///< largest absolute sample, 0 to 1
  std::vector<int16_t> samples;  ///< frames × channels values
  /// Length in seconds.
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

/// Longest sound we decode, in seconds; longer files are refused rather than filling memory.
constexpr int kMaxDecodedSeconds = 15 * 60;

/// Decodes the first audio stream of a file (any container and codec FFmpeg knows; the game uses
/// .mp3 and .m4a/AAC). outRate and outChannels convert on the way (0 keeps the file's own; more
/// than 2 channels are mixed down to stereo). On failure returns nothing and says why in `error`.
std::optional<DecodedAudio> decodeAudioFile(const std::string& path, std::string& error, int outRate = 0,
                                            int outChannels = 0);

}  // namespace engine
