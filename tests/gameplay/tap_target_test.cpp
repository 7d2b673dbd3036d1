#include "game/tap_target.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stand-ins for two bodies; the search only hands the pointers back.
b2Body* const kNear = reinterpret_cast<b2Body*>(0x10);
b2Body* const kFar = reinterpret_cast<b2Body*>(0x20);

// A world seen through its probe: records every point asked, answers from `answer`.
struct ProbeLog {
  std::vector<engine::Vec2> asked;
  std::function<b2Body*(engine::Vec2)> answer;
  TapProbe probe() {
    return [this](engine::Vec2 at) {
      asked.push_back(at);
      return answer(at);
    };
  }
};

TEST(TapTarget, ATapOnABodyTakesItWhereTheFingerIs) {
  ProbeLog world{{}, [](engine::Vec2 at) { return at.x == 100 && at.y == 50 ? kNear : nullptr; }};
  const TapTarget found = findTapTarget({100, 50}, world.probe());
  EXPECT_EQ(found.body, kNear);
  EXPECT_EQ(found.point, engine::Vec2(100, 50));
  EXPECT_EQ(world.asked.size(), 1u);
}

TEST(TapTarget, EachRadiusTriesThePointThenRightLeftAboveBelow) {
  ProbeLog world{{}, [](engine::Vec2) { return nullptr; }};
  findTapTarget({0, 0}, world.probe());
  ASSERT_GE(world.asked.size(), 10u);
  const std::vector<engine::Vec2> firstTwoRadii = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                                   {0, 0}, {4, 0}, {-4, 0}, {0, 4}, {0, -4}};
  EXPECT_EQ(std::vector<engine::Vec2>(world.asked.begin(), world.asked.begin() + 10), firstTwoRadii);
}

TEST(TapTarget, NothingWithin49UnitsLeavesTheTapWhereItWas) {
  ProbeLog world{{}, [](engine::Vec2) { return nullptr; }};
  const TapTarget found = findTapTarget({30, 40}, world.probe());
  EXPECT_EQ(found.body, nullptr);
  EXPECT_EQ(found.point, engine::Vec2(30, 40));
  EXPECT_EQ(world.asked.size(), 17u * 5u);  // radii 1, 4, ..., 49
  EXPECT_EQ(world.asked.back(), engine::Vec2(30, 40 - 49));
}

// The search ends at the first hit: probing on from the point it moved to could take a body the
// finger never came near (here one that answers every later probe).
TEST(TapTarget, TheFirstHitEndsTheSearch) {
  bool hitOnce = false;
  ProbeLog world{{}, [&](engine::Vec2 at) -> b2Body* {
                   if (hitOnce) return kFar;
                   if (at.x == 204) {
                     hitOnce = true;
                     return kNear;
                   }
                   return nullptr;
                 }};
  const TapTarget found = findTapTarget({200, 0}, world.probe());
  EXPECT_EQ(found.body, kNear);
  EXPECT_EQ(found.point, engine::Vec2(204, 0));
  EXPECT_EQ(world.asked.size(), 7u);  // five probes at radius 1, then the point and the right at 4
}

}  // namespace
