/*
 * Plays one level at a time inside a scene layer: it builds the physics world and the art, steps
 * the simulation each frame and turns taps into collected coins, shattered glass or cut wood. The
 * world, the level data and the score live in shared managers, and two layers can exist at once
 * during a scene change, so `latest` decides which may act on them. Notifications drive the way
 * on: winning opens the popup, whose choices restart, advance, end the chapter or quit. A change
 * of level must clear the old world, create the new one, read the level data, and only then create
 * the level's objects.
 */
#include "game/game_layer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/jni_manager.h"
#include "app/trace.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "game/game_screens.h"
#include "game/score_manager.h"
#include "game/tap_target.h"
#include "game/wood_cut.h"
#include "menus/background_view.h"
#include "menus/relief_view.h"
#include "objects/game_object.h"
#include "objects/revolute_joint.h"
#include "physics/contact_manager.h"
#include "physics/physic_manager.h"
#include "physics/physics_system.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/scale_manager.h"
#include "ui/sprite_manager.h"

// Container position for the current screen before a level's own offset. placeFieldForLevel starts
// from it each time, so offsets of successive levels do not add up.
engine::Vec2 GameLayer::oldGamePosition;

namespace {

// Set by scene() once the layer is built, while `latest` is set early in init(). Code run during
// init() can therefore still get the previous layer, or null, from getInstance().
GameLayer* instance = nullptr;
// The layer that built the level now in the world. A layer still on its way out (its scene being
// replaced by a new game scene) must leave the new level alone.
GameLayer* latest = nullptr;

constexpr float kLevelScale = 1.5f;
constexpr float kWideDesignWidth = 1136.0f;
constexpr float kSearchBox = 0.001f;  // metres around a probe point
constexpr int kFlyingCoinDepth = 500;
constexpr float kCoinFlight = 0.5f;

// Must name each notification registered in addListeners. removeListeners walks this list, and a
// name left out would stay registered for a layer already destroyed.
const char* const kNotifications[] = {"WIN_LEVEL", "RESTART_GAME", "NEXT_LEVEL", "NEXT_CHAPTER", "QUIT_GAME"};

// Accepts the first wood or glass fixture whose shape holds the probe point.
class QueryCallback : public b2QueryCallback {
 public:
  explicit QueryCallback(const b2Vec2& point) : point_(point) {}
  // Returning true carries the query on to the next fixture and false ends it. The query reports
  // fixtures by their bounding boxes, so a slanted block can be reported although the point lies
  // beside it; TestPoint settles that.
  bool ReportFixture(b2Fixture* fixture) override {
    const GameObject* go = GameObject::fromBody(fixture->GetBody());
    if (!go || !go->item()) return true;
    const int material = go->item()->material;
    if (material != MATERIAL_WOOD && material != MATERIAL_GLASS) return true;
    if (!fixture->TestPoint(point_)) return true;
    fixture_ = fixture;
    return false;
  }
  b2Fixture* fixture() const { return fixture_; }

 private:
  b2Vec2 point_;
  b2Fixture* fixture_ = nullptr;
};

// Falls back to the selected level when no level data is present, so it gives a usable number
// where loadedLevel gives 0.
int currentLevel() {
  const PhysicManager* pm = PhysicManager::sharedPhysicManager();
  return pm->levels ? pm->levels->level : pm->selectedLevel;
}

// The level in the world now; 0 when none is loaded.
int loadedLevel() {
  const PhysicManager* pm = PhysicManager::sharedPhysicManager();
  return pm->levels ? pm->levels->level : 0;
}

std::string themeMusic(int level) { return std::string(Levels::getLevelTheme(level)) + ".m4a"; }

}  // namespace

// ---- effects routed from the rules ----

