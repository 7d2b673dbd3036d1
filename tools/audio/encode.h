// Getting samples out of the synthesiser and back: WAV files, and the ffmpeg command line for
// MP3 and AAC. ffmpeg is always started with an argument vector, never through a shell, because
// the game's file names hold blanks and "&".
#pragma once

#include <string>
#include <vector>

namespace synth {

/// Writes 16-bit PCM at kSampleRate, mono or (channels 2) interleaved stereo. False when the
/// file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int channels = 1);

/// Runs `argv[0]` (looked up in PATH) with the given arguments and waits. With `output` set, the
/// program's standard output is collected there. Returns the exit status, or -1 when the program
/// could not be started.
int runProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

/// Encodes a WAV file into `out`, the codec chosen by its ending (.mp3: MP3, .m4a: AAC).
/// Errors go to `error`.
bool encodeFile(const std::string& ffmpeg, const std::string& wav, const std::string& out, std::string& error,
                int channels = 1);

/// Decodes any audio file to float samples at kSampleRate through ffmpeg, in `channels`
/// channels (interleaved).
bool decodeFile(const std::string& ffmpeg, const std::string& path, std::vector<float>& samples,
                std::string& error, int channels = 1);

}  // namespace synth
