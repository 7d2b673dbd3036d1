// A purchase through the headless host, tapped where the player sees the buttons: the HUD's
// arsenal button, a buy button, an offer, then BUY in the confirmation. The player's progress
// store is a real one in a scratch profile, read back after the run.

#include <gtest/gtest.h>

#include <string>

#include "headless_runner.h"
#include "progress_store.h"
#include "temp_dir.h"

namespace {

// Whether the trace holds the effect `file` started in `frame`.
bool soundAt(const std::string& trace, int frame, const std::string& file) {
  return trace.find("{\"frame\":" + std::to_string(frame) + ",\"ev\":\"sound\",\"file\":\"" + file + "\"}") !=
         std::string::npos;
}

TEST(ArsenalScenario, PauseArsenalOpenARowAndBuyWith29Coins) {
#ifndef VANTORRA_HEADLESS_BIN
  GTEST_SKIP() << "vantorra-headless is not built in this configuration";
#endif
  // 960 x 640, origin top-left. The HUD's arsenal button pauses and drops the arsenal in; by
  // frame 100 it has landed. The meteor's buy button slides its row open; by frame 140 the
  // offers are in place; the confirmation's BUY is pressed at frame 170 and its CANCEL at 190.
  // Every button that takes a press clicks, so the trace tells a refused BUY (the confirmation
  // was up: its offer clicked at 140 and its CANCEL at 190, and BUY neither clicked nor bought)
  // from a tap that missed the buttons.
  struct Case {
    const char* offer;
    const char* offerTap;
    bool bought;
    int coins;
    int meteors;
  };
  const Case cases[] = {
      {"one meteor for 3", "140:250,230", true, 26, 1},
      {"ten meteors for 30", "140:610,230", false, 29, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    TempDir profile;
    ASSERT_FALSE(profile.path.empty());
    {
      auto store = ProgressStore::open(profile.path);
      ASSERT_NE(store, nullptr);
      ASSERT_TRUE(store->setInt("getfreeweapons", 1));
      ASSERT_TRUE(store->setInt("coins", 29));
      ASSERT_TRUE(store->setInt("MeteorCount", 0));
    }
    // Level 5, the first without a lesson over it.
    const std::string out = runHeadless("--level 5 --seed 1 --frames 230 --profile '" + profile.path +
                                        "' --tap 30:135,55 --tap 100:830,230 --tap " + c.offerTap +
                                        " --tap 170:564,504 --tap 190:335,500");
    ASSERT_NE(out.find("\"level\":5"), std::string::npos) << out.substr(0, 2000);
    EXPECT_TRUE(soundAt(out, 30, "buttontap.mp3")) << "the HUD's arsenal button";
    EXPECT_TRUE(soundAt(out, 100, "buttontap.mp3")) << "the meteor's buy button";
    EXPECT_TRUE(soundAt(out, 140, "buttontap.mp3")) << "the offer opened the confirmation";
    EXPECT_EQ(soundAt(out, 170, "menu-request.mp3"), c.bought) << "BUY";
    EXPECT_EQ(soundAt(out, 170, "buttontap.mp3"), c.bought) << "a grey BUY takes no press";
    EXPECT_EQ(soundAt(out, 190, "buttontap.mp3"), !c.bought)
        << "CANCEL is there while the refused confirmation is open, and gone with a purchase";

    auto store = ProgressStore::open(profile.path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("coins", -1), c.coins);
    EXPECT_EQ(store->getInt("MeteorCount", -1), c.meteors);
  }
}

}  // namespace
