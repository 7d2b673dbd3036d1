/*
 * Plays small levels in a real GameLayer scene and checks what taps, menu notifications and level
 * changes do to them. A tap starts as a level point, is turned into a window position and goes
 * through the layer's touch handler; frames are then stepped by hand, and the outcome is read from
 * the live objects, the event trace, the sound calls and the settings. Taps do nothing in the
 * first frames of a level, so most tests step past those before touching anything. A second
 * fixture puts in recording screens to see what the layer asks of them.
 */
#include <cmath>

#include "app/app_screens.h"
#include "engine/notification_center.h"
#include "engine/touch.h"
#include "game/game_screens.h"
#include "gameplay_fixture.h"
#include "menus/background_view.h"

namespace {

// A board lying on the ground, a stone block, a glass block and a red chicken that nothing in
// these tests can kill, so the level is never judged by itself.
std::string tapLevel() {
  // File y grows downwards and level y is its negative, so the board's file centre (200, 390) is
  // tapped at (200, -390). It covers x 100 to 300 and rests with its lower edge, 390 + 10 = 400,
  // on the ground's top at 420 - 20 = 400.
  return std::string(R"(<level bg="1" star2="1000" star3="2000">)") + kGround +
         R"(<item id="1" type="BOX_HORIZONTAL_WOOD" x="200" y="390" width="200" height="20"/>
            <item id="2" type="SQUARE_STONE" x="420" y="380" width="40" height="40"/>
            <item id="3" type="SQUARE_GLASS" x="500" y="385" width="30" height="30"/>
            <item id="4" type="CHICKEN_RED" x="600" y="380" width="40" height="40"/>
          </level>)";
}

class GameLayerTest : public GameplayTest {
 protected:
  // A finger down and up at the level point, through the layer's touch handler.
  void tap(GameLayer* layer, engine::Vec2 levelPoint) {
    // A touch carries a window position, so the level point goes through the layer that draws the
    // items; the tap then lands right wherever the field is placed.
    const engine::Vec2 screen = layer->itemsLayer->convertToWorldSpace(levelPoint);
    engine::Ptr<engine::Touch> touch(new engine::Touch());
    touch->release();
    touch->begin(1, screen, 640);
    layer->onTouchesEnded({touch.get()});
  }
  // Relies on a level that is running: play has stepped one frame, and the loop ends only because
  // the frames move the shared frame counter on.
  void pastQuietFrames() {
    while (frameCount() < GameLayer::kQuietFrames) frame();
  }
  std::vector<GameObject*> woodPieces() const { return objectsOfType(BOX_HORIZONTAL_WOOD); }
};

TEST_F(GameLayerTest, LevelPlaneIsLaidOutOnTheWindow) {
  GameLayer* layer = play(tapLevel());
  ASSERT_NE(layer, nullptr);
  // 960 x 640, any bg but 5: level (x, y) is drawn at (1.5x, 600 + 1.5y).
  for (const engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{320, -200}, engine::Vec2{640, -400}}) {
    const engine::Vec2 s = layer->itemsLayer->convertToWorldSpace(p);
    EXPECT_NEAR(s.x, 1.5f * p.x, 1e-3f);
    EXPECT_NEAR(s.y, 600 + 1.5f * p.y, 1e-3f);
  }
  EXPECT_EQ(layer->groundLayer->getPosition(), layer->itemsLayer->getPosition());
  EXPECT_EQ(layer->backgroundView->getZOrder(), GameLayer::kBackgroundDepth);
  EXPECT_EQ(layer->inGameMenu->getZOrder(), GameLayer::kMenuDepth);
  bool music = false;
  for (const engine::SoundCall& call : sound->calls())
    music |= call.op == "playMusic" && call.file == "basic.m4a" && call.loop;
  EXPECT_TRUE(music);
  EXPECT_EQ(engine::SoundEngine::sharedSoundEngine()->currentMusic(), "basic.m4a");
}

