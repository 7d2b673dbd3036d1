/*
 * Shows the title picture, either finished at once through showSplash or built up from a blast
 * through showAnimation. In the animated run the end of the explosion's growth calls showTitle,
 * and the end of the second logo's flight calls endAnimation, which posts the closing
 * notification. Pieces are first placed in 960 x 640 design units, and scaleChilds then converts
 * the children present at that moment. Anything added later, such as the sky, the ground and the
 * animated logos, has to work out its own window position and scale.
 */
#include "menus/intro_animation.h"

#include "arsenal/arsenal_buttons_container.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/sound_engine.h"
#include "ui/display_util.h"
#include "ui/popup_panel.h"
#include "ui/scale_manager.h"
#include "ui/shake_action.h"
#include "ui/sprite_manager.h"

// Sets the length of the blast for every instance. The shakes last 0.3 s longer, 3.6 s at this
// value.
float IntroAnimation::time = 3.3f;
// The birds are placed around this line: red at 260, blue at 480 and yellow at 700.
float IntroAnimation::centerX = 480.0f;

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr std::uint8_t kCloudOpacity = 60;

engine::Size winSize() { return engine::Director::sharedDirector()->getWinSize(); }

// The colour goes from black to white: the picture lights up out of the dark.
engine::ActionInterval* lightUp(engine::Node* node, float duration) {
  // The node turns black as soon as the action is built, even if the action itself starts only
  // after a delay.
  node->setColor(kBlack);
  return engine::TintTo::create(duration, 255, 255, 255);
}

}  // namespace

IntroAnimation* IntroAnimation::create() {
  auto* node = new IntroAnimation();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

// The position is used as given, so before scaleChilds callers pass design units and after it
// window units.
engine::Sprite* IntroAnimation::addFrame(const char* frame, engine::Vec2 at, int z) {
  engine::Sprite* sprite = SpriteManager::spriteWithFrame(frame);
  sprite->setPosition(at);
  addChild(sprite, z);
  return sprite;
}

void IntroAnimation::showSplash() {
  createBirds(false);
  addFrame("title-screen-glow.png", {480, 320}, 4);
  explosion = addFrame("title-explosion.png", {480, 340}, 6);
  addFrame("title-logo-vantor.png", {480, 558}, 25);
  addFrame("title-logo-ossik.png", {480, 440}, 26);
  showClouds();
  ScaleManager::scaleChilds(this);
  // createBG applies the window scale itself, so it has to follow scaleChilds or sky and ground
  // would be scaled twice.
  createBG(false);
}

void IntroAnimation::showAnimation() {
  showExplosion();
  // The dark the blast comes out of. Added after the design positions were turned into window
  // ones, so it covers the whole window on every size.
  engine::Sprite* black = PopupPanel::load("black.png", "IntroAnimation");
  DisplayUtil::fitToScreen(black, false);
  DisplayUtil::centerOfScreen(black);
  addChild(black, 0);
}

void IntroAnimation::showExplosion() {
  const float rs = ScaleManager::resolutionScale();
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(1.0f), engine::CallFunc::create(this, &IntroAnimation::playBgMusic)}));
  createBirds(true);

  engine::Sprite* glow = addFrame("title-screen-glow.png", {480, 320}, 3);
  glow->setScale(0.5f);
  glow->setOpacity(0);
  // ScaleTo aims at an absolute scale, so the target is the resolution scale; a plain 1 would fit
  // only a window at design size.
  glow->runAction(engine::Spawn::create({engine::ScaleTo::create(time, rs), engine::FadeIn::create(time)}));

  explosion = addFrame("title-explosion.png", {480, 340}, 4);
  explosion->setScale(0.9f);
  // This sequence drives the rest of the intro: the title starts when the growth ends, after 3.3
  // s, while the shake below is still running.
  explosion->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(time, rs), engine::CallFunc::create(this, &IntroAnimation::showTitle)}));
  explosion->runAction(ShakeAction::create(time + 0.3f, {6, 0}, true, 135));

  // Each call makes a new action, since dust and flash each need their own. CallFuncN hands the
  // finished sprite to removeSprite.
  auto remove = [this] { return engine::CallFuncN::create(this, &IntroAnimation::removeSprite); };
  engine::Sprite* dust = PopupPanel::load("title-screen-dust-ring.pvr.ccz", "IntroAnimation");
  dust->setPosition({480, 320});
  dust->setScale(0.3f, 0.4f);
  addChild(dust, 7);
  dust->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::ScaleTo::create(time, 1.5f, 0.6f), engine::FadeOut::create(time)}),
       remove()}));

  // The flash stands on the blast's centre line; at 960 x 640 that is the window's centre.
  engine::Sprite* flash = PopupPanel::load("title-screen-flash.pvr.ccz", "IntroAnimation");
  flash->setPosition({480, 320});
  flash->setScale(2.0f);
  addChild(flash, 20);
  flash->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::ScaleTo::create(time, 0.5f), engine::FadeOut::create(time)}),
       remove()}));

  showClouds();
  ScaleManager::scaleChilds(this);
  createBG(true);
  // Placed only after scaleChilds, because the red bird's height is then a window value. At 960 x
  // 640 the blast's centre ends up at 260 + 50 = 310.
  explosion->setPosition({ScaleManager::relativeX(RELATIVE_TO_WIDTH, 480),
                          redBird->getPositionY() + 50 * ScaleManager::resolutionScale()});
}

