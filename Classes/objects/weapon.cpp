/*
 * Gives a dropped weapon its body, its composite picture, its flight and its explosion effects.
 * The material code selects a row of one constant table, and every stage reads its numbers from
 * that row. Creation swaps the plain sprite for a clip holding a flame trail and the weapon
 * picture, each frame then renews the push, and the contact rules call showExplosion when the
 * weapon goes off. Explosion pictures are added to the container rather than to the clip, so they
 * don't depend on the weapon's own picture.
 */
#include "objects/weapon.h"

#include "engine/actions.h"
#include "engine/sprite.h"
#include "objects/level_context.h"
#include "physics/game_hooks.h"
#include "ui/sprite_manager.h"

namespace {

// The first row is also the fallback of kindOf, so reordering the rows changes what an unknown
// material code becomes.
const Weapon::Kind kKinds[] = {
    {WEAPON_AIRSTRIKE, -25, 0, 1.0f, 0.2f, 1.2f, 0.5f, 0.5f, "SFX-AirStrikeIgnition_01.m4a", "bomb.mp3"},
    {WEAPON_METEOR, -40, -90, 1.0f, 1.0f, 0.5f, 2.0f, 1.0f, "SFX-MeteorIgnition_01.m4a",
     "SFX-MeteorExplosion_01.m4a"},
    {WEAPON_NUKEBOMB, -20, 0, 1.0f, 0.5f, 1.2f, 0.5f, 0.5f, "SFX-NukeBombIgnition_01.m4a",
     "SFX-NukeBombExplosion_01.m4a"},
};

constexpr float kShrink = 0.7f;
constexpr float kMissileBlast = 0.3f;  // seconds
constexpr float kNukeBlast = 1.7f;     // seconds

// Runs `grow` on the sprite, then takes it out of `container`.
void playAndRemove(engine::Node* container, engine::Node* sprite, engine::FiniteTimeAction* grow) {
  // The sprite must already be a child of the container, as removal is the last step of the
  // sequence. The container is captured as a plain pointer, without a reference.
  sprite->runAction(engine::Sequence::create(
      {grow,
       engine::CallFuncN::create([container](engine::Node* node) { container->removeChild(node, true); })}));
}

}  // namespace

const Weapon::Kind& Weapon::kindOf(int material) {
  for (const Kind& kind : kKinds) {
    if (kind.material == material) return kind;
  }
  return kKinds[0];
}

void Weapon::createPhysBody(float x, float y, engine::Sprite* sprite) {
  // Size and density are set before the base call, which makes the body. An item 40 units wide
  // gets a body 28 units wide, while the picture still uses the full item size.
  halfWidth *= kShrink;
  halfHeight *= kShrink;
  density = 2.0f;
  Box::createPhysBody(x, y, sprite);

  const Kind& kind = kindOf(item()->material);
  const float width = item()->width;
  const float height = item()->height;
  engine::Sprite* clip = engine::Sprite::create();
  // Sized like the item so that pictures placed at half its size sit on the body's centre.
  clip->setContentSize({width, height});
  if (sprite && sprite->getParent()) {
    sprite->getParent()->addChild(clip, sprite->getZOrder());
    clip->setPosition(sprite->getPosition());
    // Removal comes last: it may free the sprite, whose parent, position and z-order the clip has
    // just taken over.
    sprite->getParent()->removeChild(sprite, true);
  } else if (container()) {
    container()->addChild(clip);
    clip->setPosition({x, y});
  }
  setClip(clip);

  engine::Sprite* trail = SpriteManager::spriteWithFrame("weapon-flametrail.png");
  trail->setRotation(kind.trailRotation);
  trail->setScale(kind.trailScaleX, kind.trailScaleY);
  // For the air strike, an item 40 units wide puts the trail at x = 48 and the picture at x = 20,
  // so the flame sits behind a weapon pushed towards negative x. The meteor's trail sits two
  // heights up instead.
  trail->setPosition({kind.trailX * width, kind.trailY * height});
  clip->setScale(kind.clipScale);
  clip->addChild(trail, 0);
  engine::Sprite* picture = SpriteManager::spriteWithFrame(item()->imageName());
  picture->setPosition({0.5f * width, 0.5f * height});
  clip->addChild(picture, 1);

  GameHooks::get().playEffect(kind.ignition);
}

void Weapon::updatePosition() {
  GameObject::updatePosition();
  b2Body* b = body();
  if (!b || b->GetType() != b2_dynamicBody) return;
  if (!b->IsAwake()) b->SetAwake(true);
  // Box2D clears forces after a step, so the push has to be applied again each frame. It is a
  // force, not a speed: -25 N on a 2 kg body accelerates it by 12.5 m/s² to the left.
  b->ApplyForce(b2Vec2(kindOf(item()->material).push, 0), b->GetWorldCenter(), true);
}

// Only the pictures need a container and a clip; the sound and the nuke's effect on the level
// happen without them.
void Weapon::showExplosion() {
  const Kind& kind = kindOf(item()->material);
  engine::Node* layer = container();
  engine::Node* self = clip();
  if (layer && self) {
    const engine::Vec2 at = self->getPosition();
    switch (kind.material) {
      case WEAPON_METEOR:
        SpriteManager::sharedSpriteManager()->showMeteorExplosion(layer, at);
        break;
      case WEAPON_NUKEBOMB: {
        engine::Sprite* glow = SpriteManager::spriteWithFrame("title-screen-glow.png");
        glow->setPosition(at);
        glow->setScale(2.0f);
        layer->addChild(glow);
        // The glow shrinks from scale 2 to 0.5 while the ring below grows, both fading out over
        // the same 1.7 seconds.
        playAndRemove(layer, glow,
                      engine::Spawn::create(
                          {engine::ScaleTo::create(kNukeBlast, 0.5f), engine::FadeOut::create(kNukeBlast)}));
        engine::Node* ring = engine::Sprite::create("title-screen-dust-ring.pvr.ccz");
        // An empty sprite stands in when the picture can't be loaded, so the calls below have a
        // node to work on.
        if (!ring) ring = engine::Sprite::create();
        ring->setPosition(at);
        ring->setScale(0.3f, 0.4f);
        layer->addChild(ring);
        playAndRemove(layer, ring,
                      engine::Spawn::create({engine::ScaleTo::create(kNukeBlast, 1.5f, 0.6f),
                                             engine::FadeOut::create(kNukeBlast)}));
        break;
      }
      // Covers the air strike and, through the fallback row, unknown material codes.
      default: {
        engine::Sprite* blast = SpriteManager::spriteWithFrame("explosion.png");
        blast->setPosition(at);
        blast->setScale(0.5f);
        layer->addChild(blast, self->getZOrder());
        playAndRemove(layer, blast,
                      engine::Spawn::create({engine::ScaleTo::create(kMissileBlast, 1.0f),
                                             engine::RotateBy::create(kMissileBlast, 90),
                                             engine::FadeOut::create(kMissileBlast)}));
        SpriteManager::sharedSpriteManager()->showMissileExplosion(layer, at);
        break;
      }
    }
  }
  GameHooks::get().playEffect(kind.explosion);
  if (kind.material == WEAPON_NUKEBOMB && level() && level()->actions) level()->actions->explodeAll();
}
