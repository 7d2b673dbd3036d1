/*
 * Checks that log formats printf-style, passes each line to the installed sink and keeps 5000
 * characters whole. The sink captures a local vector, so it is removed before the assertions can
 * return early.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, FormatsLinesAndRoutesThemToTheSink) {
  std::vector<std::string> lines;
  engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
  engine::log("error loading xml %s", "level7.xml");
  engine::log("save %d, %d, %d", 1, 2500, 3);
  std::string longLine(5000, 'x');
  engine::log("%s", longLine.c_str());
  engine::setLogSink({});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "error loading xml level7.xml");
  EXPECT_EQ(lines[1], "save 1, 2500, 3");
  EXPECT_EQ(lines[2].size(), 5000u);
}