TEST_F(GameLayerTest, WideWindowKeepsThePlayFieldCentred) {
  engine::Director::sharedDirector()->setWinSizeInPixels({1136, 640});
  GameLayer* layer = play(tapLevel());
  // The field is 640 * 1.5 = 960 wide, which leaves (1136 - 960) / 2 = 88 on each side: 88 + 320 *
  // 1.5 = 568.
  const engine::Vec2 centre = layer->itemsLayer->convertToWorldSpace({320, 0});
  EXPECT_NEAR(centre.x, 568, 1e-3f);
  EXPECT_NEAR(centre.y, 600, 1e-3f);
  // The director is shared with later tests. The checks above are EXPECTs, so a failed one still
  // gets here.
  engine::Director::sharedDirector()->setWinSizeInPixels({960, 640});
}

TEST_F(GameLayerTest, TapsInTheFirstTenFramesDoNothing) {
  GameLayer* layer = play(tapLevel());
  ASSERT_LT(frameCount(), GameLayer::kQuietFrames);
  tap(layer, {200, -390});
  frame();
  EXPECT_EQ(pm()->tapsCount, 0);
  EXPECT_EQ(woodPieces().size(), 1u);
  pastQuietFrames();
  tap(layer, {200, -390});
  frames(2);
  EXPECT_EQ(pm()->tapsCount, 1);
  EXPECT_EQ(tapResults(), (std::vector<std::string>{"ignored", "cut"}));
  EXPECT_EQ(effectsPlayed("wood_breaking.mp3"), 1);
}

TEST_F(GameLayerTest, WoodIsCutInTwoAtTheFinger) {
  GameLayer* layer = play(tapLevel());
  pastQuietFrames();
  tap(layer, {200, -390});
  frames(2);
  const auto pieces = woodPieces();
  ASSERT_EQ(pieces.size(), 2u);
  for (GameObject* piece : pieces) {
    // The cut at x 200 parts the board into 100 and 100, and each side loses 5 at the finger.
    EXPECT_NEAR(piece->item()->width, 95, 1);  // the settled board may sit a hair off its place
    EXPECT_EQ(piece->item()->height, 20);
  }
  EXPECT_NEAR(pieces[0]->item()->x, 147, 1);  // 100 + 47.5, truncated
  EXPECT_NEAR(pieces[1]->item()->x, 250, 1);
}

TEST_F(GameLayerTest, WoodTappedNearItsEndKeepsOnePiece) {
  GameLayer* layer = play(tapLevel());
  pastQuietFrames();
  tap(layer, {110, -390});
  frames(2);
  const auto pieces = woodPieces();
  ASSERT_EQ(pieces.size(), 1u);
  // The finger is 10 from the left end: less the 5 lost at the cut, 5 units remain there and are
  // dropped, while the right side keeps 190 - 5 = 185.
  EXPECT_NEAR(pieces[0]->item()->width, 185, 1);
}

TEST_F(GameLayerTest, StoneAndChickensAreNotTappable) {
  GameLayer* layer = play(tapLevel());
  pastQuietFrames();
  tap(layer, {420, -380});
  tap(layer, {600, -380});
  tap(layer, {20, -200});  // thin air
  frame();
  EXPECT_EQ(pm()->tapsCount, 0);
  EXPECT_EQ(tapResults(), (std::vector<std::string>{"ignored", "ignored", "ignored"}));
  EXPECT_NE(withId(2), nullptr);
  EXPECT_NE(withId(4), nullptr);
}

TEST_F(GameLayerTest, GlassShattersAndCounts) {
  GameLayer* layer = play(tapLevel());
  pastQuietFrames();
  tap(layer, {500, -385});
  frames(2);
  EXPECT_EQ(pm()->tapsCount, 1);
  // withId skips objects that are no longer alive, so this holds from the moment the glass breaks,
  // even if it is still listed.
  EXPECT_EQ(withId(3), nullptr);
  EXPECT_EQ(effectsPlayed("glass_breaking.mp3"), 1);
  EXPECT_EQ(tapResults(), std::vector<std::string>{"shatter"});
}

