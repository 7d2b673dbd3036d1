/*
 * Follows a web link from the URL check to the start of a program: isWebUrl judges the text,
 * openWebLink refuses it or hands an argument list to a Spawner. Most tests pass a spawner that
 * only records or answers, so no program starts; one uses the default spawner with a script placed
 * first on PATH. PcHost is checked last, for the page it opens, its exit flag and its integer
 * calls.
 */
#include "link_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "pc_host.h"
#include "temp_dir.h"

namespace {

TEST(LinkOpener, AcceptsOnlyWebUrls) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=com.vantorra", true},
      {"http://vantorra.example/games", true},
      {"HTTPS://Vantorra.example/a%20b#top", true},
      {"https://x.test/a;b=$c&d='e'(f)", true},  // sub-delimiters are URL characters
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https:/x.test", false},
      {"https://", false},
      {"https:///path", false},
      {"", false},
      {"https://x.test/a b", false},
      {"https://x.test/\n--new-window", false},
      {"https://x.test/`id`", false},
      {"https://x.test/\"quoted\"", false},
      {"https://x.test/<b>", false},
      {"https://x.test/a\\b", false},
      {"ftp://x.test/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebUrl(c.url), c.ok) << c.url;
}

TEST(LinkOpener, PassesTheUrlAsOneArgumentAndRefusesTheRest) {
  std::vector<std::vector<std::string>> calls;
  Spawner record = [&](const std::vector<std::string>& argv) {
    calls.push_back(argv);
    // Reports success, so a false result below comes from openWebLink itself; the single recorded
    // call shows that the refused URLs never got here.
    return true;
  };
  EXPECT_TRUE(openWebLink("https://x.test/a;b=$(c)", record));
  EXPECT_FALSE(openWebLink("file:///etc/passwd", record));
  EXPECT_FALSE(openWebLink("https://x.test/ ; rm -rf ~", record));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://x.test/a;b=$(c)"}));
}

// A real spawn through PATH with a stand-in xdg-open that records what it was given: the URL
// arrives byte for byte, and the command substitution in it was never run by a shell.
TEST(LinkOpener, RealSpawnReachesXdgOpenWithoutAShell) {
  TempDir dir;
  std::string got = dir / "got.txt";
  std::string marker = dir / "pwned";
  {
    // The inner scope closes the file before it is run: the text must be flushed, and a program
    // still open for writing may fail to start.
    std::ofstream script(dir / "xdg-open");
    // Prints the argument count and the first argument, so a URL split in two would show as "2|".
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << got << "'\n";
  }
  ASSERT_EQ(chmod((dir / "xdg-open").c_str(), 0755), 0);
  const char* oldPath = std::getenv("PATH");
  std::string saved = oldPath ? oldPath : "";
  // The temporary directory comes first, so the script is found ahead of an installed xdg-open.
  setenv("PATH", (dir.path + ":" + saved).c_str(), 1);
  std::string url = "https://x.test/$(touch%20" + marker + ")&a=1;b=2";
  bool started = openWebLink(url);
  // PATH is restored before the assertion, which would leave the test at once if the start had
  // failed.
  setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(started);
  std::string content;
  // The script runs on its own, so its output is polled for: up to 500 waits of 10 ms, about 5
  // seconds.
  for (int i = 0; i < 500 && content.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(got);
    std::stringstream ss;
    ss << in.rdbuf();
    content = ss.str();
  }
  EXPECT_EQ(content, "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(PcHost, MoreGamesOpensTheConfiguredPageAndExitIsRequested) {
  std::vector<std::vector<std::string>> calls;
  PcHost host(nullptr, "https://maker.test/games", [&](const std::vector<std::string>& argv) {
    calls.push_back(argv);
    return true;
  });
  EXPECT_TRUE(host.showMoreGames());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][1], "https://maker.test/games");
  // This spawner would report success, so the refusal comes from the file: address.
  PcHost refused(nullptr, "file:///home", [&](const std::vector<std::string>&) { return true; });
  EXPECT_FALSE(refused.showMoreGames());
  EXPECT_FALSE(host.exitRequested());
  EXPECT_TRUE(host.exitApp());
  EXPECT_TRUE(host.exitRequested());
  // Without a store the integer calls report failure instead of pretending.
  EXPECT_FALSE(host.setInt("coins", 1));
  EXPECT_FALSE(host.getInt("coins", 0).has_value());
}

}  // namespace
