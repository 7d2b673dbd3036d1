/*
 * Moves samples between memory and audio files. writeWav writes a WAV file by itself; encodeFile
 * and decodeFile build an ffmpeg argument list and hand it to runProgram, which starts the
 * process, optionally collects its output through a pipe, and waits for it. Samples are
 * interleaved floats at kSampleRate, and a channel count other than 2 is treated as mono
 * throughout.
 */
#include "encode.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "dsp.h"

extern char** environ;

namespace synth {

namespace {

// Writes byte by byte, lowest first, so the WAV header comes out little-endian whatever the byte
// order of the machine.
void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                     static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
  out.write(b, 4);
}

bool endsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, int channels) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  const uint16_t ch = channels == 2 ? 2 : 1;
  put16(out, 1);
  put16(out, ch);
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2 * ch);
  put16(out, static_cast<uint16_t>(2 * ch));
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  std::vector<char> data(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Without the clamp a sample beyond full scale could leave the 16-bit range and wrap round to
    // the opposite sign. The scale 32767 maps -1 and 1 to -32767 and 32767.
    const float s = std::clamp(samples[i], -1.0f, 1.0f);
    const auto v = static_cast<int16_t>(std::lrint(s * 32767.0f));
    data[2 * i] = static_cast<char>(v & 0xff);
    data[2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
  }
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

int runProgram(const std::vector<std::string>& argv, std::string* output) {
  std::vector<char*> args;
  // The pointers refer to the strings in `argv`, which must stay unchanged until the program has
  // been started. The list ends with a null pointer, as posix_spawnp requires.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipeFds[2] = {-1, -1};
  if (output) {
    if (pipe(pipeFds) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return -1;
    }
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  }
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    // The parent's copy of the write end must be closed before reading; otherwise the read loop
    // would not see the end of the output after the child exits.
    close(pipeFds[1]);
    if (rc == 0) {
      char buffer[65536];
      ssize_t n;
      // The pipe is drained before waitpid: a child with more output than the pipe holds would
      // block on writing while the parent waited for its exit.
      while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output->append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
  }
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal has no exit status and is reported as -1 as well.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool encodeFile(const std::string& ffmpeg, const std::string& wav, const std::string& out, std::string& error,
                int channels) {
  // Options after "-i" apply to the output. "-nostdin" keeps ffmpeg from reading the terminal and
  // "-y" lets it overwrite an existing file instead of asking.
  std::vector<std::string> argv = {ffmpeg,         "-nostdin",
                                   "-hide_banner", "-loglevel",
                                   "error",        "-y",
                                   "-i",           wav,
                                   "-ac",          channels == 2 ? "2" : "1",
                                   "-ar",          std::to_string(kSampleRate)};
  if (endsWith(out, ".mp3")) {
    argv.insert(argv.end(), {"-c:a", "libmp3lame", "-q:a", "2", "-f", "mp3"});
  } else if (endsWith(out, ".m4a")) {
    argv.insert(argv.end(), {"-c:a", "aac", "-b:a", "160k", "-f", "ipod"});
  } else {
    error = "no encoder for '" + out + "' (.mp3 or .m4a)";
    return false;
  }
  argv.push_back(out);
  const int rc = runProgram(argv);
  if (rc != 0) {
    error = rc < 0 ? "cannot start " + ffmpeg : ffmpeg + " failed with status " + std::to_string(rc);
    return false;
  }
  return true;
}

bool decodeFile(const std::string& ffmpeg, const std::string& path, std::vector<float>& samples,
                std::string& error, int channels) {
  std::string raw;
  const int rc =
      runProgram({ffmpeg, "-nostdin", "-hide_banner", "-loglevel", "error", "-i", path, "-f", "f32le", "-ac",
                  channels == 2 ? "2" : "1", "-ar", std::to_string(kSampleRate), "-"},
                 &raw);
  if (rc != 0) {
    error = rc < 0 ? "cannot start " + ffmpeg : "cannot decode '" + path + "'";
    return false;
  }
  // Whole floats only: 10 bytes of output give 2 samples. The bytes are copied rather than cast,
  // which avoids alignment trouble; the copy relies on the machine storing floats as 32-bit
  // little-endian, like the requested f32le.
  samples.resize(raw.size() / sizeof(float));
  std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
  return true;
}

}  // namespace synth