TEST_F(GameLayerTest, TheSearchFindsWoodNextToTheFinger) {
  GameLayer* layer = play(tapLevel());
  pastQuietFrames();
  tap(layer, {200, -370});  // 10 units above the board's top
  frames(2);
  EXPECT_EQ(woodPieces().size(), 2u);
}

TEST_F(GameLayerTest, TapsWhileJudgingAreCountedButBreakNothing) {
  // No enemy: judging starts at once and lasts at least two seconds.
  GameLayer* layer =
      play(std::string(R"(<level bg="1">)") + kGround +
           R"(<item id="1" type="BOX_HORIZONTAL_WOOD" x="200" y="390" width="200" height="20"/></level>)");
  // Without this wait the tap would be traced as ignored, the quiet frames' answer, and never
  // reach the judging.
  pastQuietFrames();
  ASSERT_TRUE(pm()->isCheckingWin());
  tap(layer, {200, -390});
  frames(2);
  EXPECT_EQ(pm()->tapsCount, 1);
  EXPECT_EQ(woodPieces().size(), 1u);
  EXPECT_EQ(tapResults(), std::vector<std::string>{"refused"});
}

TEST_F(GameLayerTest, CoinsComeBeforeTheWoodBeneathTheFinger) {
  GameLayer* layer = play(tapLevel());
  pastQuietFrames();
  Item* coin = Item::create();
  coin->type = ITEM_COIN;
  coin->material = MATERIAL_COIN;
  coin->width = coin->height = 40;
  coin->x = 200;
  // Built by hand, the coin takes level coordinates, with y already negative. It covers y -380 to
  // -340, so the tap at -390 lies inside the board and 10 units below the coin, yet the coin must
  // win.
  coin->y = -360;  // 30 units above the tap
  coin->isStatic = true;
  coin->setImageName("figures_coin.png");
  pm()->createGameObject(coin, 255);
  coin->release();
  engine::Node* dropdown = GameScreens::get().coinsDropdown(layer->inGameMenu);
  ASSERT_NE(dropdown, nullptr);
  // Read before the tap, while the drop-down is still up; this is the height it must come back to.
  const float restY = dropdown->getPosition().y;

  tap(layer, {200, -390});
  frames(2);
  EXPECT_EQ(tapResults(), std::vector<std::string>{"coin"});
  EXPECT_EQ(pm()->tapsCount, 0);
  EXPECT_EQ(woodPieces().size(), 1u);
  EXPECT_TRUE(objectsOfType(ITEM_COIN).empty());
  EXPECT_EQ(SettingsManager::sharedSettingsManager()->getInt("level5gift"), 1);
  EXPECT_EQ(effectsPlayed("CollectCoin.mp3"), 1);
  EXPECT_TRUE(dropdown->isVisible());
  frames(15);
  EXPECT_LT(dropdown->getPosition().y, restY);  // dropped down

  // The coin lands after 0.5 s; with no coin left the drop-down goes up 0.5 s later and hides.
  const int coins = SettingsManager::sharedSettingsManager()->getCoinsCount();
  // Counted from the tap, 2 + 15 + 30 = 47 frames are about 0.78 s, past the landing; the coin
  // count was read at 17 frames, before it.
  frames(30);
  EXPECT_EQ(SettingsManager::sharedSettingsManager()->getCoinsCount(), coins + 1);
  // At 92 frames, about 1.5 s, the way up that began near 1 s is over.
  frames(45);
  EXPECT_FALSE(dropdown->isVisible());
  EXPECT_NEAR(dropdown->getPosition().y, restY, 1e-3f);
}

