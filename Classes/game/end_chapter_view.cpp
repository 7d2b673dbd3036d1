/*
 * Plays the end of a chapter as a chain in which each finished action starts the next step. init()
 * builds the scene and sends the egg to the centre; its arrival starts the crack, and the end of
 * the crack swaps the egg for the chapter picture and two shell halves. When the top half has
 * landed, the continue menu, present but hidden from the start, becomes visible. The closed
 * chapter is written to the settings in the middle of this chain, before the button can be
 * pressed.
 */
#include "game/end_chapter_view.h"

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sound_engine.h"
#include "engine/sprite.h"
#include "level/levels.h"
#include "physics/physic_manager.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"

namespace {

constexpr float kGlowTurn = 5.0f;  // seconds per turn
constexpr float kContinueY = -260;
constexpr float kTitleY = 600;
constexpr float kLineY = 560;
// Frame 1 is the whole egg that init() shows, so the crack starts at 2. Frames 2 to 9 are eight
// pictures, 0.8 seconds at kCrackDelay.
constexpr int kCrackFirst = 2;
constexpr int kCrackLast = 9;
constexpr float kHop = 80;
constexpr float kHopHeight = 60;
constexpr float kHopTime = 0.5f;
constexpr float kFly = -400;
constexpr float kFlyHeight = 400;
constexpr float kFlyTurn = 180;

engine::Sprite* frameSprite(const char* name) { return SpriteManager::spriteWithFrame(name); }

// Does not return null for a font that cannot be read: a blank label takes its place, so init()
// can add, scale and measure both lines without testing them.
engine::Label* text(const char* key, const char* font, engine::Vec2 at) {
  const char* shown = LocalizedString(key);
  engine::Label* label = engine::Label::createWithBMFont(shown, font);
  if (!label) {
    engine::log("EndChapterView: font %s could not be read", font);
    label = engine::Label::createBlank(shown);
  }
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(at);
  return label;
}

// The title's top stays inside the window and the line under it starts below the title, whatever
// the window's shape and the language's letters: at their fixed spots the title's lower edge ran
// into the line's capitals.
void keepApart(engine::Label* title, engine::Label* line, float windowHeight) {
  // The title is settled first, because the line is measured against its new lower edge. Example:
  // a title reaching 660 in a window 640 high goes down 20; if its lower edge is then at 575 and
  // the line's top at 590, the line goes down 15. Neither is moved when it already fits.
  const float overTop = title->getBoundingBox().getMaxY() - windowHeight;
  if (overTop > 0) title->setPositionY(title->getPositionY() - overTop);
  const float overlap = line->getBoundingBox().getMaxY() - title->getBoundingBox().getMinY();
  if (overlap > 0) line->setPositionY(line->getPositionY() - overlap);
}

// Takes the chapter from the loaded level, or works it out from the selected one when none is
// loaded. Levels count from 1 and chapters here from 0: the first kLevelsPerChapter levels give 0
// and the next one gives 1.
int currentChapter() {
  const PhysicManager* pm = PhysicManager::sharedPhysicManager();
  if (pm->levels) return pm->levels->getChapter();
  return (pm->selectedLevel - 1) / Levels::kLevelsPerChapter;
}

}  // namespace