void GameLayer::EffectHooks::showEggExplosion(engine::Node* container, engine::Vec2 at) {
  SpriteManager::sharedSpriteManager()->showEggExplosion(container, at);
}
void GameLayer::EffectHooks::showPentaExplosion(engine::Node* container, engine::Vec2 at) {
  SpriteManager::sharedSpriteManager()->showPentaExplosion(container, at);
}
void GameLayer::EffectHooks::showSextaExplosion(engine::Node* container, engine::Vec2 at) {
  SpriteManager::sharedSpriteManager()->showSextaExplosion(container, at);
}
void GameLayer::EffectHooks::showGlassExplosion(engine::Node* container, engine::Node* piece) {
  SpriteManager::sharedSpriteManager()->showGlassExplosion(container, piece);
}
void GameLayer::EffectHooks::showBombExplosion(engine::Node* container, engine::Vec2 at) {
  SpriteManager::sharedSpriteManager()->showBombExplosion(container, at);
}
// A string_view need not end in a null character, so it is copied into a string before c_str() is
// taken.
void GameLayer::EffectHooks::loadSpriteSheet(std::string_view name) {
  SpriteManager::sharedSpriteManager()->loadSpriteSheet(std::string(name).c_str());
}

void GameLayer::EffectHooks::showWaiting() { GameScreens::get().showWaiting(owner->inGameMenu); }

void GameLayer::EffectHooks::hideWaiting() { GameScreens::get().hideWaiting(owner->inGameMenu); }

// ---- building ----

engine::Scene* GameLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  GameLayer* layer = create();
  // When the layer cannot be built, the caller still gets a scene, but an empty one, and
  // `instance` keeps its former value.
  if (layer) {
    instance = layer;
    scene->addChild(layer);
  }
  JniManager::showAdmod(loadedLevel());
  return scene;
}

