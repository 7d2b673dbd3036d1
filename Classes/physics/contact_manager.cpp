/*
 * Turns collisions and blasts into broken objects, dead chickens, opened gifts and further
 * explosions. The listener records each object's speed as a contact begins, and after the solver
 * has run it passes the strongest impulse with those speeds to the rules. The rules mark objects
 * dead through isAlive, start effects and report to the score keeper. An explosion calls the same
 * rules for its neighbours, so one hit can set off a chain that runs to its end inside a single
 * call.
 */
#include "physics/contact_manager.h"

#include <box2d/b2_distance.h>  // not part of box2d.h

#include <cstdio>
#include <cstdlib>

#include "level/item.h"
#include "objects/game_object.h"
#include "objects/level_context.h"
#include "physics/game_hooks.h"
#include "physics/physic_manager.h"

namespace {

// Sprite positions are level units; effects are placed 10 units below an object's centre.
constexpr float kEffectDrop = 10.0f;

void play(const char* file) { GameHooks::get().playEffect(file); }

// A chicken killed by a hit or by an explosion: feathers for a hit, its explosion when forced.
void chickenDies(GameObject* go, bool forced) {
  go->isAlive = false;
  if (forced) {
    go->explode();
  } else {
    go->showFeathers();
  }
  ContactManager::handleChickenDie();
}

// Distance between the first fixtures of two bodies, radii included (0 when they overlap).
float shapeDistance(const b2Body* a, const b2Body* b) {
  // Both bodies need at least one fixture; createExplosion checks this before it calls. Only the
  // first fixture counts, so further shapes of a body don't affect its distance.
  const b2Fixture* fa = a->GetFixtureList();
  const b2Fixture* fb = b->GetFixtureList();
  b2DistanceInput input;
  input.proxyA.Set(fa->GetShape(), 0);
  input.proxyB.Set(fb->GetShape(), 0);
  input.transformA = a->GetTransform();
  input.transformB = b->GetTransform();
  input.useRadii = true;
  b2SimplexCache cache;
  // A count of 0 tells b2Distance that the cache holds no earlier result to start from.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance;
}

}  // namespace

ContactManager* ContactManager::sharedContactManager() {
  static ContactManager* instance = new ContactManager();  // kept for the process
  return instance;
}

void ContactManager::handleChickenDie() {
  char file[32];
  // lrand48 is never negative, so the number runs from 1 to 5: a draw of 7 gives 7 % 5 + 1 = 3.
  std::snprintf(file, sizeof file, "chicken_die%ld.mp3", lrand48() % 5 + 1);
  play(file);
  PhysicManager::sharedPhysicManager()->checkComradesDie();
}

// Below an impulse of 1 only a weapon reacts. From there on the rules are separate tests, not
// alternatives, so an object can meet several of them, and the score keeper is told even about
// objects that survived.
void ContactManager::handleObject(GameObject* go, float otherSpeed, float impulse, float otherY,
                                  bool forced) {
  Item* item = go->item();
  if (impulse < 1) {
    if (item->type == ITEM_WEAPON) createExplosion(go);
    return;
  }

  const float s = go->contactSpeed;
  engine::Vec2 at = GameObject::spritePosition(go);
  at.y -= kEffectDrop;
  GameHooks& hooks = GameHooks::get();

  // The isAlive test keeps a chicken or egg from dying, and being mourned, twice.
  if (item->isEnemy() && go->isAlive) {
    switch (item->type) {
      case CHICKEN_YELLOW:
        go->isAlive = false;
        handleChickenDie();
        if (forced) {
          go->explode();
        } else {
          go->showFeathers();
        }
        break;
      case CHICKEN_RED: {
        // A red chicken dies from a faster object above it. With its own speed at 2, a speed of 7
        // is enough (more than 3 * 2) but 5 only knocks it.
        const bool struckFromAbove =
            (s < 1 || otherSpeed > 3 * s) && otherSpeed > 1 && GameObject::spritePosition(go).y < otherY;
        if (forced || struckFromAbove) {
          chickenDies(go, forced);
        } else {
          go->showKnockAnimation();
        }
        break;
      }
      case CHICKEN_BLUE: {
        // contactSpeed dates from the start of the contact, whereas the vertical velocity is read
        // from the body now. A blue chicken can therefore die at a contact speed of 0.5 if it is
        // moving up or down faster than 1 m/s.
        const bool flying = go->body() && b2Abs(go->body()->GetLinearVelocity().y) > 1 && s > 0.1f;
        if (forced || s > 1 || flying) {
          chickenDies(go, forced);
        } else {
          go->showKnockAnimation();
        }
        break;
      }
      case CHICKEN_BORED:
        go->isAlive = false;
        break;
      case EGG:
        // Impulses from 1 to 2 leave the egg whole; a forced hit arrives with 10 and breaks it.
        if (impulse > 2) {
          go->isAlive = false;
          play("egg_break.mp3");
          hooks.showEggExplosion(go->container(), at);
        }
        break;
      default:
        break;
    }
  }

  if (item->type == PENTA) {
    // The gems' shard effects are drawn swapped: each gem shows the other one's shards.
    hooks.showSextaExplosion(go->container(), at);
    go->isAlive = false;
    play("glass_breaking.mp3");
  }
  if (item->type == SEXTA) {
    hooks.showPentaExplosion(go->container(), at);
    go->isAlive = false;
    play("glass_breaking.mp3");
  }
  // scorePending makes the gift open once. It stays alive, so later hits still reach the other
  // rules.
  if (item->type == BOX_GIFT && go->scorePending) {
    PhysicManager::sharedPhysicManager()->coinDropPoint = at;
    go->scorePending = false;
    PhysicManager::showFrame(go->clip(), "figures_box_gift-open.png");
    play("OpenTreasure.mp3");
  }
  if (item->material == MATERIAL_GLASS) {
    go->isAlive = false;
    hooks.showGlassExplosion(go->container(), go->clip());
    play("glass_breaking.mp3");
  }
  // A bomb only has its timer started here, while TNT goes off at once.
  if (item->type == BOMB) go->startTimer();
  if (item->type == BOX_TNT) createExplosion(go);
  if (LevelContext* level = go->level(); level && level->score) level->score->handleScore(go);
  if (item->type == ITEM_WEAPON) createExplosion(go);
}

