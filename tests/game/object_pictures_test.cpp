// Objects shown with the real object sheet: the level's pictures, their sizes, the frame
// rectangle copied into the item, the opened gift and the two halves of a broken board.

#include <gtest/gtest.h>

#include "engine/file_utils.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "physics/item_sprites.h"
#include "rules_fixture.h"

namespace {

class ObjectPictures : public RulesTest {
 protected:
  void SetUp() override {
    // The base world comes first: a skip below leaves out the test body, but TearDown still runs
    // and needs what this call built.
    RulesTest::SetUp();
    engine::FileUtils::sharedFileUtils()->addSearchPath(VANTORRA_TEST_ASSETS, false);
    if (!engine::FileUtils::sharedFileUtils()->isFileExist("all-objects.plist")) {
      GTEST_SKIP() << "the object sheet is not built";
    }
    loadObjectSheet();
  }
  static engine::SpriteFrame* frame(const char* name) {
    return engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
  }
};

TEST_F(ObjectPictures, ItemsShowTheirFrameAtTheirSize) {
  build(
      R"(<level><item id="1" type="BOX_HORIZONTAL_WOOD" x="300" y="200" width="150" height="15" static="true"/>
                  <item id="2" type="BOX_GIFT" x="100" y="200" width="40" height="40" static="true"/></level>)");
  GameObject* board = withId(1);
  // The clip is a general node, so the cast gives null when the object is not shown by a sprite.
  auto* sprite = dynamic_cast<engine::Sprite*>(board->clip());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(board->item()->imageName(), "figures_box_horizontal_wood2.png");
  EXPECT_TRUE(sprite->isFrameDisplayed(frame("figures_box_horizontal_wood2.png")));
  EXPECT_EQ(board->item()->rect, frame("figures_box_horizontal_wood2.png")->getRect());
  // The size on screen is the frame's own size times the scale, so the level's 150 by 15 must come
  // out whatever the size of the picture in the sheet.
  EXPECT_NEAR(sprite->getContentSize().width * sprite->getScaleX(), 150, 1e-3);
  EXPECT_NEAR(sprite->getContentSize().height * sprite->getScaleY(), 15, 1e-3);

  GameObject* gift = withId(2);
  // The contact is handed over directly, so no collision has to be simulated to open the gift.
  ContactManager::sharedContactManager()->handleObject(gift, 3, 5, 0, false);
  EXPECT_TRUE(
      dynamic_cast<engine::Sprite*>(gift->clip())->isFrameDisplayed(frame("figures_box_gift-open.png")));
}

TEST_F(ObjectPictures, TheHalvesOfABrokenBoardShowTheirPartOfThePicture) {
  build(
      R"(<level><item id="1" type="BOX_HORIZONTAL_WOOD" x="300" y="200" width="60" height="10" static="true"/></level>)");
  // The Ptr keeps the board alive after the level drops it, and the rectangle is copied now so
  // that it can be compared with the halves later.
  const engine::Ptr<GameObject> board = withId(1);
  const engine::Rect whole = board->item()->rect;
  // The order matters to the check: the broken board is named first, then its two pieces, and
  // update(0) completes the exchange without advancing time.
  pm()->setDestroyedGo(board);
  pm()->setItem1WithWidth(20, 10, 280, -200, 0, BOX_HORIZONTAL_WOOD);
  pm()->setItem2WithWidth(40, 10, 320, -200, 0, BOX_HORIZONTAL_WOOD);
  pm()->update(0);
  ASSERT_EQ(pm()->gameObjects.size(), 2u);
  auto* left = dynamic_cast<engine::Sprite*>(pm()->gameObjects[0]->clip());
  auto* right = dynamic_cast<engine::Sprite*>(pm()->gameObjects[1]->clip());
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // The pieces are 20 and 40 wide, together the board's 60. The left one therefore shows the first
  // third of the frame, and the right one starts where that third ends.
  EXPECT_EQ(left->getTextureRect(),
            engine::Rect(whole.origin.x, whole.origin.y, whole.size.width / 3, whole.size.height));
  EXPECT_NEAR(right->getTextureRect().origin.x, whole.origin.x + whole.size.width / 3, 1e-3);
  EXPECT_NEAR(left->getContentSize().width * left->getScaleX(), 20, 1e-3);
  EXPECT_NEAR(right->getContentSize().width * right->getScaleX(), 40, 1e-3);
}

}  // namespace