TEST_F(GameLayerTest, RestartRebuildsTheLevel) {
  GameLayer* layer = play(tapLevel());
  pastQuietFrames();
  tap(layer, {200, -390});
  frames(2);
  ASSERT_EQ(woodPieces().size(), 2u);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("RESTART_GAME");
  // No frame runs between the post and these checks, so the restart must have reset the counters
  // by the time the post returns.
  EXPECT_EQ(pm()->tapsCount, 0);
  EXPECT_EQ(frameCount(), 0);
  EXPECT_FALSE(pm()->stopped);
  frame();
  ASSERT_EQ(woodPieces().size(), 1u);
  EXPECT_EQ(woodPieces()[0]->item()->width, 200);
  // A tap right after the rebuild is in the quiet frames again.
  tap(layer, {200, -390});
  frame();
  EXPECT_EQ(pm()->tapsCount, 0);
}

TEST_F(GameLayerTest, WinHidesTheMenuAndNextLevelMovesOn) {
  // play starts level 5 here, so the file of level 6 has to be there before NEXT_LEVEL is posted.
  // The stream is a temporary and closes the file at the end of this statement.
  std::ofstream(scratch / ("level" + std::to_string(Levels::fileNumberOfLevel(6)) + ".xml")) << tapLevel();
  GameLayer* layer = play(std::string(R"(<level bg="1">)") + kGround + "</level>");
  const auto posted = [this] {
    for (const trace::Event& e : events) {
      if (e.kind == "won") return true;
    }
    return false;
  };
  ASSERT_GT(runUntil(posted, 600), 0);
  EXPECT_FALSE(layer->inGameMenu->isVisible());

  engine::NotificationCenter::sharedNotificationCenter()->postNotification("NEXT_LEVEL");
  EXPECT_EQ(pm()->levels->level, 6);
  EXPECT_TRUE(layer->inGameMenu->isVisible());
  frame();
  // The first level had no board, so one piece of wood shows that level 6 was really built.
  EXPECT_EQ(woodPieces().size(), 1u);
}

TEST_F(GameLayerTest, QuitStopsAndClearsTheLevel) {
  AppScreens::installForGame();  // the level selection, as the start-up installs it
  play(tapLevel());
  frames(3);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("QUIT_GAME");
  EXPECT_TRUE(pm()->stopped);
  EXPECT_FALSE(PhysicsSystem::sharedPhysicsSystem()->hasWorld());
  // The level's music stops; the level selection it goes back to plays its own.
  std::vector<std::string> music;
  for (const engine::SoundCall& call : sound->calls()) {
    // A stop names no file, so its entry ends in the joining space, as expected below.
    if (call.op == "stopMusic" || call.op == "playMusic") music.push_back(call.op + " " + call.file);
  }
  // Must be an ASSERT: with fewer than two entries size() - 2 would wrap round and index far
  // outside the vector.
  ASSERT_GE(music.size(), 2u);
  EXPECT_EQ(music[music.size() - 2], "stopMusic ");
  EXPECT_EQ(music.back(), "playMusic submenu.m4a");
  frames(3);  // the layer keeps running, harmlessly
  GameScreens::install(nullptr);
}

TEST_F(GameLayerTest, TeardownTakesTheLevelDown) {
  play(tapLevel());
  frames(3);
  engine::Director::sharedDirector()->end();
  // The state is checked only after one more step, the same end-and-step pair the fixture's
  // TearDown then runs again on the ended director.
  frame();
  EXPECT_EQ(GameLayer::getInstance(), nullptr);
  EXPECT_FALSE(pm()->levels);
  EXPECT_EQ(pm()->itemsLayer, nullptr);
}

}  // namespace

