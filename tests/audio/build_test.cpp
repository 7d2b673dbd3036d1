// The incremental build, on .wav outputs so that it needs no encoder.
#include "build.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace synth;

namespace {

// Gives each test a fresh tree with two recipes, one of which pulls in a shared voice. Source,
// output and state are separate folders under root_. The options are kept as a member, so a test
// can build several times against the same state and change one setting or file in between.
class AudioBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vantorra-audio-build-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "src" / "voices");
    // The included voice does not end in .recipe and makes no sound of its own, which is why a
    // first build counts two.
    write("voices/beep.inc", "instrument beep wave=square freq=880 dur=0.05 a=0.001 d=0.05 s=0 r=0.02\n");
    // The spaces and the ampersand must reach the output name unchanged.
    write("one & two.wav.recipe", "include \"voices/beep.inc\"\ntone beep\n");
    write("plain.wav.recipe", "tone wave=sine freq=440 dur=0.05\n");
    options_.src = (root_ / "src").string();
    options_.out = (root_ / "out").string();
    options_.state = (root_ / "state").string();
    options_.toolId = "test";
    options_.jobs = 2;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Replaces the file's content. The temporary stream is closed at the end of the statement, so a
  // build that follows sees the full text.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "src" / name) << text;
  }
  // Runs with the current options and replaces the caller's log instead of adding to it.
  BuildResult build(std::string* log = nullptr) {
    std::ostringstream out;
    const BuildResult r = runBuild(options_, out);
    if (log) *log = out.str();
    return r;
  }
  bool made(const std::string& name) const { return fs::exists(root_ / "out" / name); }

  fs::path root_;
  BuildOptions options_;
};

}  // namespace

TEST_F(AudioBuild, BuildsOnlyWhatChanged) {
  // Each step below relies on the state the previous one left behind, so their order matters.
  BuildResult r = build();
  EXPECT_EQ(r.built, 2);
  EXPECT_EQ(r.failed, 0);
  EXPECT_TRUE(made("one & two.wav"));
  EXPECT_TRUE(made("plain.wav"));

  r = build();
  EXPECT_EQ(r.built, 0);
  EXPECT_EQ(r.upToDate, 2);

  // A change to an included voice rebuilds the sound that uses it, and only that one.
  write("voices/beep.inc", "instrument beep wave=saw freq=660 dur=0.05\n");
  // The recipe's own text is untouched here; only the file it includes has changed.
  r = build();
  EXPECT_EQ(r.built, 1);
  EXPECT_EQ(r.upToDate, 1);

  // A new synthesiser rebuilds everything.
  options_.toolId = "newer";
  EXPECT_EQ(build().built, 2);

  // A deleted output is made again even though its recipe is unchanged.
  fs::remove(root_ / "out" / "plain.wav");
  // toolId is still "newer", as in the build before, so the missing file is the only reason to
  // build and the count is 1.
  r = build();
  EXPECT_EQ(r.built, 1);
  EXPECT_TRUE(made("plain.wav"));
}

TEST_F(AudioBuild, RemovesWhatItMadeFromARecipeThatIsGone) {
  // The first build has to make plain.wav, or the second would have nothing to take away.
  build();
  fs::create_directories(root_ / "out");
  std::ofstream(root_ / "out" / "not ours.png") << "x";
  fs::remove(root_ / "src" / "plain.wav.recipe");
  const BuildResult r = build();
  EXPECT_EQ(r.removed, 1);
  EXPECT_FALSE(made("plain.wav"));
  EXPECT_TRUE(made("one & two.wav"));
  EXPECT_TRUE(made("not ours.png"));  // never touches files it did not write
}

TEST_F(AudioBuild, ReportsBrokenRecipesWithTheirLinesAndBuildsTheRest) {
  // The first line is valid and the second is not, so the reported line number must be 2 and not
  // just the start of the file.
  write("broken.wav.recipe", "tone wave=sine\ntone wave=zigzag\n");
  std::string log;
  const BuildResult r = build(&log);
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(r.built, 2);
  // Searched for anywhere in the log, so other text may stand before the recipe's name.
  EXPECT_NE(log.find("broken.wav.recipe:2: unknown wave 'zigzag'"), std::string::npos) << log;
  EXPECT_FALSE(made("broken.wav"));

  // Mended, it builds; the others stay as they are.
  write("broken.wav.recipe", "tone wave=sine\n");
  // The failure must not stick: the new text is tried again, while the two sounds built beside it
  // count as up to date.
  const BuildResult again = build();
  EXPECT_EQ(again.failed, 0);
  EXPECT_EQ(again.built, 1);
  EXPECT_EQ(again.upToDate, 2);
}

TEST_F(AudioBuild, AnEncoderThatCannotStartFailsTheSoundNotTheBuild) {
  write("loud.mp3.recipe", "tone wave=sine freq=440 dur=0.05\n");
  // Only the .mp3 output needs the encoder; the two .wav sounds are built without it and still
  // succeed.
  options_.ffmpeg = (root_ / "no-such-ffmpeg").string();
  std::string log;
  const BuildResult r = build(&log);
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(r.built, 2);
  EXPECT_NE(log.find("cannot start"), std::string::npos) << log;
  EXPECT_FALSE(made("loud.mp3"));
  // No half-made or temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(root_ / "state"))
    EXPECT_EQ(entry.path().filename(), "stamps");
  // Checks the whole folder and not just loud.mp3, so a partial file under any other name is
  // noticed too.
  for (const auto& entry : fs::directory_iterator(root_ / "out"))
    EXPECT_TRUE(entry.path().filename() == "plain.wav" || entry.path().filename() == "one & two.wav")
        << entry.path();
}
