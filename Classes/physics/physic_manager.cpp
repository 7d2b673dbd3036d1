/*
 * Builds a level's items into sprites and bodies, then runs the frame loop that creates, removes
 * and judges them. initContainer() must supply layers and world first; initLevel() or
 * initLevelWithRecord() then sets the record, and createLevel() builds it and clears `stopped`.
 * During play, wood pieces, pending items and coin drops are only recorded in fields, and update()
 * builds them after the physics step, because Box2D forbids creating or destroying bodies while it
 * steps. Removal works likewise: an object whose `isAlive` is false is destroyed when update()
 * next reaches its body.
 */
#include "physics/physic_manager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/trace.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "objects/object_factory.h"
#include "objects/revolute_joint.h"
#include "physics/contact_manager.h"
#include "physics/game_hooks.h"
#include "physics/item_sprites.h"
#include "physics/physics_system.h"
#include "progress/settings_manager.h"
#include "ui/timer_manager.h"

int PhysicManager::itemsZOrder = 0;
bool PhysicManager::checkingWin = false;
int PhysicManager::checkStabilityCount = 0;
engine::Timer* PhysicManager::stabilityTimer = nullptr;

namespace {

// Whether a body's place and motion are still numbers the physics can work with.
bool hasFinitePlace(const b2Body* body) {
  const b2Vec2 p = body->GetPosition();
  const b2Vec2 v = body->GetLinearVelocity();
  return p.IsValid() && std::isfinite(body->GetAngle()) && v.IsValid() &&
         std::isfinite(body->GetAngularVelocity());
}

constexpr int kFrontDepth = 200;  // wheels, bombs, coins, weapons, joints
constexpr int kEnemyDepth = 100;  // eggs and chickens
constexpr float kGiftStandInSize = 29.0f;
constexpr float kCoinSize = 40.0f;
constexpr float kCoinImpulse = 3.0f;  // N s, per coin of a shower
constexpr float kJudgingInterval = 1.0f;
constexpr float kMotionLimit = 0.05f;   // m/s: slower free bodies count as resting while judging
constexpr float kMourningLimit = 0.2f;  // m/s: a chicken this slow can mourn

// Ground collides with everything; coins, weapons and remains collide with ground only.
constexpr uint16 kGroundCategory = 0x0004;
constexpr uint16 kGroundMask = 0x0007;
// With group index 0, Box2D lets two fixtures collide only if each one's category is in the
// other's mask. Coin against ground: 0x0001 & 0x0007 and 0x0004 & 0x0004 are both non-zero, so
// they touch. Coin against coin, or against a fixture with the default category 0x0001: 0x0001 &
// 0x0004 is 0, so they pass through each other.
constexpr uint16 kGroundOnlyCategory = 0x0001;
constexpr uint16 kGroundOnlyMask = 0x0004;

}  // namespace

PhysicManager* PhysicManager::sharedPhysicManager() {
  static PhysicManager* instance = new PhysicManager();  // kept for the process
  return instance;
}

bool PhysicManager::showFrame(engine::Node* sprite, std::string_view frameName) {
  return showItemFrame(sprite, frameName);
}

// `system` must not be null, while a null container just leaves both layers null.
// PhysicsSystem::deleteWorld() clears `world`, so this has to run again before a level can be
// built in a new world.
void PhysicManager::initContainer(engine::Node* container, PhysicsSystem* system) {
  gameContainer = container;
  itemsLayer = container ? container->getChildByTag(kItemsLayerTag) : nullptr;
  groundLayer = container ? container->getChildByTag(kGroundLayerTag) : nullptr;
  physicsSystem = system;
  world = system->getWorld();
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  computeBounds(win.height > 0 ? win.width / win.height : 1.5f);
}

// Example: 16:9 gives d = (1.778 - 1.5) * 160 = 44.4, so objects are lost beyond -94.4 and 734.4,
// and coins turn back at -44.4 and 684.4. At 3:2 d is 0; a narrower window makes it negative and
// pulls the bounds inwards.
void PhysicManager::computeBounds(float aspect) {
  // Screens wider than 3:2 show this much more of the level at each side, in level units.
  const float d = (aspect - 960.0f / 640.0f) * 320.0f * 0.5f;
  leftBound = -50 - d;
  rightBound = 640 + d + 50;
  coinLeftBound = -d;
  coinRightBound = 640 + d;
}

