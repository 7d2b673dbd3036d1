/*
 * Gives the chickens their shared behaviour, driven by the table that colour() returns.
 * makeChickenBody() builds the body, swaps the level picture for an animated clip in its own batch
 * node and arms the idle timer; each firing of showRandomAnimation() then arms the next while the
 * chicken lives. Animations and timer all hang on the clip, so stopping the clip's actions
 * silences everything at once. The frame list filled with the clip serves the idle, comrade and
 * knock animations until destroyPhysBody() empties it.
 */
#include "objects/bird.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "objects/level_context.h"
#include "physics/game_hooks.h"
#include "ui/sprite_manager.h"
#include "ui/timer_manager.h"

namespace {
constexpr float kRemainsSize = 40.0f;  // level units
constexpr float kClipScale = 0.5f;
constexpr float kFeathersScale = 0.75f;
constexpr int kFeathersDepth = 999;
constexpr int kFeathersFrames = 20;

// Pads the number to four digits: "red", "_feathers" and 1 give "red_feathers0001.png". Names
// longer than 63 characters are cut off.
std::string frameName(const char* colour, const char* kind, int n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%s%04d.png", colour, kind, n);
  return buffer;
}
}  // namespace

Bird::~Bird() {
  // The clip's pending actions call back into this object, so they must not outlast it.
  if (clip()) clip()->stopAllActions();
}

void Bird::createGameObjectWithWorld(b2World* world, double ptm, float x, float y, Item* item,
                                     engine::Sprite* sprite, engine::Node* container) {
  // The names and the offset are filled in before the base call, because building the clip reads
  // them.
  namePrefix = colour().name;
  framesFile = std::string(namePrefix) + ".plist";
  textureFile = std::string(namePrefix) + ".pvr.ccz";
  spriteOffsetY = colour().spriteOffsetY;
  GameObject::createGameObjectWithWorld(world, ptm, x, y, item, sprite, container);
}

// The same x and y place the body and, raised by the offset, the sprite, so they are in level
// units while the vertices are in metres.
void Bird::makeChickenBody(float x, float y, const b2Vec2* vertices, int count, engine::Sprite* sprite) {
  b2Body* body = makeBody(commonBodyDef(x, y));
  b2PolygonShape shape;
  shape.Set(vertices, count);
  const b2FixtureDef fixture = commonFixtureDef(&shape);
  body->CreateFixture(&fixture);
  body->SetBullet(true);

  // The depth is read before the old picture is removed, so that the chicken takes its place in
  // the drawing order.
  const int z = sprite ? sprite->getZOrder() : 0;
  if (sprite) sprite->removeFromParentAndCleanup(true);
  batchNode = createChickenWithFrames(colour().frameCount);
  if (container()) container()->addChild(batchNode, z);
  clip()->setScale(kClipScale);
  clip()->setPosition({x, y + static_cast<float>(spriteOffsetY)});
  runAnimationTimer(true);
}

engine::Node* Bird::createChickenWithFrames(int frameCount) {
  // The sheet has to be registered first, since the frame lookups below go by name.
  engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(framesFile, textureFile);
  engine::Sprite* sprite = SpriteManager::spriteWithFrame(frameName(namePrefix, "", 1));
  setClip(sprite);
  engine::Node* batch = SpriteManager::batchNode(textureFile);
  batch->addChild(sprite);
  // One extra entry makes the index equal the frame number: 24 frames give 25 entries, with 2 to
  // 24 filled. Entries 0 and 1 stay null, as frame 1 only serves as the clip's first picture.
  frames_.assign(static_cast<std::size_t>(frameCount > 0 ? frameCount + 1 : 1), nullptr);
  for (int i = 2; i <= frameCount; ++i)
    frames_[static_cast<std::size_t>(i)] = SpriteManager::frame(frameName(namePrefix, "", i));
  return batch;
}

// Keeps one entry per number, in order and with repeats. A number outside the list yields a null
// entry instead of shortening the animation.
std::vector<engine::SpriteFrame*> Bird::framesOf(const std::vector<int>& numbers) const {
  std::vector<engine::SpriteFrame*> list;
  list.reserve(numbers.size());
  for (int n : numbers) {
    list.push_back(n >= 0 && static_cast<std::size_t>(n) < frames_.size()
                       ? frames_[static_cast<std::size_t>(n)].get()
                       : nullptr);
  }
  return list;
}

void Bird::runAnimationTimer(bool first) {
  const long r = lrand48();
  // Whole seconds: r = 17 gives 2 + 2 = 4 for the first timer and 4 + 7 = 11 for a later one.
  lastTimerDelay_ = first ? static_cast<float>(2 + r % 3) : static_cast<float>(4 + r % 10);
  if (clip()) TimerManager::createIntervalonObject(clip(), &Bird::showRandomAnimation, lastTimerDelay_, this);
}

void Bird::showRandomAnimation() {
  const long r = lrand48();
  const Colour& c = colour();
  // An idle animation does not set isAnimating itself, so it never holds back a comrade sequence.
  const bool busy = isAnimating || (c.restsWhileFalling && isFalling);
  if (!busy && clip() && !c.idle.empty()) {
    // The remainder picks the entry: with five idle animations, r = 17 plays the one at index 2.
    const Recipe& idle = c.idle[static_cast<std::size_t>(r % static_cast<long>(c.idle.size()))];
    clip()->runAction(SpriteManager::playFrames(framesOf(idle.frames), idle.delay, true));
    playRandomEffect(idle.prefix);
  }
  // Runs even when the chicken was busy and nothing was played; otherwise one skipped turn would
  // end the idle animations for good.
  if (isAlive) runAnimationTimer(false);
}

