/*
 * Checks what surrounds the objects on screen and in sound: one-shot and looping effects, the
 * blocker, shaking, button clicks, music, the sky, the ground picture and the floating scores.
 * Most tests play a level holding little more than a chicken, then call a shared manager or run an
 * action on a node, step frames and compare positions, scales, child counts or recorded sound
 * calls. The level number given to play() decides the sky's theme, since the levels for the basic,
 * snow and wild west skies all have the same bg value. Nodes in the sky are placed relative to the
 * window's middle.
 */
#include <cmath>
#include <functional>

#include "engine/actions.h"
#include "engine/label.h"
#include "engine/notification_center.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "game/score_manager.h"
#include "gameplay_fixture.h"
#include "menus/background_view.h"
#include "menus/relief_view.h"
#include "ui/shake_action.h"
#include "ui/sound_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

namespace {

// The chicken stands far to the right, out of the way of the effects. bg fills the level's
// attribute of that name; most tests leave it at 1 and vary the level number instead.
std::string emptyLevel(int bg = 1) {
  return std::string(R"(<level bg=")") + std::to_string(bg) + R"(">)" + kGround +
         R"(<item id="80" type="CHICKEN_RED" x="620" y="380" width="40" height="40"/></level>)";
}

using PresentationTest = GameplayTest;

TEST_F(PresentationTest, GlassEffectScalesWithThePiece) {
  // The four results agree with the longer side divided by 400: 100 gives 0.25, 300 gives 0.75 and
  // 800 gives 2. A 30 unit piece would come to 0.075 and is held at 0.25.
  EXPECT_FLOAT_EQ(SpriteManager::glassEffectScale({0, 0, 100, 20}), 0.25f);
  EXPECT_FLOAT_EQ(SpriteManager::glassEffectScale({0, 0, 40, 300}), 0.75f);
  EXPECT_FLOAT_EQ(SpriteManager::glassEffectScale({0, 0, 30, 30}), 0.25f);
  EXPECT_FLOAT_EQ(SpriteManager::glassEffectScale({0, 0, 800, 800}), 2.0f);
}

TEST_F(PresentationTest, EffectsPlayOnceAtTheirPlaceAndCleanUp) {
  GameLayer* layer = play(emptyLevel());
  engine::Node* items = layer->itemsLayer;
  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  // Also serves as an index: the two new nodes are expected right after the children already
  // there, wood first.
  const std::size_t before = items->getChildrenCount();
  sprites->showWoodExplosion(items, {100, -100}, "expwooddark");
  sprites->showEggExplosion(items, {200, -100});
  ASSERT_EQ(items->getChildrenCount(), before + 2);
  engine::Node* wood = items->getChildren()[before];
  engine::Node* egg = items->getChildren()[before + 1];
  EXPECT_EQ(wood->getZOrder(), SpriteManager::kEffectDepth);
  EXPECT_FLOAT_EQ(wood->getScaleX(), 0.75f);
  EXPECT_EQ(wood->getPosition(), (engine::Vec2{100, -100}));
  EXPECT_FLOAT_EQ(egg->getScaleX(), 0.5f);
  // The egg's burst is placed 5 units above the point it was given.
  EXPECT_EQ(egg->getPosition(), (engine::Vec2{200, -95}));
  ASSERT_EQ(wood->getChildrenCount(), 1u);
  auto* sprite = dynamic_cast<engine::Sprite*>(wood->getChildren()[0]);
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->getTexture());  // the first frame of the effects sheet
  frames(17);                         // frame 1, then six frames over 0.3 s
  EXPECT_EQ(wood->getChildrenCount(), 1u);
  // Twenty frames are 0.33 s, just past the end of the animation. The sprites are gone by then,
  // but the nodes that held them are still read, so they have to stay.
  frames(3);
  EXPECT_EQ(wood->getChildrenCount(), 0u);
  EXPECT_EQ(egg->getChildrenCount(), 0u);
}

TEST_F(PresentationTest, LoopingAnimationKeepsPlaying) {
  GameLayer* layer = play(emptyLevel());
  engine::Node* flame =
      SpriteManager::sharedSpriteManager()->createAnimationLoop("flame", 10, "effects.pvr.ccz");
  layer->itemsLayer->addChild(flame);
  // Two seconds is far longer than the one-shot effects last, so a sprite that is still there
  // shows that the animation repeats.
  frames(120);
  EXPECT_EQ(flame->getChildrenCount(), 1u);
  EXPECT_FLOAT_EQ(flame->getScaleX(), 1.0f);
}

TEST_F(PresentationTest, BlockerCoversTheWindow) {
  GameLayer* layer = play(emptyLevel());
  engine::Node* blocker = SpriteManager::sharedSpriteManager()->showBlocker(layer, "", 50);
  EXPECT_EQ(blocker->getParent(), layer);
  EXPECT_EQ(blocker->getZOrder(), 50);
  EXPECT_EQ(blocker->getChildrenCount(), 0u);  // no text, no label
  // With or without its picture the blocker spans the whole window: it is what catches the taps.
  const engine::Rect box = blocker->getBoundingBox();
  EXPECT_NEAR(box.origin.x, 0, 1e-2f);
  EXPECT_NEAR(box.origin.y, 0, 1e-2f);
  EXPECT_NEAR(box.size.width, 960, 1e-2f);
  EXPECT_NEAR(box.size.height, 640, 1e-2f);
}

TEST_F(PresentationTest, ShakeMovesWithinItsStrengthAndPutsTheNodeBack) {
  GameLayer* layer = play(emptyLevel());
  engine::Node* node = engine::Node::create();
  node->setPosition({100, 50});
  layer->addChild(node);
  // The strength is 10 along x and 0 along y, so y must stay at 50 exactly while x moves.
  node->runAction(ShakeAction::create(1.0f, {10, 0}));
  float largestEarly = 0;
  int framesMoved = 0;
  // Stops at 58 frames, short of the action's end at 60, where the node is put back. The five
  // frames after the loop carry it past that point.
  for (int i = 0; i < 58; ++i) {
    frame();
    EXPECT_FLOAT_EQ(node->getPosition().y, 50);
    const float dx = std::fabs(node->getPosition().x - 100);
    framesMoved += dx > 0;
    // Dampened: the reach shrinks with the time left (frame i ends at about (i + 1) / 60 s).
    EXPECT_LE(dx, 10.0f * (1.0f - static_cast<float>(i) / 60.0f) + 1e-3f) << "frame " << i;
    // One offset may happen to be small, so just the largest of the first ten has to be more than
    // 4.
    if (i < 10) largestEarly = std::max(largestEarly, dx);
  }
  EXPECT_GT(largestEarly, 4.0f) << "the first frames shake hard";
  EXPECT_GT(framesMoved, 50) << "a new offset every frame";
  frames(5);
  EXPECT_EQ(node->getPosition(), (engine::Vec2{100, 50}));
}

TEST_F(PresentationTest, ShakeWithARateHoldsItsOffsetBetweenShakes) {
  GameLayer* layer = play(emptyLevel());
  engine::Node* node = engine::Node::create();
  layer->addChild(node);
  // Four shakes in one second means a new offset every 15 frames.
  node->runAction(ShakeAction::create(1.0f, {10, 10}, false, 4));
  std::vector<engine::Vec2> seen;
  std::vector<int> changedAt;
  for (int i = 0; i < 59; ++i) {
    frame();
    // Notes a position only when it differs from the last one. The first is taken whatever it is,
    // so a shake that left the node at its start is caught by the check against (0, 0).
    if (seen.empty() || !(seen.back() == node->getPosition())) {
      seen.push_back(node->getPosition());
      changedAt.push_back(i);
    }
  }
  // Four shakes, at progress 0, 0.25, 0.5 and 0.75, each held until the next.
  ASSERT_EQ(seen.size(), 4u);
  for (std::size_t k = 0; k < seen.size(); ++k) {
    EXPECT_FALSE(seen[k] == (engine::Vec2{0, 0})) << "shake " << k << " moved the node";
    // Changes are expected at frames 0, 15, 30 and 45, with one frame of slack for rounding.
    EXPECT_NEAR(changedAt[k], 15 * static_cast<int>(k), 1) << "shake " << k;
  }
  frames(3);
  EXPECT_EQ(node->getPosition(), (engine::Vec2{0, 0}));
  ShakeAction* copy = ShakeAction::create(2.0f, {3, 4}, 5)->clone();
  EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
}

TEST_F(PresentationTest, ButtonsClickAfterTheirCallbackUnlessDisabled) {
  play(emptyLevel());
  // Derives from Ref so that its member function can serve as a menu callback. It lives on the
  // stack, and the item is not activated after the test's last check.
  struct Target : engine::Ref {
    void tapped(engine::Ref* item) {
      ++taps;
      // The callback receives the menu item itself, so it can disable it in the middle of the
      // activation.
      if (disable) static_cast<engine::MenuItem*>(item)->setEnabled(false);
    }
    int taps = 0;
    bool disable = false;
  } target;
  SoundMenuItem* item = SoundMenuItem::create(engine::Sprite::create(), engine::Sprite::create(), &target,
                                              engine::menu_selector(&Target::tapped));
  ASSERT_NE(item, nullptr);
  item->activate();
  EXPECT_EQ(target.taps, 1);
  EXPECT_EQ(effectsPlayed("buttontap.mp3"), 1);
  target.disable = true;
  item->activate();
  EXPECT_EQ(target.taps, 2);
  EXPECT_EQ(effectsPlayed("buttontap.mp3"), 1);  // disabled by its own callback: silent
}

TEST_F(PresentationTest, PreloadListAndRestoredMusic) {
  // Drops what was recorded before, so the list below holds this call's preloads alone.
  sound->clear();
  SoundManager::preloadSounds();
  std::vector<std::string> preloaded;
  for (const engine::SoundCall& call : sound->calls()) {
    if (call.op == "preloadEffect") preloaded.push_back(call.file);
  }
  ASSERT_EQ(preloaded.size(), 17u);
  EXPECT_EQ(preloaded.front(), "glass_breaking.mp3");
  EXPECT_EQ(preloaded[9], "chicken1.mp3");
  EXPECT_EQ(preloaded.back(), "knock_wood.mp3");

  EXPECT_TRUE(SoundManager::setRestoredMusic("submenu.m4a"));
  EXPECT_STREQ(SoundManager::restoredMusic, "submenu.m4a");
  // The refusal also wipes the earlier name, so the next check finds an empty string and not
  // "submenu.m4a".
  EXPECT_FALSE(SoundManager::setRestoredMusic(std::string(30, 'x')));  // would not fit: nothing kept
  EXPECT_STREQ(SoundManager::restoredMusic, "");
}

TEST_F(PresentationTest, BasicLandscapeHasAPulsingSunAndClouds) {
  GameLayer* layer = play(emptyLevel(), 10);
  BackgroundView* bg = layer->backgroundView;
  ASSERT_NE(bg->sun, nullptr);
  ASSERT_NE(bg->sunHalo, nullptr);
  EXPECT_EQ(bg->theme, "basic");
  EXPECT_EQ(bg->snow, nullptr);
  // Measured from the window's middle, so the sun is at 480 - 403.2 = 76.8 in the window.
  EXPECT_NEAR(bg->sun->getPosition().x, -403.2f, 1e-3f);  // the tenth place: furthest left
  // Read before any frame is stepped, because the pulse starts by shrinking the sun.
  const float scale = bg->sun->getScaleX();
  frames(42);  // 0.7 s into the first pulse
  EXPECT_LT(bg->sun->getScaleX(), scale);
  EXPECT_GT(bg->getChildrenCount(), 6u);  // sky, sun, halo, two clouds, four hills
}

TEST_F(PresentationTest, SnowIsFallingOnTheFirstFrame) {
  GameLayer* layer = play(emptyLevel(), 49);
  BackgroundView* bg = layer->backgroundView;
  EXPECT_EQ(bg->theme, "snow");
  ASSERT_NE(bg->snow, nullptr);
  EXPECT_EQ(bg->snow->getZOrder(), 10);
  // Warmed up by 2000 updates of 1/60 s at one flake a second: 33 flakes, none dead yet.
  EXPECT_EQ(bg->snow->getParticleCount(), 33u);
  float lowest = 0;
  for (const auto& p : bg->snow->getParticles()) {
    // Born within 480 of the emitter; the radial push (at most 0.5 points/s² for 33 s) adds up to 280.
    EXPECT_LE(std::abs(p.pos.x), 480 + 280 + 30.0f);
    EXPECT_LT(p.dir.y, 0);  // falling
    EXPECT_GE(p.size, 9.0f);
    EXPECT_LE(p.size, 11.0f);
    lowest = std::min(lowest, p.pos.y);
  }
  // The oldest flake has fallen for about 33 s at 3 +- 1 points/s plus gravity: well into the
  // window, not yet out of it.
  EXPECT_LT(lowest, -300);
  // Starting speed alone carries a flake at most 4 x 33 = 132 points, so the 300 asked for above
  // needs the acceleration as well. The bound here catches flakes that fall too fast.
  EXPECT_GT(lowest, -1000);
  EXPECT_TRUE(bg->snow->isActive());
  EXPECT_EQ(engine::SoundEngine::sharedSoundEngine()->currentMusic(), "snow.m4a");
  EXPECT_EQ(layer->reliefView->reliefSprite->getPosition(), (engine::Vec2{0, -5}));
}

TEST_F(PresentationTest, FirstLevelHasTheSunFurthestRight) {
  GameLayer* layer = play(emptyLevel(), 1);
  // In window terms this is 480 + 288 = 768, the place that the next test blocks with a board.
  EXPECT_NEAR(layer->backgroundView->sun->getPosition().x, 288, 1e-3f);
}

TEST_F(PresentationTest, TheSunMovesOutFromBehindTheConstruction) {
  // A board across level 1's own sun place (window (768, 160)): the sun takes the nearest clear
  // place along the sky instead, and comes back on a level with nothing there.
  const std::string blocked =
      std::string(R"(<level bg="1">)") + kGround +
      R"(<item id="1" type="BOX_HORIZONTAL_STONE" x="512" y="80" width="100" height="20" static="true"/>
                                 <item id="80" type="CHICKEN_RED" x="620" y="380" width="40" height="40"/></level>)";
  GameLayer* layer = play(blocked, 1);
  BackgroundView* bg = layer->backgroundView;
  ASSERT_NE(bg->sun, nullptr);
  // Index 0 is level 1's own place, the one under the board.
  EXPECT_NE(bg->sunIndex, 0);
  EXPECT_LE(bg->sunIndex, 3) << "the nearest clear place, not any";
  const float sunX = 480 + bg->sun->getPosition().x;  // window x
  const float r = bg->sun->getContentSize().width * 0.42f;
  // The level is drawn at 1.5 times its size, so the board's middle is at 512 x 1.5 = 768 and its
  // half width is 50 x 1.5 = 75. Adding the radius asks for the whole disc to be clear, not just
  // its centre.
  EXPECT_GT(std::fabs(sunX - 768), 75 + r) << "the sun's disc is clear of the board";
}

