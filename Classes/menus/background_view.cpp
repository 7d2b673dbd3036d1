#include "menus/background_view.h"

#include <cmath>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "level/levels.h"
#include "physics/physic_manager.h"
#include "ui/scale_manager.h"
#include "ui/sprite_manager.h"

namespace {

struct ThemeLayout {
  const char* name;
  float skyY;
  float foregroundY;
};
constexpr ThemeLayout kThemes[] = {{"basic", 70, -185}, {"snow", 170, -215}, {"wildwest", 120, -75}};

const ThemeLayout& layoutOf(const std::string& theme) {
  for (const ThemeLayout& t : kThemes) {
    if (theme == t.name) return t;
  }
  return kThemes[0];
}

// The far hills' picture is a 320 px strip with 96 px more hillside below it, so that taller
// windows (1024 x 768) show no sky between the far and the near hills; anchored at the strip's
// centre, it stands where the bare strip would.
constexpr float kFarHillsStrip = 320;
constexpr float kFarHillsBelow = 96;
constexpr float kFarHillsAnchorY =
    (kFarHillsStrip * 0.5f + kFarHillsBelow) / (kFarHillsStrip + kFarHillsBelow);

constexpr float kPulse = 1.4f;      // seconds each way
constexpr float kSnowTurn = 10.0f;  // seconds per 45 degrees
constexpr int kSnowDepth = 10;
constexpr int kSnowWarmUp = 2000;  // updates run before the first frame
constexpr float kSnowStep = 1.0f / 60.0f;

// The engine's snow preset with the snow theme's settings. The emitter draws from its own random
// sequence, so the snow never shifts the game's lrand48 draws.
engine::ParticleSystem* makeSnowfall() {
  engine::ParticleSystem* p = engine::ParticleSystem::createSnow(700);
  p->setPosition(240, 340);
  p->setPosVar(engine::Vec2(480, 0));
  p->setLife(200);
  p->setLifeVar(0);
  p->setDuration(engine::ParticleSystem::kDurationInfinity);
  p->setStartSize(10);
  p->setStartSizeVar(1);
  p->setEndSize(10);
  p->setEndSizeVar(0);
  p->setGravity(engine::Vec2(0, -1));
  p->setSpeed(3);
  p->setSpeedVar(1);
  p->setEmissionRate(1);
  p->setTangentialAccel(0);
  p->setTangentialAccelVar(0.5f);
  p->setRadialAccel(0);
  p->setRadialAccelVar(0.5f);
  p->setAngle(-90);
  p->setAngleVar(5);
  p->setTexture(engine::TextureCache::sharedTextureCache()->addImage("snowflake.png"));
  return p;
}

// The sun's ten places along the sky, as a share of the window: place i stands at
// (288 - 76.8 i, 160) from the centre of the 960 x 640 design window.
engine::Vec2 sunPlace(int i, float rsW, float rsH) {
  return {(480 - (static_cast<float>(i) * 76.8f + 192)) * rsW, 160 * rsH};
}

// Whether a disc of radius r at `at` (from the window centre, y up) is clear of every level item.
// The play field is drawn at 1.5 px per level unit, scaled to the window height and centred.
bool clearOfItems(engine::Vec2 at, float r, const Levels& level, float rsH) {
  for (const engine::Ptr<Item>& item : level.items) {
    if (!item || !item->visible) continue;
    const float a = item->rotation * 3.14159265f / 180;
    const float c = std::fabs(std::cos(a));
    const float s = std::fabs(std::sin(a));
    const float hx = 0.75f * rsH * (item->width * c + item->height * s);
    const float hy = 0.75f * rsH * (item->width * s + item->height * c);
    const float x = (1.5f * item->x - 480) * rsH;
    const float y = (280 + 1.5f * item->y) * rsH;
    if (std::fabs(x - at.x) < hx + r && std::fabs(y - at.y) < hy + r) return false;
  }
  return true;
}

engine::Action* pulse(float from, float to) {
  return engine::RepeatForever::create(
      engine::Sequence::create({engine::ScaleTo::create(kPulse, from), engine::ScaleTo::create(kPulse, to)}));
}

engine::Action* drift(float distance, float seconds) {
  return engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveBy::create(seconds, {distance, 0}), engine::MoveBy::create(0, {-distance, 0})}));
}