// If the base init fails, `latest` does not yet point to this layer, so the destructor run by
// delete leaves the shared world alone.
GameLayer* GameLayer::create() {
  auto* layer = new GameLayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

GameLayer* GameLayer::getInstance() { return instance; }

bool GameLayer::init() {
  if (!engine::Layer::init()) return false;
  // Claimed before shared state is touched. From here on an older layer skips its updates, taps
  // and notifications, and its destructor no longer clears the world.
  latest = this;
  setTouchEnabled(true);
  soundEngine_ = engine::SoundEngine::sharedSoundEngine();
  SpriteManager::sharedSpriteManager()->clear();
  physicsSystem_ = PhysicsSystem::sharedPhysicsSystem();
  physicManager_ = PhysicManager::sharedPhysicManager();
  // A game scene replaced by another before it cleared its level leaves its world behind.
  if (physicsSystem_->hasWorld()) physicsSystem_->deleteWorld();
  physicManager_->world = nullptr;
  // The level data has to be read before the music and the layout, because the theme and the field
  // offset depend on it.
  physicManager_->initLevel(physicManager_->selectedLevel);
  hooks_.owner = this;
  // A layer still going away hands on what it was forwarding to, never itself.
  GameHooks* current = &GameHooks::get();
  if (auto* other = dynamic_cast<EffectHooks*>(current)) current = other->next;
  hooks_.next = current;
  GameHooks::install(&hooks_);
  hooksInstalled_ = true;

  startThemeMusic();
  layout();
  initLevelsArt();

  inGameMenu = GameScreens::get().createInGameMenu();
  if (inGameMenu) addChild(inGameMenu, kMenuDepth);
  addListeners();

  contactManager_ = ContactManager::sharedContactManager();
  // Starts the quiet period: touchHandle ignores taps until update() has counted kQuietFrames
  // frames.
  contactManager_->frameCount = 0;
  ScoreManager* score = ScoreManager::sharedScoreManager();
  score->setLayer(gameContainer);
  score->setScoreLabel(GameScreens::get().scoreLabel(inGameMenu));
  score->setScore(0);

  createPhysWorld();
  // An unreadable level still returns true, because the layer must survive to run the deferred
  // action that leaves it. scheduleUpdate is not reached, so this level is not stepped.
  if (!levelReadable()) {
    leaveUnreadableLevel();
    return true;
  }
  physicManager_->createLevel();
  showTutorial();
  scheduleUpdate();
  return true;
}

// Both conditions matter: the level data may be absent, or present without having been loaded.
bool GameLayer::levelReadable() const { return physicManager_->levels && physicManager_->levels->loaded; }

void GameLayer::leaveUnreadableLevel() {
  // A level that cannot be read is never played: played empty it would be won at once and its
  // stars saved. The player goes back to the level selection, and nothing is stored.
  engine::log("level %d cannot be read; back to the level selection", currentLevel());
  // Makes onTouchesEnded ignore taps during the wait for the next frame.
  physicManager_->stopped = true;
  // Leaving is deferred to the next frame: the scene being built must be running before another
  // can replace it.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0), engine::CallFunc::create([this] { quitButtonTapped(nullptr); })}));
}

void GameLayer::startThemeMusic() { soundEngine_->playBackgroundMusic(themeMusic(currentLevel()), true); }

// Whole-number halves and margins keep the placement on full units. With a 1136 x 640 window, e =
// 568, f = 320, gx = 88 and gy = 0, so the items layer goes to x = 284 - 568 + 88 = -196 and y =
// 160 + 320 - 0 = 480.
void GameLayer::layout() {
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  const float W = win.width;
  const float H = win.height;
  const int e = static_cast<int>(W / 2);
  const int f = static_cast<int>(H / 2);
  const int gx = static_cast<int>((W - 960) * 0.5f);
  const int gy = static_cast<int>((H - 640) * 0.5f);

  gameContainer = engine::Layer::create();
  addChild(gameContainer, kContainerDepth);
  DisplayUtil::centerOfScreen(gameContainer);

  itemsLayer = engine::Layer::create();
  gameContainer->addChild(itemsLayer, kItemsDepth, PhysicManager::kItemsLayerTag);
  itemsLayer->setScale(kLevelScale);
  itemsLayer->setPosition({static_cast<float>(e / 2 - e + gx), static_cast<float>(f / 2 + f - gy)});

  groundLayer = engine::Layer::create();
  // Ground and items share position and scale, so a point has the same coordinates in both layers.
  groundLayer->setPosition(itemsLayer->getPosition());
  groundLayer->setScale(itemsLayer->getScaleX(), itemsLayer->getScaleY());
  gameContainer->addChild(groundLayer, kGroundDepth, PhysicManager::kGroundLayerTag);

  // The larger ratio wins, so the design area fills the window in both directions and may run over
  // the edge in one. The position below works out as e * v and f * v: with e = 568 and v = 1.25, x
  // = 568 + 142 = 710.
  const float v = std::max(W / kWideDesignWidth, H / ScaleManager::kDesignHeight);
  gameContainer->setScale(v);
  gameContainer->setPosition({e + e * (v - 1), f + (v - 1) * f});
  oldGamePosition = gameContainer->getPosition();
}

// The relief is a child of the game container and moves with the level's offset. The background
// hangs on this layer itself and stays where it is.
void GameLayer::initLevelsArt() {
  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  sprites->loadSpriteSheet("effects");
  sprites->loadSpriteSheet("common");
  backgroundView = BackgroundView::create();
  addChild(backgroundView, kBackgroundDepth);
  DisplayUtil::centerOfScreen(backgroundView);
  backgroundView->initInGame();
  reliefView = ReliefView::create();
  gameContainer->addChild(reliefView, kReliefDepth);
  reliefView->initBG();
  placeFieldForLevel();
}

void GameLayer::placeFieldForLevel() {
  // The offset is in container units, hence the scaling. With no level data the field drops by 40
  // units: at a scale of 1.5 that is 60, so a base y of 480 becomes 420.
  const engine::Vec2 offset =
      physicManager_->levels ? physicManager_->levels->getLevelPos() : engine::Vec2{0, -40};
  gameContainer->setPosition({oldGamePosition.x + offset.x * gameContainer->getScaleX(),
                              oldGamePosition.y + offset.y * gameContainer->getScaleY()});
}

void GameLayer::showTutorial() {
  const int level = currentLevel();
  if (level < 1 || level > 4) return;
  if (engine::Node* tutorial = GameScreens::get().createTutorial(level, inGameMenu))
    addChild(tutorial, kTutorialDepth);
}

// The world keeps a plain pointer to the listener, which this layer owns. The listener must
// therefore stay alive until clearPhysWorld has detached it.
void GameLayer::createPhysWorld() {
  world = physicsSystem_->getWorld();
  contactListener_ = std::make_unique<MyContactListener>();
  world->SetContactListener(contactListener_.get());
  physicManager_->initContainer(gameContainer, physicsSystem_);
}

void GameLayer::clearPhysWorld() {
  // A repeated call ends here, since the first one set `world` to null. That happens when quitting
  // follows the end of a chapter, and again in the destructor.
  if (!world) return;
  ScoreManager::sharedScoreManager()->clearScores();
  b2Body* next = nullptr;
  for (b2Body* body = world->GetBodyList(); body; body = next) {
    // The successor is fetched first, because destroyPhysBody may free the body whose link the
    // loop would otherwise read.
    next = body->GetNext();
    GameObject* go = GameObject::fromBody(body);
    if (go && go->isAlive) go->destroyPhysBody();
  }
  if (itemsLayer) itemsLayer->removeAllChildrenWithCleanup(true);
  if (groundLayer) groundLayer->removeAllChildrenWithCleanup(true);
  // Detached before the listener is freed, so the world does not hold a pointer to a dead object
  // while it is being deleted.
  world->SetContactListener(nullptr);
  contactListener_.reset();
  world = nullptr;
  physicsSystem_->deleteWorld();
  physicManager_->world = nullptr;
  // Hinges and the objects they pin hold each other; the level is over, so let them go.
  RevoluteJoint::releaseLevelLinks(physicManager_->gameObjects);
}

// ---- play ----

void GameLayer::update(float dt) {
  // Without this check an outgoing layer would step the new layer's level a second time in the
  // same frame.
  if (latest != this) return;
  ++contactManager_->frameCount;
  physicManager_->update(dt);
}

// Nothing happens on touch down; a tap takes effect when the finger lifts.
void GameLayer::onTouchesBegan(const std::vector<engine::Touch*>&) {}

void GameLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
  for (engine::Touch* touch : touches) {
    // Undoes the scale and offset of the container and the items layer, giving the coordinates in
    // which sprite positions are compared.
    const engine::Vec2 point = itemsLayer->convertToNodeSpace(touch->getLocation());
    // Tested for each touch, so if one touch stops the level, the remaining ones of the same event
    // are ignored.
    if (physicManager_->stopped || latest != this) {
      trace::tap(point.x, point.y, trace::TapResult::Ignored);
      continue;
    }
    touchHandle(point);
  }
}