TEST_F(PresentationTest, WildWestSunStandsStillAndMenusHaveNoSun) {
  GameLayer* layer = play(emptyLevel(), 73);
  BackgroundView* bg = layer->backgroundView;
  EXPECT_EQ(bg->theme, "wildwest");
  ASSERT_NE(bg->sun, nullptr);
  EXPECT_EQ(bg->sunHalo, nullptr);
  const float scale = bg->sun->getScaleX();
  // The same stretch that visibly shrinks the sun of the basic sky leaves this one unchanged.
  frames(42);
  EXPECT_FLOAT_EQ(bg->sun->getScaleX(), scale);

  BackgroundView* menu = BackgroundView::create();
  layer->addChild(menu);
  // Here the menu gets the snow theme without the falling flakes that a snow level has.
  menu->initInMenu(2);
  EXPECT_EQ(menu->theme, "snow");
  EXPECT_EQ(menu->sun, nullptr);
  EXPECT_EQ(menu->snow, nullptr);
}

TEST_F(PresentationTest, GroundPictureFollowsTheLevel) {
  // Level 13 is loaded when the notification arrives, so its file has to exist beforehand, under
  // the number that the level table gives it. The temporary stream is closed, and so written out,
  // at the end of the statement.
  std::ofstream(scratch / ("level" + std::to_string(Levels::fileNumberOfLevel(13)) + ".xml"))
      << emptyLevel(3);
  GameLayer* layer = play(emptyLevel(2), 12);
  // Holds a reference, so the old picture can still be compared and asked for its parent after the
  // view has let go of it.
  const engine::Ptr<engine::Node> first = layer->reliefView->reliefSprite;
  EXPECT_EQ(first->getPosition(), (engine::Vec2{0, -3}));
  BackgroundView* bg = layer->backgroundView;
  // No frame runs between this and the checks, so the whole change has to be done when the call
  // returns.
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("NEXT_LEVEL");
  EXPECT_NE(layer->reliefView->reliefSprite, first.get());
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(layer->backgroundView, bg);  // the sky is not rebuilt
  EXPECT_EQ(bg->variant, 13) << "but the hills slide to level 13's stretch";
  EXPECT_EQ(bg->sunIndex, 2) << "and the sun goes to level 13's place";
}