void PhysicManager::initLevel(int n) {
  clearLevel();
  loadObjectSheet();
  Levels* record = Levels::create();
  levels = record;
  // `levels` holds its own reference by now, so the one from create() is given up here.
  record->release();
  levels->setNextLevel(n);
}

// Does not load the object sheet, so its frames must already be in the cache or the items come out
// blank. If `record` is the current level, clearLevel() drops the reference held here, which is
// why the caller needs its own.
void PhysicManager::initLevelWithRecord(Levels* record) {
  clearLevel();
  levels = record;
}

// Releases what the level holds but leaves `checkingWin`, `coinDropPoint`, `tapsCount` and
// `itemsZOrder` alone; createLevel() resets those.
void PhysicManager::clearLevel() {
  stopJudging();
  // The bodies stay with the world until it goes, but must not point at objects released here.
  for (GameObject* go : gameObjects) {
    if (b2Body* body = go->body()) {
      body->GetUserData().pointer = 0;
      go->detachBody();
    }
  }
  // Hinges and the objects they pin hold each other: let go of that first, or neither is freed.
  RevoluteJoint::releaseLevelLinks(gameObjects);
  // Objects go before the record whose items they show.
  gameObjects.clear();
  pendingItems.clear();
  brokenPiece1 = nullptr;
  brokenPiece2 = nullptr;
  destroyedGo = nullptr;
  levels = nullptr;
}

void PhysicManager::createLevel() {
  tapsCount = 0;
  itemsZOrder = 0;
  stopJudging();
  checkingWin = false;
  coinDropPoint = {kNoDrop, kNoDrop};
  brokenPiece1 = nullptr;
  brokenPiece2 = nullptr;
  destroyedGo = nullptr;
  gameObjects.clear();
  pendingItems.clear();

  if (levels) {
    // Copies: building may append run-time items to the record's lists.
    const std::vector<engine::Ptr<Item>> relief = levels->relief;
    const std::vector<engine::Ptr<Item>> items = levels->items;
    const std::vector<engine::Ptr<Item>> joints = levels->joints;
    // Relief gets opacity 0, so its sprites start invisible. Joints are built last, when the
    // bodies of relief and items already exist.
    for (Item* item : relief) createGameObject(item, 0);
    for (Item* item : items) createGameObject(item, 255);
    for (Item* item : joints) createGameObject(item, 255);
  }
  // Settling steps the world directly, without update(), so no object is removed and no win is
  // judged until play starts.
  if (physicsSystem) physicsSystem->stabilizing();
  stopped = false;
}

