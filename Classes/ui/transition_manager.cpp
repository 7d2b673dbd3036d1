/*
 * Puts a node into its start state, then queues a delay followed by the fade or movement that ends
 * the entrance. Home is the position read at the call, so the node must be laid out first; a
 * second call during a movement would take the displaced position as home.
 */
#include "ui/transition_manager.h"

#include <cstdlib>

#include "engine/actions.h"
#include "engine/node.h"

void TransitionManager::fadeIn(engine::Node* node, float delay) {
  if (!node) return;
  node->setOpacity(0);
  node->runAction(
      engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(kFadeTime)}));
}

void TransitionManager::moveFromByX(engine::Vec2 offset, engine::Node* node, float delay) {
  if (!node) return;
  const engine::Vec2 home = node->getPosition();
  node->setPosition({home.x + offset.x, home.y + offset.y});
  node->runAction(
      engine::Sequence::create({engine::DelayTime::create(delay), engine::MoveTo::create(kMoveTime, home)}));
}

int TransitionManager::jumpHeight(engine::Vec2 offset) {
  // Whole units, fraction dropped; huge offsets are capped before the conversion.
  const float up = offset.y < 0 ? -offset.y : offset.y;
  // The negated comparison also catches NaN, which has no defined conversion to int. An offset.y
  // of -37.8 gives 37, and 250 gives 100.
  if (!(up < kMaxJump)) return kMaxJump;
  return static_cast<int>(up);
}

void TransitionManager::moveFromBy(engine::Vec2 offset, engine::Node* node, float delay) {
  if (!node) return;
  const engine::Vec2 home = node->getPosition();
  node->setPosition({home.x + offset.x, home.y + offset.y});
  node->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay),
       engine::JumpTo::create(kMoveTime, home, static_cast<float>(jumpHeight(offset)), 1)}));
}