TEST_F(PresentationTest, ScoresOfKillsCloseTogetherStackInsteadOfCovering) {
  const std::string level = std::string(R"(<level bg="1">)") + kGround +
                            R"(<item id="81" type="CHICKEN_YELLOW" x="300" y="380" width="40" height="40"/>
                               <item id="82" type="CHICKEN_YELLOW" x="310" y="380" width="40" height="40"/>
                               <item id="83" type="CHICKEN_YELLOW" x="600" y="380" width="40" height="40"/></level>)";
  GameLayer* layer = play(level);
  frames(2);
  for (int id : {81, 82, 83}) {
    GameObject* chicken = withId(id);
    ASSERT_NE(chicken, nullptr);
    // The chickens are marked dead by hand and scored one after another with no frame between, so
    // all three numbers are on screen together. 81 and 82 stand 10 units apart, 83 about 300 away.
    chicken->isAlive = false;
    ScoreManager::sharedScoreManager()->handleScore(chicken);
  }
  ASSERT_EQ(ScoreManager::sharedScoreManager()->getScore(), 3000);
  // The floating numbers: labels reading "1000" anywhere in the scene.
  std::vector<engine::Node*> numbers;
  // A std::function, because the lambda has to call itself to go down through the children. Labels
  // are gathered in tree order, and the checks below count on that being the order of the kills.
  std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == "1000") {
      numbers.push_back(label);
    }
    for (engine::Node* child : node->getChildren()) collect(child);
  };
  // Starts from the layer's parent when there is one, so numbers placed beside the layer are found
  // too.
  collect(layer->getParent() ? layer->getParent() : layer);
  ASSERT_EQ(numbers.size(), 3u);
  const float height = numbers[0]->getContentSize().height;
  // With a height of zero the spacing check below would pass even for numbers lying on top of each
  // other.
  ASSERT_GT(height, 0);
  EXPECT_GE(std::fabs(numbers[1]->getPosition().y - numbers[0]->getPosition().y), 0.8f * height - 1e-3f)
      << "the second number climbs above the first";
  EXPECT_NEAR(numbers[2]->getPosition().y, numbers[0]->getPosition().y, 1)
      << "a kill far away keeps its place";
}

}  // namespace
