/*
 * Dresses an egg for the state of its level and times its way in and out. Either initActive or
 * initDisabled chooses the picture and adds the number. The egg must already stand in its final
 * place when transitionIn is called, because that position is read as the target. The delays
 * depend on row and column within a page, so eggs at the same place on different pages move
 * together.
 */
#include "menus/egg_button.h"

#include <string>

#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "menus/menu_label.h"
#include "ui/sprite_manager.h"

namespace {

constexpr float kElasticPeriod = 0.75f;
constexpr float kFadeDelay = 1.2f;
constexpr float kFadeTime = 0.4f;
constexpr engine::Vec2 kStarsAt{84, 28};
constexpr engine::Vec2 kScoreAt{80, -10};
constexpr engine::Vec2 kNumberAt{84, 100};

// Index 20 is place 8 of the second page, which gives row 1 and column 2.
int rowOf(int index) { return (index % EggButton::kPerPage) / EggButton::kPerRow; }
int columnOf(int index) { return index % EggButton::kPerRow; }

// In a window 640 high this is 768, far enough above the top edge to keep an egg out of sight.
float aboveWindow() { return 1.2f * engine::Director::sharedDirector()->getWinSize().height; }

}  // namespace

EggButton* EggButton::create() {
  auto* egg = new EggButton();
  if (!egg->init()) {
    delete egg;
    return nullptr;
  }
  egg->autorelease();
  return egg;
}

void EggButton::showFrame(const char* name) {
  if (engine::SpriteFrame* frame = SpriteManager::frame(name)) {
    setDisplayFrame(frame);
  } else {
    engine::log("EggButton: frame %s is missing; the egg stays blank", name);
  }
}

void EggButton::initActive(int level, int bestScore, int starCount) {
  // Either a score or stars is enough to count as played.
  const bool played = bestScore != 0 || starCount != 0;
  showFrame(played ? "level-egg-played.png" : "level-egg-notplayed-AND-press.png");
  if (starCount > 0) {
    stars = SpriteManager::spriteWithFrame("level-" + std::to_string(starCount) + "-stars.png");
    stars->setPosition(kStarsAt);
    addChild(stars);
  }
  if (bestScore > 0)
    score = menu_label::add(this, std::to_string(bestScore), "shark30blue.fnt", kScoreAt, "EggButton");
  number = menu_label::add(this, std::to_string(level), "shark44red.fnt", kNumberAt, "EggButton");
}

void EggButton::initDisabled(int level) {
  showFrame("level-egg-locked.png");
  number = menu_label::add(this, std::to_string(level), "shark44gray.fnt", kNumberAt, "EggButton");
}

// Index 20 waits 2 x 0.4 / 3 + 0.4, about 0.67 s. The second row starts at 0.4 s, before the first
// row's last egg at 0.67 s.
float EggButton::dropDelay(int index) { return columnOf(index) * 0.4f / 3 + rowOf(index) * 0.4f; }

float EggButton::flyDelay(int index) { return columnOf(index) * 0.2f / 3 + rowOf(index) * 0.2f; }

void EggButton::transitionIn(int index) {
  const engine::Vec2 home = getPosition();
  setPosition({home.x, aboveWindow()});
  const float delay = dropDelay(index);
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay),
       engine::EaseElasticOut::create(engine::MoveTo::create(kDropTime, home), kElasticPeriod)}));
  // Stars and score fade in from 1.2 to 1.6 s after the egg starts to move, while the 2 s elastic
  // drop is still settling. Either may be null.
  for (engine::Node* extra : {static_cast<engine::Node*>(stars), static_cast<engine::Node*>(score)}) {
    if (!extra) continue;
    extra->setOpacity(0);
    extra->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay + kFadeDelay), engine::FadeIn::create(kFadeTime)}));
  }
}

void EggButton::transitionOut(int index) {
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(flyDelay(index)),
       engine::EaseElasticOut::create(engine::MoveTo::create(kFlyTime, {getPositionX(), aboveWindow()}),
                                      kElasticPeriod)}));
}