namespace {

// Records what the game layer asks of the screens it does not own.
class RecordingScreens : public GameScreens {
 public:
  void showRatePopup(engine::Node*) override { ++ratePopups; }
  engine::Node* createEndChapterView() override {
    ++chapterEnds;
    return engine::Node::create();
  }
  void handleLevels(int level) override { finishedLevel = level; }
  void handleWoods() override { ++woods; }
  int ratePopups = 0;
  int chapterEnds = 0;
  int finishedLevel = 0;
  int woods = 0;
};

class GameLayerScreensTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    GameScreens::install(&screens);
  }
  void TearDown() override {
    // The base tear-down steps the director once more, so the screens stay installed until that is
    // done, and are taken out before the member dies.
    GameLayerTest::TearDown();
    GameScreens::install(nullptr);
  }
  RecordingScreens screens;
};

TEST_F(GameLayerScreensTest, NextLevelThirteenOffersTheRatingPopup) {
  std::ofstream(scratch / ("level" + std::to_string(Levels::fileNumberOfLevel(13)) + ".xml")) << tapLevel();
  std::ofstream(scratch / ("level" + std::to_string(Levels::fileNumberOfLevel(8)) + ".xml")) << tapLevel();
  play(tapLevel(), 12);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("NEXT_LEVEL");
  EXPECT_EQ(pm()->levels->level, 13);
  EXPECT_EQ(screens.ratePopups, 1);
  play(tapLevel(), 7);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("NEXT_LEVEL");
  EXPECT_EQ(screens.ratePopups, 1);  // level 8: an interstitial, no popup
}

TEST_F(GameLayerScreensTest, ChapterEndStopsTheLevelAndShowsTheView) {
  GameLayer* layer = play(tapLevel(), 24);
  frames(GameLayer::kQuietFrames);
  // Called with a level point directly, without the conversion a touch goes through.
  layer->touchHandle({200, -390});
  EXPECT_EQ(screens.woods, 1);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("NEXT_CHAPTER");
  EXPECT_TRUE(pm()->stopped);
  EXPECT_EQ(layer->reliefView, nullptr);
  EXPECT_EQ(screens.chapterEnds, 1);
  EXPECT_EQ(screens.finishedLevel, 24);
  EXPECT_FALSE(engine::SoundEngine::sharedSoundEngine()->isBackgroundMusicPlaying());
  frames(3);
}

}  // namespace

// Background 5 keeps the field at its normal height, every other one lowers it by 40 units; the
// field follows the level it shows whichever way the level was reached.
TEST_F(GameLayerTest, TheFieldFollowsTheBackgroundOfEveryLevelReachedByNextOrRestart) {
  const auto levelWithBg = [](int bg) {
    return "<level bg=\"" + std::to_string(bg) + "\">" + std::string(kGround) +
           R"(<item id="4" type="CHICKEN_RED" x="600" y="380" width="40" height="40"/></level>)";
  };
  const auto write = [&](int level, int bg) {
    std::ofstream(scratch / ("level" + std::to_string(Levels::fileNumberOfLevel(level)) + ".xml"))
        << levelWithBg(bg);
  };
  // Where level (0, 0) is drawn at 960x640: 600 on a lowered field, 640 on background 5.
  const auto fieldY = [](GameLayer* layer) { return layer->itemsLayer->convertToWorldSpace({0, 0}).y; };

  GameLayer* layer = play(levelWithBg(5), 17);
  ASSERT_NE(layer, nullptr);
  EXPECT_NEAR(fieldY(layer), 640, 1e-3f);
  write(18, 1);
  layer->nextButtonTapped(nullptr);
  EXPECT_EQ(pm()->levels->level, 18);
  EXPECT_NEAR(fieldY(layer), 600, 1e-3f) << "level 18 drawn at level 17's height";
  write(19, 5);
  layer->nextButtonTapped(nullptr);
  // Back from 600 to 640: the height is set from each level's background rather than lowered again
  // and again.
  EXPECT_NEAR(fieldY(layer), 640, 1e-3f);
  // A restart reads the level file again: a background changed under it moves the field.
  write(19, 2);
  layer->restartButtonTapped(nullptr);
  EXPECT_NEAR(fieldY(layer), 600, 1e-3f);
}
