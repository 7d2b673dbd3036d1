// Every input the fuzzers found a fault with (fuzz/corpus/<reader>/) goes through its reader
// again, as the game reads such a file: refused with a reason or read, never a crash, and under
// the sanitizer pass never a leak or a stray read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// The peak resident memory (kB) a decode of the file adds, measured in a child process whose
// high-water mark is reset first, so that neither the test runner's own heap nor a runaway
// allocation of the decoder's counts against (or takes down) the other tests. -1 when this
// kernel cannot reset the mark.
long decodePeakGrowthKb(const fs::path& file) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    auto statusKb = [](const char* field) {
      std::ifstream status("/proc/self/status");
      for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
      return -1L;
    };
    long growth = -1;
    if (std::ofstream("/proc/self/clear_refs") << "5" << std::flush) {
      const long before = statusKb("VmRSS:");
      std::string error;
      engine::decodeAudioFile(file.string(), error, 44100, 2);
      growth = statusKb("VmHWM:") - before;
    }
    (void)!write(fds[1], &growth, sizeof growth);
    _exit(0);
  }
  close(fds[1]);
  long growth = -1;
  if (pid < 0 || read(fds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return growth;
}

// Tiny WAVE files whose header claims metadata entries of 1.5 to 2 GB made the decoding library
// allocate (and clear) that much before it found the file too short. No file of the corpus, all
// of them a few kB, may make a decode take more than a little memory.
TEST(FuzzFindings, NoSoundFileMakesTheDecoderTakeMuchMemory) {
  constexpr long kBudgetKb = 64 * 1024;
  const auto files = findings("audio");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const long growth = decodePeakGrowthKb(file);
    if (growth < 0) GTEST_SKIP() << "this kernel does not let a process reset its peak memory";
    EXPECT_LT(growth, kBudgetKb) << file.filename();
  }
}

// The metadata claiming more than the file holds is named in the refusal.
TEST(FuzzFindings, AWaveChunkLongerThanTheFileIsRefusedBeforeDecoding) {
  std::string error;
  const auto path = fs::path(VANTORRA_SOURCE_DIR) / "fuzz" / "corpus" / "audio" /
                    "oom-980975f6ee64ddfacf04523f24ad38b7656ad575";
  EXPECT_FALSE(engine::decodeAudioFile(path.string(), error, 44100, 2));
  EXPECT_NE(error.find("'LIST' chunk of 4268228634 bytes"), std::string::npos) << error;
}

}  // namespace