// Puts `second` right after `first`, overlapping by one unit.
void join(engine::Node* first, engine::Node* second) {
  second->setPosition(first->getPosition());
  second->setPosition({second->getPosition().x + (second->getContentSize().width * second->getScaleX() - 1),
                       second->getPosition().y});
}

}  // namespace

BackgroundView* BackgroundView::create() {
  auto* view = new BackgroundView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

void BackgroundView::initInGame() {
  inGame = true;
  const PhysicManager* pm = PhysicManager::sharedPhysicManager();
  const int level = pm->levels ? pm->levels->level : pm->selectedLevel;
  // Each level shows its own stretch of the theme's hills and its own clouds.
  variant = level;
  // Level 1 has the sun furthest right and level 10 furthest left: the place counts from 0.
  createBG(Levels::getLevelTheme(level), ((level - 1) % 10 + 10) % 10);
  placeSun();
}

void BackgroundView::placeSun() {
  const PhysicManager* pm = PhysicManager::sharedPhysicManager();
  if (!inGame || !pm->levels) return;
  const int level = pm->levels->level;
  if (variant != level) {
    variant = level;
    slideHills();
  }
  if (!sun) return;
  const int home = ((level - 1) % 10 + 10) % 10;
  const float rsW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float rsH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);
  const float r = sun->getContentSize().width * 0.42f * ScaleManager::resolutionScale();
  // The level's own place unless a piece of the construction stands in front of it; then the
  // nearest clear place, so the sun never shines from behind a structure.
  int place = home;
  for (int step = 0; step < 20; ++step) {
    const int i = home + (step % 2 == 0 ? step / 2 : -(step / 2 + 1));
    if (i < 0 || i > 9) continue;
    if (clearOfItems(sunPlace(i, rsW, rsH), r, *pm->levels, rsH)) {
      place = i;
      break;
    }
  }
  sunIndex = place;
  sun->setPosition(sunPlace(place, rsW, rsH));
  if (sunHalo) sunHalo->setPosition(sun->getPosition());
}

void BackgroundView::initInMenu(int chapter) {
  inGame = false;
  createBG(Levels::getLevelTheme(Levels::kLevelsPerChapter * chapter + 1), 3);
}

void BackgroundView::createBG(const char* themeName, int sunIndex) {
  theme = themeName ? themeName : "basic";
  const ThemeLayout& t = layoutOf(theme);
  const float rsW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float rsH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);

  engine::Node* sky = engine::Sprite::create(theme + "-sky.pvr.ccz");
  if (!sky) sky = engine::Sprite::create();
  ScaleManager::fitToWidth(sky);
  sky->setScaleY(sky->getScaleY() + 0.3f);
  sky->setPosition({0, t.skyY * rsH});
  addChild(sky, 0);

  SpriteManager::sharedSpriteManager()->loadSpriteSheet(theme.c_str());
  if (inGame) createSun(theme.c_str(), sunIndex);

  engine::Node* back1 = SpriteManager::spriteWithFrame(theme + "-hills-background.png");
  back1->setPosition({-360 * rsW, -30 * rsH});
  addChild(back1, 0);
  engine::Node* back2 = SpriteManager::spriteWithFrame(theme + "-hills-background.png");
  addChild(back2, 0);
  for (engine::Node* far : {back1, back2}) far->setAnchorPoint({0.5f, kFarHillsAnchorY});
  engine::Node* front1 = SpriteManager::spriteWithFrame(theme + "-hills-foreground.png");
  front1->setPosition({-120 * rsW, t.foregroundY * rsH});
  addChild(front1, 0);
  engine::Node* front2 = SpriteManager::spriteWithFrame(theme + "-hills-foreground.png");
  addChild(front2, 0);
  ScaleManager::scaleObjects({back1, back2, front1, front2}, 4);
  join(back1, back2);
  join(front1, front2);
  reachWindowBottom({front1, front2});
  hills_ = {back1, back2, front1, front2};
  for (std::size_t i = 0; i < hills_.size(); ++i) hillsHomeX_[i] = hills_[i]->getPosition().x;
  slideHills();
}

