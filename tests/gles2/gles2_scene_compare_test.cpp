// The game's real art drawn by both backends: the headless host renders the same frames with
// --renderer sdl and --renderer gles2, and the two pictures must agree to within a stated
// tolerance. With VANTORRA_SHOTS_DIR set the pictures are kept there for a person to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../param_name.h"
#include "engine/image.h"

namespace {

namespace fs = std::filesystem;

// Linear filtering and the order of rounding differ between SDL's software rasteriser and
// llvmpipe, and edges of turned quads fall a pixel apart here and there. Measured: mean 0.14 to
// 0.25, PSNR 46 to 49 dB, at most 0.015 % of pixels far apart.
constexpr double kMaxMeanDifference = 0.75;  // per channel, 0..255
constexpr double kMinPsnr = 40.0;            // dB
constexpr double kMaxFarShare = 0.001;       // pixels with a channel more than 64 apart

struct Difference {
  double mean = 0;      // mean absolute difference per RGB channel
  double psnr = 0;      // peak signal-to-noise ratio over RGB, dB (infinite when equal)
  double farShare = 0;  // share of pixels with a channel more than 64 apart
};

[[maybe_unused]] Difference compare(const engine::DecodedImage& a, const engine::DecodedImage& b) {
  double sum = 0, squares = 0;
  std::size_t far = 0;
  const std::size_t pixels = static_cast<std::size_t>(a.width) * a.height;
  for (std::size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c]));
      sum += d;
      squares += double(d) * d;
      worst = std::max(worst, d);
    }
    far += worst > 64;
  }
  Difference r;
  r.mean = sum / (pixels * 3.0);
  const double mse = squares / (pixels * 3.0);
  r.psnr = mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
  r.farShare = double(far) / pixels;
  return r;
}

struct Scene {
  const char* name;
  const char* args;  // for vantorra-headless, without --renderer and --screenshot
  long frame;        // the frame compared (the run's last)
};

const Scene kScenes[] = {
    {"level 1 with its tutorial", "--level 1 --size 960x640", 120},
    {"level 1 in Russian at 800x480", "--level 1 --size 800x480 --lang ru", 120},
    {"main menu", "--size 960x640", 400},
    {"main menu in German at 1136x640", "--size 1136x640 --lang de", 400},
};

class BothBackends : public ::testing::TestWithParam<Scene> {};

TEST_P(BothBackends, DrawTheSamePicture) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#else
  const Scene& s = GetParam();
  const char* keep = std::getenv("VANTORRA_SHOTS_DIR");
  const fs::path dir =
      keep ? fs::path(keep) : fs::temp_directory_path() / ("vantorra_gles2_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string stem = test_names::readable(s.name);
  engine::DecodedImage pictures[2];
  const char* renderers[2] = {"sdl", "gles2"};
  for (int i = 0; i < 2; ++i) {
    const fs::path shot = dir / (stem + "-" + renderers[i] + ".png");
    const std::string cmd = std::string("'") + VANTORRA_HEADLESS_BIN + "' " + s.args + " --renderer " +
                            renderers[i] + " --seed 7 --frames " + std::to_string(s.frame) +
                            " --screenshot " + std::to_string(s.frame) + ":'" + shot.string() +
                            "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string error;
    auto img = engine::loadImageFile(shot.string(), error);
    ASSERT_TRUE(img) << error;
    pictures[i] = std::move(*img);
  }
  ASSERT_EQ(pictures[0].width, pictures[1].width);
  ASSERT_EQ(pictures[0].height, pictures[1].height);
  const Difference d = compare(pictures[0], pictures[1]);
  std::printf("%s: mean difference %.3f, PSNR %.2f dB, %.4f%% of pixels more than 64 apart\n", s.name, d.mean,
              d.psnr, d.farShare * 100);
  RecordProperty("mean_difference", std::to_string(d.mean));
  RecordProperty("psnr_db", std::to_string(d.psnr));
  EXPECT_LE(d.mean, kMaxMeanDifference);
  EXPECT_GE(d.psnr, kMinPsnr);
  // A picture that is not the other one at all (black, wrong scene) would show here first.
  EXPECT_LE(d.farShare, kMaxFarShare);
  if (!keep) fs::remove_all(dir);
#endif
}

INSTANTIATE_TEST_SUITE_P(Scenes, BothBackends, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                           return test_names::readable(info.param.name);
                         });

}  // namespace