void Bird::playRandomEffect(const char* prefix) {
  if (!level() || level()->stopped) return;
  char file[64];
  std::snprintf(file, sizeof file, "%s%ld.mp3", prefix, 1 + lrand48() % 2);
  GameHooks::get().playEffect(file);
  ++effectSoundId;  // the hooks do not hand out the player's id; this counts the idle sounds
}

void Bird::showComradeAnimation() {
  if (isAnimating || !clip() || colour().comrade.empty()) return;
  isAnimating = true;
  std::vector<engine::FiniteTimeAction*> steps;
  for (const Recipe& part : colour().comrade)
    steps.push_back(SpriteManager::playFrames(framesOf(part.frames), part.delay, true));
  // Closes the sequence, so isAnimating stays set through every part and not just the first.
  steps.push_back(engine::CallFunc::create(this, &Bird::endAnimation));
  clip()->runAction(engine::Sequence::create(steps));
}

void Bird::endAnimation() { isAnimating = false; }

// Neither checks nor sets isAnimating, so a knock can play on top of another animation.
void Bird::showKnockAnimation() {
  if (colour().knock.empty() || !clip()) return;
  clip()->runAction(SpriteManager::playFrames(framesOf(colour().knock), kKnockDelay, true));
}

void Bird::cleanupSprite(engine::Node* sprite) {
  if (sprite) sprite->removeFromParentAndCleanup(true);
}

// The actions stop while the clip is still in place, then the picture goes, and the base removes
// the body last. Clearing batchNode keeps a second call from removing the picture twice.
void Bird::destroyPhysBody() {
  frames_.clear();
  if (clip()) clip()->stopAllActions();
  if (batchNode) {
    batchNode->removeFromParentAndCleanup(true);
    batchNode = nullptr;
  }
  GameObject::destroyPhysBody();
}

void Bird::updatePosition() {
  if (!body() || !clip()) return;
  const b2Vec2 p = body()->GetPosition();
  // The offset is added after the conversion from metres and does not turn with the body, so the
  // sprite stays straight above the centre at any angle.
  clip()->setPosition({ptmRatio * p.x, ptmRatio * p.y + spriteOffsetY});
  // Box2D angles are radians growing anticlockwise; the sprite takes degrees of the opposite sign,
  // so a quarter turn of pi/2 becomes -90.
  clip()->setRotation(-engine::radiansToDegrees(body()->GetAngle()));
}

void Bird::explode() {
  GameHooks::get().playEffect(colour().explodeSound);
  Item* remains = Item::create();
  // The clip's position includes the vertical offset. Without a clip the body's centre is used, so
  // one of the two must exist.
  const engine::Vec2 at =
      clip() ? clip()->getPosition()
             : engine::Vec2{body()->GetPosition().x * ptmRatio, body()->GetPosition().y * ptmRatio};
  remains->x = at.x;
  remains->y = at.y;
  remains->width = kRemainsSize;
  remains->height = kRemainsSize;
  remains->type = ITEM_EXPLODED_CHICKEN;
  // The material carries the chicken's own type, which tells the remains of one colour from
  // another.
  remains->material = item()->type;
  remains->setImageName("figures_square_stone.png");
  remains->rotation = 0;
  if (level()) level()->pendingItems.emplace_back(remains);
  // Gives up the reference held here since Item::create().
  remains->release();
}

void Bird::showFallAnimation() {
  if (!isFalling) isFalling = true;
}

void Bird::stopFallAnimation() {
  // Without this check, a call on a chicken that is not falling would cancel its idle timer too.
  if (!isFalling) return;
  if (clip()) clip()->stopAllActions();
  isFalling = false;
}

void Bird::showFeathers() {
  GameHooks::get().playEffect(colour().feathersSound);
  SpriteManager::sharedSpriteManager()->loadSpriteSheet(namePrefix);
  engine::Sprite* feathers = SpriteManager::spriteWithFrame(frameName(namePrefix, "_feathers", 1));
  engine::Node* batch = SpriteManager::batchNode(textureFile);
  batch->addChild(feathers);
  std::vector<engine::SpriteFrame*> list;
  // Frame 1 is already on the sprite, so the burst plays the 19 frames from 2 to 20, 0.95 s at
  // 0.05 s each.
  for (int i = 2; i <= kFeathersFrames; ++i)
    list.push_back(SpriteManager::frame(frameName(namePrefix, "_feathers", i)));
  feathers->runAction(engine::Sequence::create(
      {SpriteManager::playFrames(
           list, kFeathersDelay,
           false),  // The chicken is gone long before its feathers land: the sprite manager cleans up.
       engine::CallFuncN::create(SpriteManager::sharedSpriteManager(), &SpriteManager::cleanupSprite)}));
  if (clip()) batch->setPosition(clip()->getPosition());
  batch->setScale(kFeathersScale);
  // The feathers hang on the container and not on the chicken's own batch node, so they stay when
  // destroyPhysBody() removes that node.
  if (container()) container()->addChild(batch, kFeathersDepth);
}