void BackgroundView::reachWindowBottom(std::initializer_list<engine::Node*> strips) {
  // The view stands at the window's centre. On windows taller than 3:2 (1024x768) the near hills,
  // scaled to the width, end above the bottom edge, and a menu has no ground picture in front of
  // them: they are stretched down just far enough to reach it.
  const float bottom = -engine::Director::sharedDirector()->getWinSize().height / 2;
  for (engine::Node* strip : strips) {
    const float height = strip->getContentSize().height;
    const float below = strip->getAnchorPoint().y * height;  // unscaled height under the anchor
    if (height <= 0 || below <= 0) continue;
    const float lowest = strip->getPosition().y - below * strip->getScaleY();
    if (lowest > bottom) strip->setScaleY((strip->getPosition().y - bottom) / below);
  }
}

void BackgroundView::slideHills() {
  // The strips repeat seamlessly, so sliding both copies left shows another stretch of hills;
  // the two copies still cover the widest window.
  const float rsW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float shifts[] = {-static_cast<float>((variant * 137) % 500) * rsW,
                          -static_cast<float>((variant * 211) % 500) * rsW};
  for (std::size_t i = 0; i < hills_.size(); ++i) {
    if (hills_[i]) hills_[i]->setPosition({hillsHomeX_[i] + shifts[i / 2], hills_[i]->getPosition().y});
  }
}

void BackgroundView::createSun(const char* themeName, int i) {
  const std::string name(themeName);
  const float rsW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float rsH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);
  const float rs = ScaleManager::resolutionScale();

  sun = SpriteManager::spriteWithFrame(name + "-sun.png");
  sun->setPosition(sunPlace(i, rsW, rsH));
  sunIndex = i;
  addChild(sun, 0);
  ScaleManager::scaleNode(sun, false);

  if (name == "basic" || name == "snow") {
    const bool basic = name == "basic";
    const float low = basic ? 0.8f : 0.5f;
    sunHalo = SpriteManager::spriteWithFrame(name + "-sun.png");
    sunHalo->setScale(low);
    sunHalo->setPosition(sun->getPosition());
    sunHalo->setRotation(basic ? 45.0f : 22.0f);
    addChild(sunHalo, 0);
    sun->runAction(pulse(low * rs, rs));
    sunHalo->runAction(pulse(rs, low * rs));
    ScaleManager::scaleNode(sunHalo, false);
    if (basic) {
      engine::Node* cloud1 = SpriteManager::spriteWithFrame(name + "-cloud-1.png");
      // Clouds start at a place and height of the level's own along their drift.
      cloud1->setPosition({-1000.0f + static_cast<float>((variant * 97) % 700),
                           250.0f + static_cast<float>((variant * 53) % 100 - 50)});
      addChild(cloud1, 0);
      cloud1->runAction(drift(2000, 150));
      engine::Node* cloud2 = SpriteManager::spriteWithFrame(name + "-cloud-2.png");
      cloud2->setPosition({-800.0f + static_cast<float>((variant * 61) % 600),
                           150.0f + static_cast<float>((variant * 31) % 60 - 30)});
      addChild(cloud2, 0);
      cloud2->runAction(drift(1500, 100));
    } else {
      sun->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSnowTurn, 45)));
      sunHalo->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSnowTurn, 45)));
      snow = makeSnowfall();
      addChild(snow, kSnowDepth);
      snow->advance(kSnowWarmUp, kSnowStep);
    }
  }
}
