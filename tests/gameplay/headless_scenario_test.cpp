// The whole path through the headless host: --level N starts the game layer, a scripted tap on the
// board cuts it, the yellow chicken on it falls and dies, and every step shows in the trace.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

#ifdef VANTORRA_HEADLESS_BIN
std::vector<std::string> run(const std::string& args) {
  std::vector<std::string> lines;
  const std::string command = std::string(VANTORRA_HEADLESS_BIN) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) lines.emplace_back(buffer.data());
  pclose(pipe);
  return lines;
}

int countWith(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "") {
  int n = 0;
  for (const std::string& line : lines)
    n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
  return n;
}
#endif

TEST(HeadlessScenario, TapCutsTheBoardAndTheChickenOnItFalls) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "no headless host in this build";
#else
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantorra-gameplay-headless-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // Level 5: the first four open with a lesson that stops the level.
  std::filesystem::copy_file(VANTORRA_FIXTURES "/gameplay_board.xml", dir / "level5.xml",
                             std::filesystem::copy_options::overwrite_existing);
  // The board's middle, level (320, -270), is window pixel (480, 445) at 960 x 640.
  const auto lines = run("--assets " + dir.string() +
                         " --level 5 --frames 200 --seed 3 --trace --tap 5:480,445 --tap 20:480,445");
  std::filesystem::remove_all(dir);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(countWith(lines, R"("ev":"scene")", R"("name":"GameLayer")"), 1);
  EXPECT_EQ(countWith(lines, R"("frame":5,"ev":"tap")", R"("result":"ignored")"), 1);
  EXPECT_EQ(countWith(lines, R"("frame":20,"ev":"tap")", R"("result":"cut")"), 1);
  EXPECT_EQ(countWith(lines, R"("ev":"built","type":16)"), 3);      // the board, then its two pieces
  EXPECT_EQ(countWith(lines, R"("ev":"destroyed","type":43)"), 1);  // the yellow chicken
  EXPECT_EQ(countWith(lines, R"("ev":"sound","file":"wood_breaking.mp3")"), 1);
  EXPECT_NE(lines.back().find(R"("taps":1)"), std::string::npos);
#endif
}

}  // namespace