// Counts the tap as a side effect, so call it once per tap and only when the target is glass or
// wood. Coins and misses return earlier and cost no tap. The count rises before the check, so a
// refused tap is counted too.
bool GameLayer::allowTaps() {
  ++physicManager_->tapsCount;
  return !physicManager_->isCheckingWin();
}

void GameLayer::touchHandle(engine::Vec2 point) {
  if (contactManager_->frameCount < kQuietFrames) {
    trace::tap(point.x, point.y, trace::TapResult::Ignored);
    return;
  }
  // Coins come before blocks: a tap within reach of a coin takes it and leaves any wood or glass
  // beneath untouched.
  if (collectCoin(point)) {
    char key[32];
    // Level 12 gives "level12gift". Even the longest int, 11 characters with its sign, needs 21
    // bytes with the terminator and fits the buffer.
    std::snprintf(key, sizeof key, "level%dgift", currentLevel());
    SettingsManager::sharedSettingsManager()->setValue(key, 1);
    trace::tap(point.x, point.y, trace::TapResult::Coin);
    return;
  }

  b2Body* hit = nullptr;
  if (world) {
    // The search returns a point along with the body. The explosion, the cut and the hinge test
    // use that point, which may differ from where the finger was.
    const TapTarget found = findTapTarget(point, [this](engine::Vec2 at) { return breakableBodyAt(at); });
    hit = found.body;
    point = found.point;
  }
  GameObject* target = nullptr;
  if (hit) {
    // The body is matched against the manager's own list, so a body whose object is not in that
    // list counts as a miss.
    for (GameObject* go : physicManager_->gameObjects) {
      if (go->body() == hit) {
        target = go;
        break;
      }
    }
  }
  if (!target) {
    trace::tap(point.x, point.y, trace::TapResult::Ignored);
    return;
  }

  const Item* item = target->item();
  if (item->material == MATERIAL_GLASS) {
    if (!allowTaps()) {
      trace::tap(point.x, point.y, trace::TapResult::Refused);
      return;
    }
    soundEngine_->playEffect("glass_breaking.mp3");
    SpriteManager::sharedSpriteManager()->showGlassExplosion(itemsLayer, target->clip());
    // Only marks the piece as dead; its body is not destroyed inside the touch handler.
    target->isAlive = false;
    trace::tap(point.x, point.y, trace::TapResult::Shatter);
  } else if (item->material == MATERIAL_WOOD) {
    if (!allowTaps()) {
      trace::tap(point.x, point.y, trace::TapResult::Refused);
      return;
    }
    GameScreens::get().handleWoods();
    soundEngine_->playEffect("wood_breaking.mp3");
    SpriteManager::sharedSpriteManager()->showWoodExplosion(
        itemsLayer, point, item->type == BOX_VERTICAL_WOOD ? "expwooddark" : "expwoodlight");
    breakWood(target, point);
    trace::tap(point.x, point.y, trace::TapResult::Cut);
  } else {
    trace::tap(point.x, point.y, trace::TapResult::Ignored);
  }
}