GameObject* PhysicManager::createGameObject(Item* item, int opacity) {
  if (item->type == BOX_GIFT && levels) {
    char key[32];
    std::snprintf(key, sizeof key, "level%dgift", levels->level);
    if (SettingsManager::sharedSettingsManager()->getInt(key) == 1) {
      // A coin of this level was collected before: the gift is a plain gem now.
      const bool odd = levels->level % 2 == 1;
      // Level 7 looks up "level7gift" and gets a SEXTA, level 8 a PENTA. The change is written
      // into the item itself and must come before makeItemSprite(), which reads the image name and
      // size.
      item->type = odd ? SEXTA : PENTA;
      item->setImageName(odd ? "figures_sexta.png" : "figures_penta.png");
      item->width = kGiftStandInSize;
      item->height = kGiftStandInSize;
      item->material = MATERIAL_COLLECTED_GIFT;
    }
  }

  engine::Sprite* sprite = makeItemSprite(item);
  sprite->setOpacity(static_cast<std::uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
  sprite->setPosition({item->x, item->y});

  engine::Node* layer = itemsLayer;
  int depth;
  if (item->type == CIRCLE_WHEEL || item->type == BOMB || item->type == ITEM_COIN ||
      item->type == ITEM_WEAPON || item->isJoint()) {
    depth = kFrontDepth;
  } else if (item->isEnemy()) {
    depth = kEnemyDepth;
  } else {
    if (item->isGround()) layer = groundLayer;
    // Ordinary sprites stack in build order. They stay below enemies and front objects as long as
    // this counter, restarted by createLevel(), is under 100.
    depth = itemsZOrder++;
  }
  if (layer) layer->addChild(sprite, depth);

  return createPhysicsBodyFromItem(item, sprite);
}

// The returned pointer is borrowed: gameObjects owns the object, and a caller must not release it.
// On nullptr the sprite stays wherever the caller has put it.
GameObject* PhysicManager::createPhysicsBodyFromItem(Item* item, engine::Sprite* sprite) {
  const ObjectClass cls = objectClassForType(item->type);
  if (!cls.create || !world) return nullptr;
  GameObject* go = cls.create();
  go->setLevel(levelContext());
  engine::Node* container = cls.layer == ObjectLayer::Ground ? groundLayer : itemsLayer;
  go->createGameObjectWithWorld(world, kPtmRatio, item->x, item->y, item, sprite, container);
  gameObjects.emplace_back(go);

  if (b2Body* body = go->body(); body && body->GetFixtureList()) {
    b2Fixture* fixture = body->GetFixtureList();
    b2Filter filter = fixture->GetFilterData();
    // Material is tested before type, so anything made of ground material gets the ground filter.
    // Only the first fixture in the body's list is changed.
    if (item->material == MATERIAL_GROUND) {
      filter.categoryBits = kGroundCategory;
      filter.maskBits = kGroundMask;
      fixture->SetFilterData(filter);
    } else if (item->type == ITEM_COIN || item->type == ITEM_WEAPON || item->type == ITEM_EXPLODED_CHICKEN) {
      filter.categoryBits = kGroundOnlyCategory;
      filter.maskBits = kGroundOnlyMask;
      fixture->SetFilterData(filter);
    }
  }
  trace::built(item->type, item->material, item->width, item->height, item->x, item->y);
  go->release();  // gameObjects holds it
  return go;
}

void PhysicManager::createCoins() {
  const int n = static_cast<int>(lrand48() % 3) + 3;
  for (int i = 0; i < n; ++i) {
    Item* coin = Item::create();
    coin->type = ITEM_COIN;
    coin->material = MATERIAL_COIN;
    coin->width = kCoinSize;
    coin->height = kCoinSize;
    coin->rotation = 0;
    coin->setImageName("figures_coin.png");
    coin->x = coinDropPoint.x;
    coin->y = coinDropPoint.y;
    if (GameObject* go = createGameObject(coin, 255); go && go->body()) {
      // The angles split a half circle from 0: with n = 3 they are 0, 60 and 120 degrees, giving
      // impulses of about (3, 0), (1.5, 2.6) and (-1.5, 2.6). 180 degrees is never reached, so no
      // coin is pushed straight left.
      const float theta = static_cast<float>(i * M_PI / n);
      b2Body* body = go->body();
      body->ApplyLinearImpulse(b2Vec2(kCoinImpulse * std::cos(theta), kCoinImpulse * std::sin(theta)),
                               body->GetWorldCenter(), true);
    }
    if (levels) levels->items.emplace_back(coin);
    coin->release();
  }
}

void PhysicManager::createWeapon(int kind, engine::Vec2 point) {
  GameHooks& hooks = GameHooks::get();
  // Sheets are loaded before createGameObject() below, because the sprite's frame is looked up in
  // the cache at that moment.
  hooks.loadSpriteSheet("weapon-explosion");
  Item* weapon = Item::create();
  weapon->type = ITEM_WEAPON;
  weapon->material = kind;
  weapon->x = point.x;
  weapon->y = point.y;
  weapon->rotation = -45;
  hooks.handleWeapon(kind);
  switch (kind) {
    case WEAPON_AIRSTRIKE:
      weapon->width = 117;
      weapon->height = 30;
      weapon->setImageName("weapon-missile.png");
      break;
    case WEAPON_METEOR:
      weapon->width = 82;
      weapon->height = 82;
      weapon->rotation = 45;
      weapon->setImageName("weapon-meteor.png");
      break;
    case WEAPON_NUKEBOMB:
      hooks.loadSpriteSheet("title");
      weapon->width = 116;
      weapon->height = 61;
      weapon->setImageName("weapon-nukebomb.png");
      break;
    default:
      engine::log("unknown weapon kind %d", kind);
      weapon->release();
      return;
  }
  createGameObject(weapon, 255);
  if (levels) levels->items.emplace_back(weapon);
  weapon->release();
}

// The caller gets the reference from create() and must release it after storing the piece.
// setDestroyedGo() has to come first, since the image name is taken from the block being broken.
Item* PhysicManager::makePieceItem(int width, int height, int x, int y, int rotation, int type) {
  Item* piece = Item::create();
  piece->width = static_cast<float>(width);
  piece->height = static_cast<float>(height);
  piece->x = static_cast<float>(x);
  piece->y = static_cast<float>(y);
  piece->rotation = static_cast<float>(rotation);
  piece->type = type;
  piece->isStatic = false;
  piece->material = MATERIAL_WOOD;
  if (destroyedGo && destroyedGo->item()) piece->setImageName(destroyedGo->item()->imageName());
  if (levels) levels->items.emplace_back(piece);
  return piece;
}

void PhysicManager::setItem1WithWidth(int width, int height, int x, int y, int rotation, int type) {
  Item* piece = makePieceItem(width, height, x, y, rotation, type);
  brokenPiece1 = piece;
  piece->release();
}

void PhysicManager::setItem2WithWidth(int width, int height, int x, int y, int rotation, int type) {
  Item* piece = makePieceItem(width, height, x, y, rotation, type);
  brokenPiece2 = piece;
  piece->release();
}

// Needs destroyedGo still set, because picture, depth and proportions all come from the block.
// That is why update() builds both pieces before its body loop can remove the block.
GameObject* PhysicManager::createBrokenWood(Item* piece, int /*opacity*/, bool first) {
  if (!destroyedGo || !destroyedGo->item()) return nullptr;
  const Item* block = destroyedGo->item();
  const engine::Rect r = block->rect;
  const float rw = block->width > 0 ? piece->width / block->width * r.size.width : 0;
  const float rh = block->height > 0 ? piece->height / block->height * r.size.height : 0;
  // The first piece takes the corner at the rectangle's origin, the second the opposite corner.
  // For a block 100 wide whose picture starts at x = 10 and is 200 wide, a piece 30 wide gets rw =
  // 60: the first starts at 10, the second at 10 + 200 - 60 = 150.
  piece->rect = first ? engine::Rect(r.origin.x, r.origin.y, rw, rh)
                      : engine::Rect(r.origin.x + r.size.width - rw, r.origin.y + r.size.height - rh, rw, rh);

  engine::Sprite* sprite = makePieceSprite(block->imageName(), piece->rect, {piece->width, piece->height});
  sprite->setPosition({piece->x, piece->y});
  // The piece takes over the block's depth, so it does not jump in front of or behind its
  // neighbours.
  const int depth = destroyedGo->clip() ? destroyedGo->clip()->getZOrder() : itemsZOrder;
  if (itemsLayer) itemsLayer->addChild(sprite, depth);
  return createPhysicsBodyFromItem(piece, sprite);
}

// Takes the last entry of gameObjects as the new piece, so it must directly follow
// createBrokenWood(), before anything else is appended.
void PhysicManager::updateJoints(GameObject* oldGo) {
  if (!oldGo || gameObjects.empty()) return;
  GameObject* piece = gameObjects.back();
  if (piece == oldGo || !piece->body() || !piece->body()->GetFixtureList()) return;
  const b2Fixture* fixture = piece->body()->GetFixtureList();
  // A copy: moving a hinge onto the piece changes the block's list.
  const std::vector<engine::Ptr<GameObject>> joints = oldGo->joints();
  for (GameObject* joint : joints) {
    const b2Body* pivot = joint->pivotBody();
    if (!pivot || !pivot->GetFixtureList()) continue;
    const b2Vec2 p = pivot->GetPosition();
    const float r = pivot->GetFixtureList()->GetShape()->m_radius;
    // Tests the pivot's centre and four points on its rim, so a hinge lying across the cut can
    // still find a piece when its centre misses. One hit is enough, hence the break.
    const b2Vec2 probes[] = {p, p + b2Vec2(r, 0), p - b2Vec2(r, 0), p + b2Vec2(0, r), p - b2Vec2(0, r)};
    for (const b2Vec2& probe : probes) {
      if (fixture->TestPoint(probe)) {
        engine::log("need update joint %d", joint->item() ? joint->item()->id : 0);
        joint->updateJointWithGO(piece, oldGo);
        break;
      }
    }
  }
}

// `keep` holds the object alive to the end of this method, as its item and body are still needed
// after the list lets go.
void PhysicManager::removeObject(GameObject* go) {
  const engine::Ptr<GameObject> keep = go;  // the list's reference goes first
  for (auto it = gameObjects.begin(); it != gameObjects.end(); ++it) {
    if (it->get() == go) {
      gameObjects.erase(it);
      break;
    }
  }
  const Item* item = go->item();
  // These points are only for the trace; nothing is added to the score here. They are 0 while
  // `scorePending` is set or when there is no score keeper.
  const int points = go->scorePending || !score ? 0 : score->pointsOf(item);
  go->destroyPhysBody();
  trace::destroyed(item->type, item->material, points);
}

void PhysicManager::update(float dt) {
  if (stopped || !physicsSystem || !world) return;
  physicsSystem->update(dt);

  if (brokenPiece1) {
    const engine::Ptr<Item> piece = brokenPiece1;
    brokenPiece1 = nullptr;
    createBrokenWood(piece, 255, true);
    updateJoints(destroyedGo);
    // The block is only marked here and removed in the body loop below, so the second piece can
    // still read its picture and joints.
    if (destroyedGo) destroyedGo->isAlive = false;
  }
  if (brokenPiece2) {
    const engine::Ptr<Item> piece = brokenPiece2;
    brokenPiece2 = nullptr;
    createBrokenWood(piece, 255, false);
    updateJoints(destroyedGo);
    if (destroyedGo) destroyedGo->isAlive = false;
  }
  // Builds one item per frame, newest first: three queued items take three updates.
  if (!pendingItems.empty()) {
    const engine::Ptr<Item> item = pendingItems.back();
    pendingItems.pop_back();
    createGameObject(item, 255);
    if (levels) levels->items.push_back(item);
  }
  if (coinDropPoint.x != kNoDrop && coinDropPoint.y != kNoDrop) {
    createCoins();
    coinDropPoint = {kNoDrop, kNoDrop};
  }

  ContactManager* rules = ContactManager::sharedContactManager();
  b2Body* next = nullptr;
  for (b2Body* body = world ? world->GetBodyList() : nullptr; body; body = next) {
    // Read before anything else, because removeObject() destroys this body and its link to the
    // next one.
    next = body->GetNext();
    GameObject* go = GameObject::fromBody(body);
    if (!go) continue;
    const Item* item = go->item();
    if (item->type == BOMB && go->isReadyToExplode()) rules->createExplosion(go);
    if (go->isAlive && !hasFinitePlace(body)) {
      // Pulled apart by joints far from their bodies, or flung by an impossible force: nothing
      // can be built from where it is, so it goes without the rule book's effects.
      engine::log("item %d (type %d) left the finite numbers, removed as lost", item->id, item->type);
      go->isAlive = false;
    }
    if (!go->isAlive) {
      // destroyedGo is a plain pointer, so it is cleared before the object it points to can be
      // freed.
      if (go == destroyedGo) destroyedGo = nullptr;
      removeObject(go);
      continue;
    }
    go->updatePosition();
    if (item->isChicken()) {
      // The absolute value makes a chicken thrown upwards faster than 2 m/s show the fall
      // animation too.
      if (std::fabs(body->GetLinearVelocity().y) > 2) {
        go->showFallAnimation();
      } else {
        go->stopFallAnimation();
      }
    }
    const engine::Vec2 at = GameObject::spritePosition(go);
    // There is no upper limit, so an object flung high may fall back into play. Joints and weapons
    // are exempt.
    if ((at.y < kLostBelow || at.x > rightBound || at.x < leftBound) && !item->isJoint() &&
        item->type != ITEM_WEAPON) {
      rules->handleObject(go, 0, 10, 0, false);
      // The removal test above has already run for this body, so the object goes in the next
      // update.
      go->isAlive = false;
    }
    if (item->type == ITEM_COIN && (at.x > coinRightBound || at.x < coinLeftBound) &&
        body->GetType() == b2_dynamicBody) {
      body->SetAwake(true);
      // An impulse changes velocity by impulse / mass, so a 1 kg coin moving at (4, 1) leaves at
      // (-4, -1). Static and kinematic coins are left out by the type test.
      body->ApplyLinearImpulse(-2 * body->GetLinearVelocity(), body->GetWorldCenter(), true);
    }
  }

  // `checkingWin` keeps this from starting a second timer in later frames. It stays true after a
  // win, so a level is won once, until createLevel() resets it.
  if (physicsSystem->checkWin() && !checkingWin) {
    checkingWin = true;
    checkStabilityCount = 0;
    GameHooks::get().showWaiting();
    stabilityTimer =
        TimerManager::createTimer(this, engine::schedule_selector(&PhysicManager::checkStability),
                                  kJudgingInterval, engine::kRepeatForever, 0);
  }
}

void PhysicManager::stopJudging() {
  if (stabilityTimer) {
    TimerManager::destroyTimer(stabilityTimer);
    stabilityTimer = nullptr;
  }
}

void PhysicManager::checkStability(float /*elapsed*/) {
  if (!physicsSystem || !world) return;  // the level is being torn down
  ++checkStabilityCount;
  // A coin that turns up during judging cancels it. Since checkWin() is false while coins exist,
  // update() starts a fresh round, counting from 0, once they are gone.
  if (physicsSystem->hasCoins()) {
    stopJudging();
    GameHooks::get().hideWaiting();
    checkingWin = false;
    return;
  }
  // The first tick never wins. On ticks 2 to 4 movement postpones the win, but only while enemies,
  // bonus items or glass remain; from tick 5 movement is ignored, so a body that never rests
  // cannot block the end.
  if (checkStabilityCount <= 4) {
    if (physicsSystem->hasDestroyableItems() && physicsSystem->isAnybodyMoveExceptMotor(kMotionLimit)) return;
    if (checkStabilityCount <= 1) return;
  }
  // This wait has no tick limit: judging goes on until the last exploded chicken has left the
  // world.
  if (physicsSystem->hasKindOfItems(ITEM_EXPLODED_CHICKEN)) return;
  stopJudging();
  GameHooks::get().hideWaiting();
  engine::log("seems you win");
  showEndLevelPopup();
}

void PhysicManager::showEndLevelPopup() {
  trace::won(levels ? levels->level : 0, score ? score->getScore() : 0, tapsCount);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("WIN_LEVEL");
}

// Stops at the first match in the world's body list, so at most one chicken mourns per call. The
// speed limit applies to each axis separately.
void PhysicManager::checkComradesDie() {
  if (!world) return;
  for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    GameObject* go = GameObject::fromBody(body);
    if (!go || !go->isAlive || !go->item()->isChicken()) continue;
    if (PhysicsSystem::isBodyMove(body, kMourningLimit, kMourningLimit)) continue;
    go->showComradeAnimation();
    return;
  }
}

void PhysicManager::explodeAll() {
  if (!world) return;
  ContactManager* rules = ContactManager::sharedContactManager();
  // The next body is read after handleObject(), so handling a hit must leave the current body in
  // the world; removal belongs to update().
  for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    GameObject* go = GameObject::fromBody(body);
    // Pieces already broken are not broken a second time.
    if (!go || !go->isAlive || !go->item()->isDestroyable() || go->item()->isExplodable()) continue;
    rules->handleObject(go, 10, 10, 9990, true);
  }
}
