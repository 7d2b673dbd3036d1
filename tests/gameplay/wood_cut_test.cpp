#include "game/wood_cut.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../param_name.h"

namespace {

struct CutCase {
  const char* name;
  float w, h;
  engine::Vec2 centre;
  float rotation;
  engine::Vec2 tap;
  bool vanishes;
  bool made1, made2;
  float w1, h1, x1, y1;  // checked when made1
  float w2, h2, x2, y2;  // checked when made2
};

class WoodCutTable : public ::testing::TestWithParam<CutCase> {};

TEST_P(WoodCutTable, PiecesLieEitherSideOfTheFinger) {
  const CutCase& c = GetParam();
  const WoodCut cut = cutWood(c.w, c.h, c.centre, c.rotation, c.tap);
  EXPECT_EQ(cut.vanishes, c.vanishes);
  if (c.vanishes) return;
  EXPECT_EQ(cut.piece1.made, c.made1);
  EXPECT_EQ(cut.piece2.made, c.made2);
  constexpr float kTol = 1e-3f;
  if (c.made1) {
    EXPECT_NEAR(cut.piece1.width, c.w1, kTol);
    EXPECT_NEAR(cut.piece1.height, c.h1, kTol);
    EXPECT_NEAR(cut.piece1.x, c.x1, kTol);
    EXPECT_NEAR(cut.piece1.y, c.y1, kTol);
  }
  if (c.made2) {
    EXPECT_NEAR(cut.piece2.width, c.w2, kTol);
    EXPECT_NEAR(cut.piece2.height, c.h2, kTol);
    EXPECT_NEAR(cut.piece2.x, c.x2, kTol);
    EXPECT_NEAR(cut.piece2.y, c.y2, kTol);
  }
}

// A lying block of 200 x 20 centred at (300, -100) runs from x 200 to 400.
INSTANTIATE_TEST_SUITE_P(
    Geometry, WoodCutTable,
    ::testing::Values(
        // Middle: two pieces of 95, the second's centre 2.5 units towards the gap.
        CutCase{"lying_middle",
                200,
                20,
                {300, -100},
                0,
                {300, -100},
                false,
                true,
                true,
                95,
                20,
                247.5f,
                -100,
                95,
                20,
                350,
                -100},
        // 10 units from the near end: the 5-unit stub fails the size test, one piece of 185 stays.
        CutCase{"lying_near_end",
                200,
                20,
                {300, -100},
                0,
                {210, -100},
                false,
                false,
                true,
                0,
                0,
                0,
                0,
                185,
                20,
                305,
                -100},
        // Both ends cut off: the far stub is too thin too.
        CutCase{"lying_far_end",
                200,
                20,
                {300, -100},
                0,
                {390, -100},
                false,
                true,
                false,
                185,
                20,
                292.5f,
                -100,
                0,
                0,
                0,
                0},
        // Too small to cut: vanishes whole.
        CutCase{"small_block", 40, 15, {100, -50}, 0, {100, -50}, true, false, false, 0, 0, 0, 0, 0, 0, 0, 0},
        // Standing 20 x 200 at (100, -200), cut 50 units above its foot. Level within 4 degrees:
        // the pieces swap heights and heights' centres, so piece 1 is the upper one.
        CutCase{"standing",
                20,
                200,
                {100, -200},
                0,
                {100, -250},
                false,
                true,
                true,
                20,
                145,
                100,
                -175,
                20,
                45,
                100,
                -277.5f},
        // A lying block turned 90 degrees (now vertical on screen) is cut along its own length.
        CutCase{"lying_turned_90",
                200,
                20,
                {300, -100},
                90,
                {300, -60},
                false,
                true,
                true,
                55,
                20,
                300,
                -27.5f,
                135,
                20,
                300,
                -130}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return test_names::readable(info.param.name); });

TEST(WoodCut, RotationIsRoundedAndCarriedToThePieces) {
  const WoodCut cut = cutWood(200, 20, {0, 0}, 44.6f, {0, 0});
  EXPECT_EQ(cut.rotation, 45);
  ASSERT_TRUE(cut.piece1.made && cut.piece2.made);
  // Cut at the centre of a 45-degree board: both centres on the board's axis, either side of it.
  const float s = std::sqrt(0.5f);
  EXPECT_NEAR(cut.piece1.x, -52.5f * s, 1e-3f);
  EXPECT_NEAR(cut.piece1.y, 52.5f * s, 1e-3f);
  EXPECT_NEAR(cut.piece2.x, 50.0f * s, 1e-3f);
  EXPECT_NEAR(cut.piece2.y, -50.0f * s, 1e-3f);
}

TEST(WoodCut, UpsideDownBlockCountsAsLevel) {
  // 180 degrees is level too: heights and centre y swap, x stays.
  const WoodCut upright = cutWood(20, 200, {0, 0}, 0, {0, 30});
  const WoodCut flipped = cutWood(20, 200, {0, 0}, 180, {0, 30});
  EXPECT_NEAR(flipped.piece1.height + flipped.piece2.height, 190, 1e-3f);
  EXPECT_NEAR(upright.piece1.height, 65, 1e-3f);   // the part above the finger, after the swap
  EXPECT_NEAR(flipped.piece1.height, 125, 1e-3f);  // turned over, the near end is the top end
}

}  // namespace