// Converts layer units to metres and searches a box 0.002 m wide around the point. The box merely
// narrows the candidates; the callback decides. Needs a world, which touchHandle checks
// beforehand.
b2Body* GameLayer::breakableBodyAt(engine::Vec2 at) const {
  const b2Vec2 probe(at.x / PhysicManager::kPtmRatio, at.y / PhysicManager::kPtmRatio);
  QueryCallback callback(probe);
  b2AABB box;
  box.lowerBound = probe - b2Vec2(kSearchBox, kSearchBox);
  box.upperBound = probe + b2Vec2(kSearchBox, kSearchBox);
  world->QueryAABB(&callback, box);
  return callback.fixture() ? callback.fixture()->GetBody() : nullptr;
}

void GameLayer::breakWood(GameObject* block, engine::Vec2 point) {
  const Item* item = block->item();
  const engine::Vec2 P = GameObject::spritePosition(block);
  // Prefers the rotation of the sprite, in degrees. Without a sprite the body's angle is converted
  // and its sign flipped, so a quarter turn of pi/2 becomes -90.
  const float rotation =
      block->clip() ? block->clip()->getRotation() : -engine::radiansToDegrees(block->angle);
  const WoodCut cut = cutWood(item->width, item->height, P, rotation, point);
  // Leaves before setDestroyedGo, so a block that vanishes is not handed over for replacement, and
  // its hinges are not examined.
  if (cut.vanishes) {
    block->isAlive = false;
    return;
  }
  physicManager_->setDestroyedGo(block);
  // Drops the fraction towards zero: 37.9 becomes 37 and -37.9 becomes -37.
  const auto whole = [](float v) { return static_cast<int>(v); };
  if (cut.piece1.made) {
    physicManager_->setItem1WithWidth(whole(cut.piece1.width), whole(cut.piece1.height), whole(cut.piece1.x),
                                      whole(cut.piece1.y), cut.rotation, item->type);
  }
  if (cut.piece2.made) {
    physicManager_->setItem2WithWidth(whole(cut.piece2.width), whole(cut.piece2.height), whole(cut.piece2.x),
                                      whole(cut.piece2.y), cut.rotation, item->type);
  }
  // A hidden hinge under the finger breaks with the block; visible screws hold.
  for (GameObject* joint : block->joints()) {
    engine::Node* pivot = joint->clip();
    // Joints without a sprite are skipped as well, since there is no position or size to measure
    // against.
    if (!pivot || pivot->isVisible()) continue;
    const engine::Vec2 at = pivot->getPosition();
    // The reach is half the height of the hinge's sprite: at a height of 40, a hinge less than 20
    // units from the point breaks.
    if (std::hypot(at.x - point.x, at.y - point.y) < pivot->getContentSize().height / 2)
      joint->isAlive = false;
  }
  // With at least one piece made, the block stays marked alive and is left to PhysicManager, which
  // received it through setDestroyedGo. With neither made, it is marked dead here.
  block->isAlive = cut.piece1.made || cut.piece2.made;
}

