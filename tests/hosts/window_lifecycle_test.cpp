#include "window_lifecycle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowLifecycle, EachChangeCallsItsHookOnce) {
  std::string calls;
  WindowLifecycle w([&] { calls += "B"; }, [&] { calls += "F"; });
  w.focused(true);  // focus at start: nothing changes
  EXPECT_EQ(calls, "");
  w.focused(false);
  w.focused(true);
  EXPECT_EQ(calls, "BF");
  w.minimised(true);  // minimising also takes the focus: still one background
  w.focused(false);
  EXPECT_EQ(calls, "BFB");
  w.minimised(false);  // restored but not focused yet: still away
  EXPECT_TRUE(w.away());
  EXPECT_EQ(calls, "BFB");
  w.focused(true);
  EXPECT_EQ(calls, "BFBF");
  EXPECT_FALSE(w.away());
  w.minimised(true);
  w.minimised(true);
  w.minimised(false);
  EXPECT_EQ(calls, "BFBFBF");
}

}  // namespace