EndChapterView* EndChapterView::create() {
  auto* view = new EndChapterView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool EndChapterView::init() {
  if (!engine::Layer::init()) return false;
  engine::SoundEngine::sharedSoundEngine()->playBackgroundMusic(kMusic, true);
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("chaptercomplete");
  const float sW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  const float sH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);

  engine::Sprite* glow = engine::Sprite::create("level-complete-egg-glow.pvr.ccz");
  // An empty sprite stands in for a picture that cannot be read, so the turning action and the
  // scaling below need no null test.
  if (!glow) glow = engine::Sprite::create();
  glow->setPosition({480 * sW, 320 * sH});
  glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(kGlowTurn, 360)));
  addChild(glow);

  SoundMenuItem* next = SoundMenuItem::create(frameSprite("button-CONTINUE-shadowlight-up.png"),
                                              frameSprite("button-CONTINUE-shadowlight-down.png"), this,
                                              engine::menu_selector(&EndChapterView::playButtonTapped));
  next->setPosition({0, kContinueY * sH});
  continueMenu_ = engine::Menu::create(next);
  // Hidden, so continue cannot be pressed before the animation has run; endAnimation() shows it.
  continueMenu_->setVisible(false);
  addChild(continueMenu_);

  egg_ = frameSprite("egg-crack01.png");
  DisplayUtil::alignBottom(egg_, {0, egg_->getContentSize().height});
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  // The first link of the chain: onCompleteMove() runs only when the egg has reached the centre,
  // kRiseTime seconds later.
  egg_->runAction(
      engine::Sequence::create({engine::MoveTo::create(kRiseTime, {win.width / 2, win.height / 2}),
                                engine::CallFunc::create(this, &EndChapterView::onCompleteMove)}));
  addChild(egg_);

  engine::Label* title = text("CONGRATULATIONS!", GameFontManager::quart64(), {480 * sW, kTitleY * sH});
  engine::Label* line = text("you've cracked all levels in this chapter!", GameFontManager::shark44white(),
                             {480 * sW, kLineY * sH});
  addChild(title);
  addChild(line);
  // Scaling comes before keepApart(), which compares bounding boxes and would otherwise work with
  // the unscaled sizes.
  ScaleManager::scaleObjects({glow, next, egg_, title, line}, 5);
  keepApart(title, line, win.height);
  return true;
}

void EndChapterView::onCompleteMove() {
  if (!egg_) return;
  const std::vector<engine::SpriteFrame*> frames =
      SpriteManager::frames("egg-crack%02d.png", kCrackFirst, kCrackLast);
  // CallFuncN passes on the node that runs the action, so onCompleteAnimation() receives the egg
  // itself.
  egg_->runAction(
      engine::Sequence::create({SpriteManager::playFrames(frames, kCrackDelay, false),
                                engine::CallFuncN::create(this, &EndChapterView::onCompleteAnimation)}));
}

void EndChapterView::onCompleteAnimation(engine::Node* egg) {
  SettingsManager::sharedSettingsManager()->completedChapter = currentChapter();
  const float k = ScaleManager::relativeScale(RELATIVE_TO_SMALLER);
  // Copied before the egg is removed; the picture and both shell halves start from this point.
  const engine::Vec2 at = egg->getPosition();

  engine::Sprite* picture =
      engine::Sprite::create(SettingsManager::sharedSettingsManager()->getChapterImage(currentChapter()));
  if (!picture) picture = engine::Sprite::create();
  picture->setPosition(at);
  picture->runAction(engine::JumpBy::create(kHopTime, {0, kHop * k}, kHopHeight, 1));
  // Added before the shell halves. Children of equal depth are drawn in the order they were added,
  // so the picture comes up from behind the bottom half.
  addChild(picture);

  engine::Sprite* bottom = frameSprite("level-complete-egg-bottom-half.png");
  bottom->setPosition(at);
  addChild(bottom);

  engine::Sprite* top = frameSprite("level-complete-egg-top-half.png");
  top->setPosition(at);
  // The flight and the turn run side by side for kFlyTime seconds, and endAnimation() follows when
  // both are done. With k = 1 the half lands 400 to the left and 400 below its start, turned by
  // 180 degrees.
  top->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::JumpBy::create(kFlyTime, {kFly * k, kFly * k}, kFlyHeight, 1),
                              engine::RotateBy::create(kFlyTime, kFlyTurn)}),
       engine::CallFunc::create(this, &EndChapterView::endAnimation)}));
  addChild(top);

  egg->removeFromParentAndCleanup(true);
  // Only the addresses are compared here; the egg is not used after its removal. Clearing the
  // field keeps egg() from returning a removed node and lets onCompleteMove() end early.
  if (egg == egg_) egg_ = nullptr;
  ScaleManager::scaleObjects({picture, bottom, top}, 3);
}

void EndChapterView::endAnimation() {
  if (continueMenu_) continueMenu_->setVisible(true);
}

void EndChapterView::playButtonTapped(engine::Ref*) {
  // Switched off first, so a second tap cannot post "QUIT_GAME" again. The view does not remove
  // itself; that is left to whoever handles the notification.
  continueMenu_->setEnabled(false);
  engine::SoundEngine::sharedSoundEngine()->stopBackgroundMusic();
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("QUIT_GAME");
}