void ContactManager::createExplosion(GameObject* go) {
  // Must come first: a neighbour set off below runs this method too, and its search would
  // otherwise hit this object again and recurse without end.
  go->isAlive = false;
  const Item* item = go->item();
  float push = 6.0f;
  float reach = 2.0f;
  if (item->type == ITEM_WEAPON) {
    go->showExplosion();
    push = 8.0f;
    reach = 4.0f;
  } else {
    GameHooks::get().showBombExplosion(go->container(), GameObject::spritePosition(go));
    GameHooks::get().handleExplosion();
  }
  play(item->type == BOMB ? "bomb.mp3" : "tnt_explosion.mp3");

  b2Body* centre = go->body();
  if (!centre || !centre->GetFixtureList()) return;
  // GetNext() is read after the rules have run on a body, so a rule must not destroy that body on
  // the spot. Box2D also forbids this during its contact callbacks.
  for (b2Body* body = centre->GetWorld()->GetBodyList(); body; body = body->GetNext()) {
    GameObject* other = GameObject::fromBody(body);
    if (!other || other == go || !body->GetFixtureList()) continue;
    // Measured between surfaces, not centres, so a large object is reached even when its centre
    // lies beyond the limit.
    if (shapeDistance(body, centre) >= reach) continue;
    const Item* otherItem = other->item();
    if (otherItem->isStatic || otherItem->notExplodable()) continue;
    if (body->GetType() == b2_dynamicBody) {
      body->SetAwake(true);
      // Farther objects within the reach are pushed harder: the push grows with the distance.
      body->ApplyLinearImpulse(push * (body->GetWorldCenter() - centre->GetWorldCenter()),
                               body->GetWorldCenter(), true);
    }
    if (otherItem->isDestroyable() && other->isAlive && item->isExplodable()) {
      // The impulse of 10 passes every threshold, and the forced flag decides the chicken rules,
      // so the zero speed and height don't matter.
      handleObject(other, 0, 10, 0, true);
    }
  }
}

void MyContactListener::BeginContact(b2Contact* contact) {
  if (ContactManager::sharedContactManager()->frameCount < ContactManager::kQuietFrames) return;
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  GameObject* a = GameObject::fromBody(bodyA);
  GameObject* b = GameObject::fromBody(bodyB);
  if (!a || !b) return;
  if (!a->item()->isDestroyable() && !b->item()->isDestroyable()) return;
  // Taken now because the solver will change the velocities before PostSolve. The value is kept
  // per object, not per contact, so a newer contact overwrites it.
  a->contactSpeed = bodyA->GetLinearVelocity().Length();
  b->contactSpeed = bodyB->GetLinearVelocity().Length();
}

void MyContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  if (ContactManager::sharedContactManager()->frameCount < ContactManager::kQuietFrames) return;
  GameObject* a = GameObject::fromBody(contact->GetFixtureA()->GetBody());
  GameObject* b = GameObject::fromBody(contact->GetFixtureB()->GetBody());
  if (!a || !b) return;
  if (!a->item()->isDestroyable() && !b->item()->isDestroyable()) return;
  if (!a->isAlive || !b->isAlive) return;
  float strongest = 0;
  // Only the first pointCount impulses are valid.
  for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
    strongest = b2Max(strongest, impulse->normalImpulses[i]);
  }
  // One object faster than 1 m/s is enough; two that met slowly are left alone however hard they
  // press on each other.
  if (a->contactSpeed <= 1 && b->contactSpeed <= 1) return;
  // Both heights are read before either call, since the rules for the first object may change its
  // sprite. The second object is handled even if the first has just died.
  const float ay = GameObject::spritePosition(a).y;
  const float by = GameObject::spritePosition(b).y;
  ContactManager* rules = ContactManager::sharedContactManager();
  rules->handleObject(a, b->contactSpeed, strongest, by, false);
  rules->handleObject(b, a->contactSpeed, strongest, ay, false);
}
