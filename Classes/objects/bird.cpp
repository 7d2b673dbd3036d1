#include "objects/bird.h"

#include "physics/game_hooks.h"
#include "physics/physic_manager.h"

namespace {
constexpr float kRemainsSize = 40.0f;  // level units
}

void Bird::createGameObjectWithWorld(b2World* world, double ptm, float x, float y, Item* item,
                                     engine::Sprite* sprite, engine::Node* container) {
  namePrefix = colour().name;
  spriteOffsetY = colour().spriteOffsetY;
  GameObject::createGameObjectWithWorld(world, ptm, x, y, item, sprite, container);
}

void Bird::makeChickenBody(float x, float y, const b2Vec2* vertices, int count) {
  b2Body* body = makeBody(commonBodyDef(x, y));
  b2PolygonShape shape;
  shape.Set(vertices, count);
  const b2FixtureDef fixture = commonFixtureDef(&shape);
  body->CreateFixture(&fixture);
  body->SetBullet(true);
}

void Bird::destroyPhysBody() {
  // Chickens own their picture (the base removal leaves self-animating sprites alone).
  if (clip()) {
    clip()->removeFromParentAndCleanup(true);
    setClip(nullptr);
  }
  GameObject::destroyPhysBody();
}

void Bird::updatePosition() {
  if (!body() || !clip()) return;
  const b2Vec2 p = body()->GetPosition();
  clip()->setPosition({ptmRatio * p.x, ptmRatio * p.y + spriteOffsetY});
  clip()->setRotation(body()->GetAngle() * -57.29578f);
}

void Bird::explode() {
  GameHooks::get().playEffect(colour().explodeSound);
  Item* remains = Item::create();
  const engine::Vec2 at = clip() ? clip()->getPosition()
                                 : engine::Vec2{body()->GetPosition().x * ptmRatio, body()->GetPosition().y * ptmRatio};
  remains->x = at.x;
  remains->y = at.y;
  remains->width = kRemainsSize;
  remains->height = kRemainsSize;
  remains->type = ITEM_EXPLODED_CHICKEN;
  remains->material = item()->type;
  remains->setImageName("figures_square_stone.png");
  remains->rotation = 0;
  PhysicManager::sharedPhysicManager()->pendingItems.emplace_back(remains);
  remains->release();
}

void Bird::showFallAnimation() { isFalling = true; }

void Bird::stopFallAnimation() { isFalling = false; }

void Bird::showFeathers() { GameHooks::get().playEffect(colour().feathersSound); }