void IntroAnimation::createBirds(bool animate) {
  redBird = addFrame("title-screen-bird-red.png", {centerX - 220, 260}, 10);
  yellowBird = addFrame("title-screen-bird-yellow.png", {centerX + 220, 260}, 11);
  blueBird = addFrame("title-screen-bird-blue.png", {centerX, 220}, 12);
  if (!animate) return;
  const float shake = time + 0.3f;
  struct Wobble {
    engine::Sprite* bird;
    float strength;
    int rate;
  };
  // Different strengths and rates, with the yellow bird's sign reversed, keep the three from
  // shaking as one.
  for (const Wobble& w : {Wobble{redBird, 4, 120}, Wobble{yellowBird, -4, 130}, Wobble{blueBird, 3, 125}}) {
    w.bird->runAction(lightUp(w.bird, shake));
    w.bird->runAction(ShakeAction::create(shake, {w.strength, 0}, true, w.rate));
  }
}

void IntroAnimation::createBG(bool animate) {
  const float rsW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float rsH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);
  engine::Sprite* sky = SpriteManager::spriteWithFrame("title-sky.png");
  sky->setPosition({480 * rsW, 400 * rsH});
  addChild(sky, 1);
  ScaleManager::fitToWidth(sky);
  // The extra height is added after fitToWidth, which sets the scale; a scale of 1 becomes 1.2.
  sky->setScaleY(sky->getScaleY() + 0.2f);

  ground = SpriteManager::spriteWithFrame("title-ground.png");
  ScaleManager::fitToWidth(ground);
  ground->setPosition({480 * rsW, 120 * rsH});
  // At a width of 960 the ground reaches 48 units past each side, which leaves room for its shake.
  ground->setScaleX(ground->getScaleX() * 1.1f);
  addChild(ground, 5);
  if (animate) ground->runAction(ShakeAction::create(time + 0.3f, {6, 0}, true, 100));
}

void IntroAnimation::addCloudBand(bool left) {
  const engine::Size win = winSize();
  ArsenalButtonsContainer* band = ArsenalButtonsContainer::create();
  // Each band covers half of the window: at 960 wide, the left one 0 to 480 and the right one 480
  // to 960.
  band->setRectX(left ? 0 : win.width * 0.5f, 0, win.width * 0.5f, win.height);
  addChild(band, left ? 2 : 3);
  DisplayUtil::alignTopFromCenter(band, {left ? -100.0f : 100.0f, 240});
  engine::Sprite* clouds = SpriteManager::spriteWithFrame("title-screen-clouds.png");
  clouds->setOpacity(kCloudOpacity);
  band->addChild(clouds);
  // Each band drifts away from the centre line and starts again, the right one turned over so
  // the two never look alike.
  if (left) {
    clouds->setScale(0.8f);
    // The clouds drift 1200 units in 8 s, 150 a second, and the move of zero length puts them back
    // in one step.
    clouds->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(8.0f, {-1200, 0}), engine::MoveBy::create(0.0f, {1200, 0})})));
  } else {
    clouds->setScale(-0.8f);
    // The loop sits inside a sequence to get its one-second delay, and steps of a sequence have to
    // end, so it is counted: 9999 rounds of 8 s last over 22 hours.
    clouds->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f),
         engine::Repeat::create(engine::Sequence::create({engine::MoveBy::create(8.0f, {1200, 0}),
                                                          engine::MoveBy::create(0.0f, {-1200, 0})}),
                                9999)}));
  }
}

void IntroAnimation::showClouds() {
  addCloudBand(true);
  addCloudBand(false);
}

// Runs long after scaleChilds, so targets are multiplied by the window scales here. The logos end
// at the design heights 558 and 440, the same places showSplash gives them.
void IntroAnimation::showTitle() {
  const float rs = ScaleManager::resolutionScale();
  const float rsW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float rsH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);
  const engine::Size win = winSize();
  const engine::Vec2 centre{win.width * 0.5f, win.height * 0.5f};

  engine::Sprite* top = addFrame("title-logo-vantor.png", centre, 25);
  top->setScale(0.1f);
  // Growth starts slowly and the move starts fast, so the logo leaves the centre while it is still
  // small.
  top->runAction(engine::Spawn::create(
      {engine::EaseIn::create(engine::ScaleTo::create(kLogoTime, rs), 3),
       engine::EaseOut::create(engine::MoveTo::create(kLogoTime, {480 * rsW, 558 * rsH}), 3),
       lightUp(top, kLogoTime)}));

  engine::Sprite* second = addFrame("title-logo-ossik.png", centre, 26);
  // At scale 0 the second logo stays unseen until the first has landed, one kLogoTime later.
  second->setScale(0);
  second->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kLogoTime),
       engine::Spawn::create(
           {engine::EaseIn::create(engine::ScaleTo::create(kLogoTime, rs), 3),
            engine::EaseOut::create(engine::MoveTo::create(kLogoTime, {480 * rsW, 440 * rsH}), 3),
            lightUp(second, kLogoTime)}),
       engine::CallFunc::create(this, &IntroAnimation::endAnimation)}));
}

void IntroAnimation::endAnimation() {
  for (engine::Node* n : {static_cast<engine::Node*>(redBird), static_cast<engine::Node*>(yellowBird),
                          static_cast<engine::Node*>(blueBird), static_cast<engine::Node*>(ground),
                          static_cast<engine::Node*>(explosion)}) {
    // The shakes stop before the notification goes out, so its receivers find these pieces at
    // rest. The clouds are left out and keep drifting.
    if (n) n->stopAllActions();
  }
  engine::NotificationCenter::sharedNotificationCenter()->postNotification(kEndNotification);
}

void IntroAnimation::playBgMusic() {
  engine::SoundEngine::sharedSoundEngine()->playBackgroundMusic(kMusic, true);
}

void IntroAnimation::removeSprite(engine::Node* n) {
  if (n) n->removeFromParentAndCleanup(true);
}