// Takes the first coin in the world's body list whose centre is nearer than kCoinReach, not
// necessarily the nearest one, and at most one per tap. Returns false when there is no world or no
// coin in reach, and the tap then goes on to the blocks.
bool GameLayer::collectCoin(engine::Vec2 point) {
  if (!world) return false;
  GameObject* coin = nullptr;
  for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    GameObject* go = GameObject::fromBody(body);
    if (!go || go->item()->type != ITEM_COIN) continue;
    const engine::Vec2 at = GameObject::spritePosition(go);
    if (std::hypot(at.x - point.x, at.y - point.y) < kCoinReach) {
      coin = go;
      break;
    }
  }
  if (!coin) return false;

  const engine::Vec2 at = GameObject::spritePosition(coin);
  engine::Sprite* flying = SpriteManager::spriteWithFrame("figures_coin.png");
  itemsLayer->addChild(flying, kFlyingCoinDepth);
  flying->setScale(0.5f);
  flying->setPosition(at);
  // A separate sprite makes the half-second flight, so the coin in the world can be marked dead at
  // once. The player's total rises when the sprite lands, in onCoinMoveComplete.
  flying->runAction(
      engine::Sequence::create({engine::MoveTo::create(kCoinFlight, {320, 0}),
                                engine::CallFuncN::create(this, &GameLayer::onCoinMoveComplete)}));
  coin->isAlive = false;

  GameScreens::get().dropCoinsDown(inGameMenu);
  GameScreens::get().handleCollectCoins();
  soundEngine_->playEffect("CollectCoin.mp3");
  trace::coin(at.x, at.y);
  return true;
}

void GameLayer::onCoinMoveComplete(engine::Node* sprite) {
  itemsLayer->removeChild(sprite, true);
  SettingsManager::sharedSettingsManager()->addCoin(1, false);
  // The coin counter stays down while the world still holds coins to collect.
  if (!physicsSystem_->hasCoins()) GameScreens::get().raiseCoinsDropdown(inGameMenu);
}

// ---- notifications ----

void GameLayer::addListeners() {
  engine::NotificationCenter* nc = engine::NotificationCenter::sharedNotificationCenter();
  nc->addObserver(this, &GameLayer::onWinLevel, "WIN_LEVEL");
  nc->addObserver(this, &GameLayer::restartButtonTapped, "RESTART_GAME");
  nc->addObserver(this, &GameLayer::nextButtonTapped, "NEXT_LEVEL");
  nc->addObserver(this, &GameLayer::onChapterComplete, "NEXT_CHAPTER");
  nc->addObserver(this, &GameLayer::quitButtonTapped, "QUIT_GAME");
}

void GameLayer::removeListeners() {
  engine::NotificationCenter* nc = engine::NotificationCenter::sharedNotificationCenter();
  for (const char* name : kNotifications) nc->removeObserver(this, name);
}

void GameLayer::onWinLevel(engine::Ref*) {
  // A layer on its way out still has its observers registered until its destructor runs, so each
  // handler makes this check.
  if (latest != this) return;
  JniManager::hideAdmob();
  // The popup goes on this layer rather than on the menu, because the menu is hidden next and
  // stays so until a restart or the next level shows it again.
  if (engine::Node* popup = GameScreens::get().createEndLevelPopup()) addChild(popup, kPopupDepth);
  if (inGameMenu) inGameMenu->setVisible(false);
}

void GameLayer::restartButtonTapped(engine::Ref*) {
  if (latest != this) return;
  engine::log("restart");
  // Read before initLevel replaces the level data. Unlike nextButtonTapped, a restart shows no
  // tutorial and does not touch the music or the ads.
  const int level = currentLevel();
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("effects");
  clearPhysWorld();
  createPhysWorld();
  physicManager_->stopped = true;
  physicManager_->initLevel(level);
  placeFieldForLevel();
  // Begins a new quiet period, so taps in the first frames of the rebuilt level are ignored.
  contactManager_->frameCount = 0;
  ScoreManager::sharedScoreManager()->setScore(0);
  if (!levelReadable()) {
    leaveUnreadableLevel();
    return;
  }
  physicManager_->createLevel();
  if (inGameMenu) inGameMenu->setVisible(true);
  GameScreens::get().hideCoins(inGameMenu);
}

