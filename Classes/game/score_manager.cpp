/*
 * Turns destroyed objects into points and shows each award on screen. handleScore drives it: it
 * looks up the value, clears the object's scorePending flag, starts a floating number, rewrites
 * the score line and passes the object to GameHooks. The numbers live in a layer of their own,
 * where freePlace compares them with each other, and each removes itself when its animation ends.
 * Without a layer or a label the points are still counted, only not drawn.
 */
#include "game/score_manager.h"

#include <cmath>
#include <cstdio>

#include "engine/actions.h"
#include "level/item.h"
#include "objects/game_object.h"
#include "physics/game_hooks.h"
#include "physics/physic_manager.h"
#include "ui/localized_string.h"
#include "ui/string_util.h"

namespace {
constexpr int kScoresDepth = 1000;
constexpr float kNumberRise = 30.0f;  // the number starts this far above the object
constexpr float kNumberStack = 0.8f;  // numbers stacked this share of their height apart
constexpr int kMostStacked = 6;
}  // namespace

ScoreManager* ScoreManager::sharedScoreManager() {
  static ScoreManager* instance = [] {
    auto* keeper = new ScoreManager();  // kept for the process
    PhysicManager::sharedPhysicManager()->levelContext()->score = keeper;
    return keeper;
  }();
  return instance;
}

ScoreManager::~ScoreManager() = default;

// The tests run in order, so material decides before type: a BOX_GIFT earns nothing as a bonus,
// yet pays 100 once its material is MATERIAL_COLLECTED_GIFT.
int ScoreManager::pointsFor(const Item* item) {
  if (!item) return 0;
  if (item->material == MATERIAL_COLLECTED_GIFT) return 100;
  if (item->material == MATERIAL_GLASS) return 500;
  if (item->isEnemy()) return 1000;
  if (item->isBonus() && item->type != BOX_GIFT) return 1000;
  return 0;
}

// The old numbers leave with their layer before a new one is made. A null layer gives a scores
// layer without a parent, and showFloatingNumber then draws nothing.
void ScoreManager::setLayer(engine::Node* layer) {
  if (scoresLayer_ && scoresLayer_->getParent()) scoresLayer_->removeFromParentAndCleanup(true);
  gameLayer_ = layer;
  scoresLayer_ = engine::Layer::create();
  if (gameLayer_) gameLayer_->addChild(scoresLayer_, kScoresDepth);
}

void ScoreManager::setScoreLabel(engine::Label* label) { scoreLabel_ = label; }

void ScoreManager::setScore(int value) {
  score_ = value;
  if (!scoreLabel_) return;
  scoreLabel_->setString(scoreText(LocalizedString("SCORE"), score_));
}

std::string ScoreManager::scoreText(const char* format, int score) {
  return StringUtil::fillFirstConversion(format, [score](const char* q, std::string& out) -> const char* {
    // Only flags, a small width and d or i are honoured ("%04d"); the conversion is rebuilt
    // from those characters alone.
    std::string conversion = "%";
    while (*q == '0' || *q == '-' || *q == '+' || *q == ' ') conversion += *q++;
    // The loop takes no more digits once the width reaches 100, so a long run of digits cannot
    // overflow it. Widths of 32 or more are refused, which keeps the result inside number. For
    // "%04d" and a score of 50 the rebuilt conversion is "%04d" and the text "0050".
    int width = 0;
    while (*q >= '0' && *q <= '9' && width < 100) width = width * 10 + (*q++ - '0');
    if ((*q != 'd' && *q != 'i') || width >= 32) return nullptr;
    if (width > 0) conversion += std::to_string(width);
    conversion += 'd';
    char number[48];
    std::snprintf(number, sizeof number, conversion.c_str(), score);
    out += number;
    return q;
  });
}

void ScoreManager::clearScores() {
  if (scoresLayer_) scoresLayer_->removeAllChildrenWithCleanup(true);
}

// The flag is cleared before the other calls, so a second call for the same object adds nothing.
// Glass destroyed at a score of 1200 makes it 1700 once.
void ScoreManager::handleScore(GameObject* object) {
  if (!object || object->isAlive) return;
  const int points = pointsFor(object->item());
  if (points == 0 || !object->scorePending) return;
  object->scorePending = false;
  showFloatingNumber(object, points);
  setScore(score_ + points);
  GameHooks::get().handleDestroyed(object);
}

void ScoreManager::showFloatingNumber(const GameObject* object, int points) {
  const engine::Node* sprite = object->clip();
  if (!scoresLayer_ || !gameLayer_ || !sprite) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", points);
  engine::Label* label = engine::Label::createWithBMFont(text, "shark44white.fnt");
  if (!label) return;
  switch (object->item()->type) {
    case CHICKEN_RED:
      label->setColor({255, 0, 0});
      break;
    case CHICKEN_BLUE:
      label->setColor({0, 255, 255});
      break;
    case CHICKEN_YELLOW:
      label->setColor({253, 255, 0});
      break;
    default:
      break;
  }
  scoresLayer_->addChild(label, kScoresDepth);
  // The sprite's position is in its parent's coordinates, so it goes through world space to reach
  // those of the game layer.
  engine::Vec2 at = sprite->getPosition();
  if (const engine::Node* parent = sprite->getParent()) at = parent->convertToWorldSpace(at);
  at = gameLayer_->convertToNodeSpace(at);
  label->setPosition(freePlace(label, {at.x, at.y + kNumberRise}));
  label->runAction(engine::MoveBy::create(0.15f, {0, 20}));
  label->runAction(engine::Sequence::create({
      engine::ScaleTo::create(0.15f, 1.2f),
      engine::ScaleTo::create(0.075f, 1.0f),
      engine::FadeOut::create(0.15f),
      engine::CallFunc::create([this, label] { cleanupSprite(label); }),
  }));
}

// With a content height of 50 each step is 40: a new number at 130, near one that has risen to
// 150, tries 170, is still only 20 away, and settles at 210. After six steps it stays where it is,
// covered or not.
engine::Vec2 ScoreManager::freePlace(const engine::Node* label, engine::Vec2 at) const {
  // Kills close together would print their numbers over each other ("10001000"): a new number
  // climbs above every number still on screen that it would cover.
  const float height = label->getContentSize().height * kNumberStack;
  for (int climb = 0; climb < kMostStacked; ++climb) {
    bool covers = false;
    for (const engine::Node* other : scoresLayer_->getChildren()) {
      if (other == label) continue;
      const float reach = (label->getContentSize().width + other->getContentSize().width) * 0.5f;
      const engine::Vec2 p = other->getPosition();
      covers = covers || (std::fabs(p.x - at.x) < reach && std::fabs(p.y - at.y) < height);
    }
    if (!covers) break;
    at.y += height;
  }
  return at;
}

void ScoreManager::cleanupSprite(engine::Node* label) {
  if (label) label->removeFromParentAndCleanup(true);
}
