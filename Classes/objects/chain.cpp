/*
 * Builds a chain as separate Ball objects, each with an Item of its own, and pins each to the one
 * before with a revolute joint. The links are shared between the chain and the level's object
 * list, so dropping the chain's references leaves their bodies in the world. The nearest-link
 * lookup reads the chain's own list and therefore finds nothing after destroyPhysBody.
 */
#include "objects/chain.h"

#include <cmath>

#include "engine/log.h"
#include "engine/sprite.h"
#include "objects/blocks.h"
#include "objects/level_context.h"
#include "ui/sprite_manager.h"

namespace {

constexpr float kRingWidth = 15.0f;
constexpr float kStickWidth = 6.0f;
constexpr float kLinkHeight = 18.0f;
constexpr int kRingDepth = 70;
constexpr int kStickDepth = 71;
// Links touch only the ground (category 4), never blocks or each other.
constexpr uint16 kLinkCategory = 0x0001;
constexpr uint16 kLinkMask = 0x0004;

// Shared by every chain; chains never let joined links collide.
b2RevoluteJointDef jdc;

engine::Sprite* linkSprite(const Item* link) {
  engine::SpriteFrame* frame = SpriteManager::frame(link->imageName());
  if (!frame) return nullptr;
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
  const engine::Size size = sprite->getContentSize();
  if (size.width > 0 && size.height > 0) {
    // The 0.2 is added to the factor, not to the size: a frame 30 wide for a 15-unit ring gets 0.5
    // + 0.2 = 0.7 and is drawn 21 wide.
    sprite->setScale(link->width / size.width + 0.2f, link->height / size.height + 0.2f);
  }
  return sprite;
}

}  // namespace

void Chain::createPhysBody(float x, float y, engine::Sprite* sprite) {
  if (sprite) sprite->removeFromParentAndCleanup(true);
  setClip(nullptr);
  const Item* chainItem = item();
  // A negative count becomes zero; cast to size_t it would ask reserve for a huge size.
  const int n = chainItem->links > 0 ? chainItem->links : 0;
  links_.clear();
  linkItems_.clear();
  links_.reserve(static_cast<std::size_t>(n));
  linkItems_.reserve(static_cast<std::size_t>(n));
  jdc.collideConnected = false;
  engine::log("create chain %d %d", n, chainItem->id);

  GameObject* previous = nullptr;
  for (int i = 0; i < n; ++i) {
    const float d = kLinkSpacing * static_cast<float>(i);
    Item* link = Item::create();
    // Rotation 0 hangs the links straight down: link 2 has d = 30 and lands at (x, y - 30).
    link->x = x + d * std::sin(angle);
    link->y = y - d * std::cos(angle);
    link->type = CHAIN_LINKS;
    link->id = chainItem->id;
    link->rotation = chainItem->rotation;
    const bool ring = i % 2 == 0;
    link->width = ring ? kRingWidth : kStickWidth;
    link->height = kLinkHeight;
    link->setImageName(ring ? chainItem->imageName() : std::string("figures_chain-stick.png"));

    engine::Sprite* picture = linkSprite(link);
    if (picture && container()) container()->addChild(picture, ring ? kRingDepth : kStickDepth);

    Ball* ball = Ball::create();
    ball->setLevel(level());
    ball->createGameObjectWithWorld(world(), ptmRatio, link->x, link->y, link, picture, container());
    if (previous && previous->body() && ball->body()) {
      // The pivot is the new link's centre, in metres. A link without a body is joined on neither
      // side, which leaves a gap in the chain.
      jdc.Initialize(previous->body(), ball->body(), b2Vec2(link->x / ptmRatio, link->y / ptmRatio));
      world()->CreateJoint(&jdc);
    }
    ball->chain = this;
    links_.emplace_back(ball);
    linkItems_.emplace_back(link);
    if (level()) level()->gameObjects.emplace_back(ball);
    if (b2Body* body = ball->body(); body && body->GetFixtureList()) {
      b2Fixture* fixture = body->GetFixtureList();
      b2Filter filter = fixture->GetFilterData();
      filter.categoryBits = kLinkCategory;
      filter.maskBits = kLinkMask;
      fixture->SetFilterData(filter);
    }
    previous = ball;
    ball->release();  // held by links_ and the level's list
    link->release();
  }
}

b2Body* Chain::getConnectedRingAtX(float x, float y) const {
  b2Body* best = nullptr;
  // Compared with squared metres, so a link about 1000 m away or farther is not picked.
  float bestDistance = 999999.0f;
  for (GameObject* link : links_) {
    b2Body* body = link->body();
    if (!body) continue;
    const b2Vec2 p = body->GetPosition();
    const float dx = p.x - x;
    const float dy = p.y - y;
    const float d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = body;
    }
  }
  return best;
}

void Chain::destroyPhysBody() {
  links_.clear();
  linkItems_.clear();
  engine::log("destroy chain");
  isAlive = false;
}