void GameLayer::nextButtonTapped(engine::Ref*) {
  if (latest != this) return;
  // Worked out while the finished level's data is still in place; after initLevel the same
  // expression would skip a level.
  const int next = currentLevel() + 1;
  clearPhysWorld();
  createPhysWorld();
  physicManager_->stopped = true;
  physicManager_->initLevel(next);
  placeFieldForLevel();
  if (reliefView) reliefView->initBG();
  if (backgroundView) backgroundView->placeSun();
  contactManager_->frameCount = 0;
  ScoreManager::sharedScoreManager()->setScore(0);
  if (inGameMenu) inGameMenu->setVisible(true);
  if (!levelReadable()) {
    leaveUnreadableLevel();
    return;
  }
  physicManager_->createLevel();
  showTutorial();
  // A track that is still playing carries on; the theme is started only out of silence.
  if (!soundEngine_->isBackgroundMusicPlaying()) startThemeMusic();

  const int L = currentLevel();
  // L is the level just opened. Levels 6, 9, 12, 14 and further even ones show an ad, while 7, 8,
  // 10 and 11 show nothing. The levels with the rating popup are odd and above 9, so the two cases
  // never compete.
  if (L == 13 || L == 33 || L == 109 || L == 133 || L == 157) {
    GameScreens::get().showRatePopup(this);
  } else if (L == 6 || L == 9 || (L > 10 && L % 2 == 0)) {
    JniManager::showInterLevel();
  }
  JniManager::showAdmod(loadedLevel());
}

void GameLayer::onChapterComplete(engine::Ref*) {
  if (latest != this) return;
  // Kept in a local, as both handleLevels and the fallback below need the finished level's number
  // after the world is gone.
  const int level = currentLevel();
  physicManager_->stopped = true;
  clearPhysWorld();
  if (reliefView) {
    gameContainer->removeChild(reliefView, true);
    // Cleared along with the removal, because nextButtonTapped tests this pointer before using the
    // relief.
    reliefView = nullptr;
  }
  soundEngine_->stopBackgroundMusic();
  engine::Node* view = GameScreens::get().createEndChapterView();
  if (view) addChild(view, kChapterEndDepth);
  GameScreens::get().handleLevels(level);
  // Chapters count from zero here: with n levels per chapter, level n gives (n - 1) / n = 0 and
  // level n + 1 gives 1.
  if (!view) {
    // Without a chapter-end view the player goes straight to the selection, which greets the
    // next chapter as it does after the view.
    SettingsManager::sharedSettingsManager()->completedChapter = (level - 1) / Levels::kLevelsPerChapter;
    quitButtonTapped(nullptr);
  }
}

void GameLayer::quitButtonTapped(engine::Ref*) {
  if (latest != this) return;
  soundEngine_->stopBackgroundMusic();
  // The layer remains `latest` until it is destroyed and can still receive taps during the scene
  // change, so they are blocked here.
  physicManager_->stopped = true;
  clearPhysWorld();
  engine::Scene* next =
      GameScreens::get().createSelectLevelScene(SettingsManager::sharedSettingsManager()->selectedChapter);
  if (next) {
    engine::Director::sharedDirector()->replaceScene(next);
  } else {
    // Nowhere to go back to: leaving the level leaves the game.
    engine::log("no level selection; leaving the game");
    JniManager::exitApp();
  }
}

// ---- teardown ----

GameLayer::~GameLayer() {
  engine::log("release game layer");
  // Comes first, so that no notification can reach a layer that is partly torn down.
  removeListeners();
  if (latest != this) {
    // A newer game layer owns the world and the level now; only this layer's own parts go.
    contactListener_.reset();
    // The newer layer's init has already deleted the world this pointed to, so the pointer is
    // dropped without being used.
    world = nullptr;
  } else if (physicManager_) {
    latest = nullptr;
    physicManager_->stopped = true;
    // Must precede clearLevel: it goes through the manager's game objects to release the hinge
    // links.
    clearPhysWorld();
    physicManager_->clearLevel();
    // These layers are children of this one and go with it; the manager outlives them and would be
    // left with dangling pointers. The same holds for the score manager's layer and label.
    physicManager_->gameContainer = nullptr;
    physicManager_->itemsLayer = nullptr;
    physicManager_->groundLayer = nullptr;
    ScoreManager::sharedScoreManager()->setLayer(nullptr);
    ScoreManager::sharedScoreManager()->setScoreLabel(nullptr);
  }
  backgroundView = nullptr;
  contactManager_ = nullptr;
  physicManager_ = nullptr;
  inGameMenu = nullptr;
  // The hooks are a member of this layer, so they must be uninstalled before it dies. If a newer
  // layer has installed its own, those stay: its init already took over this layer's `next`.
  if (hooksInstalled_ && &GameHooks::get() == &hooks_) GameHooks::install(hooks_.next);
  if (instance == this) instance = nullptr;
  JniManager::hideAdmob();
}
