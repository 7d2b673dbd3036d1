/*
 * Gives a bomb its two-part body and animated picture, and runs its fuse. startTimer() plays the
 * burning frames and sends a spark along a curved path; when the spark's time is up, onTick()
 * raises isFuseDone. Nothing here blows the bomb up: the flag is all that the fuse leaves behind.
 * The spark is a child of the clip, so it moves, turns and disappears with the bomb.
 */
#include "objects/bomb.h"

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/sprite.h"
#include "ui/sprite_manager.h"

namespace {
constexpr float kFuseFrameDelay = 0.3f;  // 9 frames, 2.7 s: the last one shows until the blast
constexpr float kFuseTurn = 1000.0f;     // degrees the spark turns while it runs
constexpr float kFuseDip = -10.0f;       // the spark's path bends this far down
}  // namespace

void Bomb::createGameObjectWithWorld(b2World* world, double ptm, float x, float y, Item* item,
                                     engine::Sprite* sprite, engine::Node* container) {
  GameObject::createGameObjectWithWorld(world, ptm, x, y, item, sprite, container);
  isFuseBurning = false;
}

void Bomb::createPhysBody(float x, float y, engine::Sprite* sprite) {
  b2Body* body = makeBody(commonBodyDef(x, y));
  const float w = halfWidth;
  const float h = halfHeight;

  b2CircleShape ball;
  ball.m_radius = static_cast<float>(0.58 * h);
  // The offsets are level units turned into metres: 1 to the left and 3 down from the body's
  // centre.
  ball.m_p.Set(-1 / ptmRatio, -3 / ptmRatio);
  const b2FixtureDef ballDef = commonFixtureDef(&ball);
  body->CreateFixture(&ballDef);

  b2PolygonShape foot;
  // The foot spans -0.7 h to -0.5 h. It reaches below the ball only if the half height is more
  // than 25 level units, as 0.12 h must exceed the ball's 3 units of offset.
  foot.SetAsBox(static_cast<float>(0.2 * w), static_cast<float>(0.1 * h),
                b2Vec2(0, static_cast<float>(-0.6 * h)), 0);
  const b2FixtureDef footDef = commonFixtureDef(&foot);
  body->CreateFixture(&footDef);
  body->SetBullet(true);

  // The depth is read before the old picture goes, so the new one is drawn at the same level.
  const int z = sprite ? sprite->getZOrder() : 0;
  if (sprite) sprite->removeFromParentAndCleanup(true);
  engine::Sprite* clip = SpriteManager::spriteWithFrame("bomb0001.png");
  batchNode = SpriteManager::batchNode("all-objects.pvr.ccz");
  batchNode->addChild(clip);
  if (container()) container()->addChild(batchNode, z);
  clip->setScale(0.5f);
  setClip(clip);
}

void Bomb::updatePosition() {
  if (!body() || !clip()) return;
  const b2Vec2 p = body()->GetPosition();
  // The picture sits 2 units below the body's centre, whatever the angle.
  clip()->setPosition({ptmRatio * p.x, ptmRatio * p.y - 2});
  clip()->setRotation(-engine::radiansToDegrees(body()->GetAngle()));
}

void Bomb::startTimer() {
  // A fuse already burning is left alone; a second start would add another spark and another
  // countdown.
  if (isFuseBurning) return;
  isFuseBurning = true;
  fuseSeconds = kFuseSeconds;
  engine::Node* bomb = clip();
  if (!bomb) return;
  bomb->runAction(SpriteManager::playFrames(SpriteManager::frames("bomb", 2, 10), kFuseFrameDelay, false));

  const engine::Size size = bomb->getContentSize();
  fuseSprite = SpriteManager::spriteWithFrame("bombfuse.png");
  bomb->addChild(fuseSprite);
  // The clip's upper right corner, in its own unscaled size; the clip's scale of 0.5 applies to
  // the spark as well.
  fuseSprite->setPosition({size.width, size.height});
  const auto seconds = static_cast<float>(fuseSeconds);
  fuseSprite->runAction(engine::BezierBy::create(seconds, {{-0.5f * size.width, 0}, {0, 0}, {0, kFuseDip}}));
  // Runs alongside the curve for the same number of seconds, so onTick() comes just as the spark
  // reaches the end of its path.
  fuseSprite->runAction(engine::Sequence::create(
      {engine::RotateBy::create(seconds, kFuseTurn), engine::CallFunc::create(this, &Bomb::onTick)}));
}

// The spark's sequence ends with a call into this object, so it has to stop first.
Bomb::~Bomb() {
  if (fuseSprite) fuseSprite->stopAllActions();
  if (clip()) clip()->stopAllActions();
}

void Bomb::onTick() { isFuseDone = true; }

void Bomb::destroyPhysBody() {
  if (clip()) clip()->stopAllActions();
  // Stopping the clip's actions does not stop those of its child, so the spark needs its own call.
  if (fuseSprite) fuseSprite->stopAllActions();  // the spark's end would light a bomb that is gone
  if (batchNode) {
    batchNode->removeFromParentAndCleanup(true);
    batchNode = nullptr;
  }
  GameObject::destroyPhysBody();
}
