// Levels a hostile or careless level maker could write: play goes on, and nothing the physics
// makes of them reaches the physics library's constructors as a number it cannot take.
#include <cmath>

#include "../game/log_capture.h"
#include "gameplay_fixture.h"

namespace {

class BrokenLevelTest : public GameplayTest {};

// A chain far out at x 2980, pinned by hinges at x 280 and 300: the joints tear the bodies
// apart and their positions become NaN within the first frames.
const char* kTornChain = R"(<level bg="1" star2="1500" star3="2400">
  <item id="7" type="CHAIN" x="2980" y="100" links="7" width="15" height="18"/>
  <item id="4" type="CHICKEN_YELLOW" x="2980" y="206" width="36" height="36"/>
  <joint id="8" type="STATIC_REVOLUTE_JOINT" x="280" y="100"><id>7</id></joint>
  <joint id="9" type="DYNAMIC_REVOLUTE_JOINT" x="300" y="200"><id>7</id><id>4</id></joint>
</level>)";

TEST_F(BrokenLevelTest, BodiesTornToNonFiniteNumbersAreRemovedAsLost) {
  LogCapture log;
  ASSERT_NE(play(kTornChain, 1), nullptr);
  frames(240);
  EXPECT_TRUE(log.contains("left the finite numbers, removed as lost"));
  for (b2Body* body = world()->GetBodyList(); body; body = body->GetNext()) {
    EXPECT_TRUE(body->GetPosition().IsValid() && std::isfinite(body->GetAngle()));
  }
}

// What the physics asks to build at a place that is no number (remains, pieces, coins) is left
// out with a log line instead of aborting in the body's constructor.
TEST_F(BrokenLevelTest, NothingIsBuiltAtANonFinitePlace) {
  ASSERT_NE(play(std::string("<level bg=\"1\">") + kGround + "</level>", 1), nullptr);
  LogCapture log;
  for (const float bad : {NAN, INFINITY}) {
    for (const int type :
         {ITEM_EXPLODED_CHICKEN, BOX_HORIZONTAL_WOOD, ITEM_COIN, CHAIN, DYNAMIC_REVOLUTE_JOINT}) {
      engine::Ptr<Item> item = Item::create();
      item->release();
      item->type = type;
      item->width = item->height = 30;
      item->links = 3;
      item->setImageName(type == ITEM_COIN ? "figures_coin.png" : "figures_box_horizontal_wood.png");
      item->x = bad;
      item->y = -100;
      const int bodies = world()->GetBodyCount();
      GameObject* go = pm()->createPhysicsBodyFromItem(item, nullptr);
      ASSERT_NE(go, nullptr) << type;
      EXPECT_EQ(go->body(), nullptr) << type;
      EXPECT_FALSE(go->isAlive) << type;
      EXPECT_EQ(world()->GetBodyCount(), bodies) << type;
    }
  }
  EXPECT_TRUE(log.contains("cannot be built, left out"));
  frames(5);
}

}  // namespace
