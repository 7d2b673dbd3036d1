#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;  ///< what the run wrote to stderr
};

// Runs the headless binary with `args` (shell-quoted by the caller), capturing stdout. Unused in
// builds without the host binaries (the sanitizer pass).
[[maybe_unused]] RunResult runProgram(const std::string& program, const std::string& args) {
  const std::string errFile = (std::filesystem::temp_directory_path() /
                               ("vantorra-headless-err-" + std::to_string(getpid()) + ".txt"))
                                  .string();
  std::string cmd = "'" + program + "' " + args + " 2>'" + errFile + "'";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream err(errFile);
  r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  std::filesystem::remove(errFile);
  return r;
}

RunResult runHeadless(const std::string& args) {
#ifndef VANTORRA_HEADLESS_BIN
  (void)args;
  return {};
#else
  return runProgram(VANTORRA_HEADLESS_BIN, args);
#endif
}

std::string lastLine(const std::string& out) {
  size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  size_t start = out.rfind('\n', end);
  return out.substr(start == std::string::npos ? 0 : start + 1,
                    end - (start == std::string::npos ? 0 : start + 1) + 1);
}

#define REQUIRE_HEADLESS()                                                    \
  do {                                                                        \
    if (std::string(VANTORRA_HEADLESS_BIN_OR_EMPTY).empty())                  \
      GTEST_SKIP() << "vantorra-headless is not built in this configuration"; \
  } while (0)

#ifdef VANTORRA_HEADLESS_BIN
#define VANTORRA_HEADLESS_BIN_OR_EMPTY VANTORRA_HEADLESS_BIN
#else
#define VANTORRA_HEADLESS_BIN_OR_EMPTY ""
#endif

TEST(Headless, EndsWithTheOutcomeLine) {
  REQUIRE_HEADLESS();
  RunResult r = runHeadless("--frames 30");
  ASSERT_EQ(r.status, 0) << r.out;
  std::string line = lastLine(r.out);
  std::regex shape(
      R"(\{"level":(null|\d+),"frames":30,"won":(true|false),"score":(null|-?\d+),"taps":(null|\d+),"enemies":(null|\d+),"coins":(null|\d+)\})");
  EXPECT_TRUE(std::regex_match(line, shape)) << line;
  EXPECT_EQ(r.out, line + "\n");  // without --trace nothing else goes to stdout
}

TEST(Headless, TraceIsOneJsonObjectPerLineWithFrameAndEv) {
  REQUIRE_HEADLESS();
  RunResult r = runHeadless("--frames 20 --trace --tap 5:480,320");
  ASSERT_EQ(r.status, 0);
  std::istringstream in(r.out);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  ASSERT_GE(lines.size(), 2u);
  std::regex event(R"(\{"frame":\d+,"ev":"[a-z_]+"(,"[a-zA-Z_]+":.*)?\})");
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], event)) << lines[i];
  // The first scene is reported when it starts, in the first frame.
  EXPECT_NE(r.out.find("\"ev\":\"scene\""), std::string::npos) << r.out;
}

TEST(Headless, SameSeedAndTapsGiveTheSameRun) {
  REQUIRE_HEADLESS();
  const std::string args = "--frames 240 --trace --seed 7 --level 1 --assets '" +
                           std::string(VANTORRA_SOURCE_DIR) +
                           "/tests/fixtures/levels' --tap 30:480,320 --tap 90:100,500 --back 200";
  RunResult a = runHeadless(args);
  RunResult b = runHeadless(args);
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out.find("\"ev\":\"built\""), std::string::npos) << a.out;
  EXPECT_NE(lastLine(a.out).find("\"level\":1,"), std::string::npos) << a.out;
}

TEST(Headless, ScreenshotIsAPngOfTheSurfaceSize) {
  REQUIRE_HEADLESS();
  TempDir dir;
  RunResult r = runHeadless("--frames 3 --size 320x200 --screenshot 2:'" + (dir / "shot.png") + "'");
  ASSERT_EQ(r.status, 0);
  std::ifstream png(dir / "shot.png", std::ios::binary);
  ASSERT_TRUE(png);
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
  auto be32 = [&](int o) { return (head[o] << 24) | (head[o + 1] << 16) | (head[o + 2] << 8) | head[o + 3]; };
  EXPECT_EQ(be32(16), 320);
  EXPECT_EQ(be32(20), 200);
  // A screenshot that cannot be written is a failed run, not a silent one.
  r = runHeadless("--frames 3 --screenshot 2:'" + (dir / "no/such/dir/shot.png") + "'");
  EXPECT_EQ(r.status, 1);
  // A full disk shows only when the file is closed; it fails the run all the same.
  if (std::filesystem::exists("/dev/full")) {
    r = runHeadless("--frames 3 --screenshot 2:/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("screenshot /dev/full of frame 2 failed"), std::string::npos) << r.err;
  }
}

// `vantorra --headless` is the same run as `vantorra-headless`, and needs no display.
TEST(Headless, DesktopBinaryRunsTheSameHeadlessRun) {
#ifndef VANTORRA_DESKTOP_BIN
  GTEST_SKIP() << "vantorra is not built in this configuration";
#else
  REQUIRE_HEADLESS();
  const std::string args = "--frames 90 --trace --level 1 --assets '" + std::string(VANTORRA_SOURCE_DIR) +
                           "/tests/fixtures/levels'";
  RunResult a = runHeadless(args);
  RunResult b = runProgram(VANTORRA_DESKTOP_BIN, "--headless " + args);
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(a.out, b.out);
#endif
}

TEST(Headless, BadOptionsAreRefused) {
  REQUIRE_HEADLESS();
  EXPECT_EQ(runHeadless("--tap nonsense").status, 2);
  EXPECT_EQ(runHeadless("--frames").status, 2);
}

}  // namespace

// Drawing is only looked at, never played: a run that draws a picture every few frames (to save it)
// plays exactly as the same run that draws none.
TEST(Headless, DrawingChangesNothingInTheRun) {
  REQUIRE_HEADLESS();
  TempDir dir;
  const std::string args = "--frames 300 --trace --seed 3 --level 5 --tap 31:375,374 --tap 150:300,300";
  std::string shots;
  for (int f = 1; f <= 300; f += 5)
    shots += " --screenshot " + std::to_string(f) + ":'" + (dir / "s.png") + "'";
  RunResult plain = runHeadless(args);
  RunResult drawn = runHeadless(args + shots);
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(drawn.status, 0);
  EXPECT_NE(plain.out.find("\"ev\":\"destroyed\""), std::string::npos) << plain.out;
  EXPECT_EQ(plain.out, drawn.out);
}
