/*
 * Builds the panel of a lesson and holds the animations that the lessons share. forLevel picks the
 * lesson; its build step must have set message, panelKind and windowDrop before initialize reads
 * them. initialize lays out the windows, panel and next button, slides them in and schedules
 * setPause. The lesson and the level meet in PhysicManager's stopped flag, which setPause raises
 * and backButtonTapped lowers before the lesson removes itself.
 */
#include "game/tutorial.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/in_game_menu.h"
#include "game/tutorial_lessons.h"
#include "physics/physic_manager.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"
#include "ui/transition_manager.h"

namespace {

constexpr float kWindowSpread = 100;  // design units either side of the centre
constexpr float kSlideDelay = 0.4f;
constexpr engine::Vec2 kNextAt{620, 70};
constexpr int kContentDepth = 1;
constexpr int kPanelDepth = 10;
constexpr int kNextDepth = 15;
constexpr int kBurstDepth = 99;
constexpr int kBurstFirst = 2;
constexpr int kBurstLast = 20;
constexpr float kBurstDelay = 0.05f;
constexpr float kBurstScale = 0.75f;
constexpr float kSignPop = 1.5f;
constexpr float kMessageMargin = 24;

void setHudButtonsVisible(InGameMenu* menu, bool visible) {
  if (!menu) return;
  if (engine::Node* b = menu->hudArsenalButton()) b->setVisible(visible);
  if (engine::Node* b = menu->hudRestartButton()) b->setVisible(visible);
}

}  // namespace

// A node that is not an InGameMenu becomes null in the cast, which initialize accepts. initialize
// is virtual, so a lesson's override adds its figures in the same call.
Tutorial* Tutorial::forLevel(int level, engine::Node* menu) {
  Tutorial* lesson = nullptr;
  switch (level) {
    case 1:
      lesson = Tutorial1::create();
      break;
    case 2:
      lesson = Tutorial2::create();
      break;
    case 3:
      lesson = Tutorial3::create();
      break;
    case 4:
      lesson = Tutorial4::create();
      break;
    default:
      return nullptr;
  }
  if (lesson) lesson->initialize(dynamic_cast<InGameMenu*>(menu));
  return lesson;
}

bool Tutorial::init() {
  if (!engine::Layer::init()) return false;
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("tutorial");
  build();
  return true;
}

void Tutorial::setPause() {
  paused_ = true;
  PhysicManager::sharedPhysicManager()->stopped = true;
}

void Tutorial::cleanupSprite(engine::Node* sprite) {
  if (sprite) sprite->removeFromParentAndCleanup(true);
}

// Only the slide on content_ is waited for. The mimes run their actions on the lesson and its
// figures, so a looping mime does not keep this false.
bool Tutorial::readyForNext() const {
  return paused_ && content_ && content_->numberOfRunningActions() == 0 && nextButton_ &&
         nextButton_->isEnabled();
}

engine::Vec2 Tutorial::centreOf(const engine::Node* window) {
  const engine::Size s = window->getContentSize();
  return {s.width * 0.5f, s.height * 0.5f};
}

engine::Sprite* Tutorial::addFrame(engine::Node* parent, const std::string& frame, engine::Vec2 at,
                                   float scale) {
  engine::Sprite* sprite = SpriteManager::spriteWithFrame(frame);
  sprite->setPosition(at);
  sprite->setScale(scale);
  parent->addChild(sprite);
  return sprite;
}

void Tutorial::initialize(InGameMenu* menu) {
  inGameMenu = menu;
  // The pause comes 0.5 seconds in, after the 0.4 second slide has had time to end.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kPauseDelay), engine::CallFunc::create(this, &Tutorial::setPause)}));

  content_ = engine::Node::create();
  addChild(content_, kContentDepth);
  setHudButtonsVisible(inGameMenu, false);
  if (inGameMenu) inGameMenu->setVisible(false);

  const float r = ScaleManager::resolutionScale();
  const float midX = ScaleManager::relativeX(RELATIVE_TO_WIDTH, 480);
  // Offsets in design units are multiplied by the resolution scale. With a windowDrop of 30 and a
  // scale of 0.5, the windows move by 15, and a pair stands 50 either side of midX.
  const float windowY = ScaleManager::relativeY(RELATIVE_TO_HEIGHT, 320) - windowDrop * r;
  const auto addWindow = [&](float x, int z) {
    engine::Sprite* window = SpriteManager::spriteWithFrame("bg.png");
    window->setPosition({x, windowY});
    content_->addChild(window, z);
    ScaleManager::scaleNode(window, false);
    return window;
  };
  // A short panel has no windows, so leftWindow and rightWindow stay null; code that uses them has
  // to check, as showExplosion does. With one window only leftWindow is set.
  if (panelKind == kShortPanel) {
    panel_ = SpriteManager::spriteWithFrame("panel-short.png");
  } else {
    engine::Node* blocker = SpriteManager::sharedSpriteManager()->showBlocker(this, "", 0);
    TransitionManager::fadeIn(blocker, 0);
    if (panelKind == kTwoWindows) {
      panel_ = SpriteManager::spriteWithFrame("panel-two-holes.png");
      leftWindow = addWindow(midX - kWindowSpread * r, 1);
      rightWindow = addWindow(midX + kWindowSpread * r, 2);
    } else {
      panel_ = SpriteManager::spriteWithFrame("panel-one-hole.png");
      leftWindow = addWindow(midX, 1);
    }
  }
  // The panel's depth is above that of the windows, so they show through its holes.
  content_->addChild(panel_, kPanelDepth);
  panel_->setPosition({480 * ScaleManager::relativeScale(RELATIVE_TO_WIDTH),
                       320 * ScaleManager::relativeScale(RELATIVE_TO_HEIGHT)});
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  // Sliding content_ moves windows and panel together, and gives readyForNext a single node to
  // watch.
  TransitionManager::moveFromByX({win.width, 0}, content_, kSlideDelay);

  nextButton_ = SoundMenuItem::create(SpriteManager::spriteWithFrame("button-NEXT-shadowlight-up.png"),
                                      SpriteManager::spriteWithFrame("button-NEXT-shadowlight-down.png"),
                                      this, engine::menu_selector(&Tutorial::backButtonTapped));
  nextButton_->setPosition(kNextAt);
  engine::Menu* menuOfNext = engine::Menu::create(nextButton_);
  menuOfNext->setPosition({0, 0});
  panel_->addChild(menuOfNext, kNextDepth);

  const char* text = LocalizedString(message.c_str());
  messageLabel_ =
      engine::Label::createWithBMFont(text, GameFontManager::shark30blue(), 0, engine::TextAlignment::Center);
  // The blank label keeps messageLabel_ non-null when the font fails, since the layout below uses
  // it unchecked.
  if (!messageLabel_) {
    engine::log("Tutorial: font %s could not be read", GameFontManager::shark30blue());
    messageLabel_ = engine::Label::createBlank(text);
  }
  messageLabel_->setAnchorPoint({0.5f, 0.5f});
  const engine::Size size = panel_->getContentSize();
  messageLabel_->setPosition({size.width * 0.5f, size.height * 0.8f});
  // This has to follow setPosition, because the room is measured from where the label stands.
  fitMessage(kMessageMargin, size.width - kMessageMargin);
  panel_->addChild(messageLabel_);
  ScaleManager::scaleNode(panel_, false);
}

void Tutorial::fitMessage(float left, float right) {
  // A sentence longer than its room is shown smaller rather than over the rim or the button.
  const float x = messageLabel_->getPositionX();
  // The label is centred on x, so the nearer edge limits both halves. At x 300 between 24 and 576
  // the room is 552, and a sentence 690 wide is scaled to 0.8. With no room at all the scale stays
  // 1.
  const float room = 2 * std::min(x - left, right - x);
  const float width = messageLabel_->getContentSize().width;
  messageLabel_->setScale(room > 0 && width > room ? room / width : 1.0f);
}

void Tutorial::backButtonTapped(engine::Ref*) {
  if (inGameMenu) inGameMenu->setVisible(true);
  PhysicManager::sharedPhysicManager()->stopped = false;
  // Removal comes last because it may release the lesson; no member may be used after it.
  removeFromParentAndCleanup(true);
}

// explosionPoint is in the left window's coordinates, because the batch becomes that window's
// child. The last action removes the batch and the burst sprite with it, so each turn of a mime
// can start a fresh one.
void Tutorial::showExplosion() {
  if (!leftWindow || featherSheet.empty()) return;
  SpriteManager::sharedSpriteManager()->loadSpriteSheet(featherSheet.c_str());
  engine::Node* batch = SpriteManager::batchNode(featherSheet + ".pvr.ccz");
  engine::Sprite* burst = SpriteManager::spriteWithFrame(featherSheet + "_feathers0001.png");
  batch->addChild(burst);
  batch->setPosition(explosionPoint);
  batch->setScale(kBurstScale);
  leftWindow->addChild(batch, kBurstDepth);
  const auto frames = SpriteManager::frames(featherSheet + "_feathers%04d.png", kBurstFirst, kBurstLast);
  burst->runAction(
      engine::Sequence::create({SpriteManager::playFrames(frames, kBurstDelay, false),
                                engine::CallFunc::create([this, batch] { cleanupSprite(batch); })}));
}

// Signs that a lesson did not create, or that have no parent, are skipped. The scale restarts from
// 0 because a looping mime calls this every turn; each sign overshoots to 1.5 and then settles at
// 1.
void Tutorial::showSigns() {
  for (engine::Sprite* sign : {tick, cross}) {
    if (!sign || !sign->getParent()) continue;
    sign->setScale(0);
    sign->setVisible(true);
    sign->setPosition(centreOf(sign->getParent()));
    sign->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, kSignPop), engine::ScaleTo::create(0.03f, 1.0f)}));
  }
}

// The curve starts wherever the stone is and its points are absolute: a centre of (100, 80) gives
// a second control point of (200, 96) and an end at (190, 40). The rotation is relative, so a
// looping mime must reset it before each turn, as Tutorial3 does.
engine::FiniteTimeAction* Tutorial::flyOff(engine::Vec2 c, float seconds) {
  engine::BezierConfig curve;
  curve.controlPoint1 = c;
  curve.controlPoint2 = {2 * c.x, 1.2f * c.y};
  curve.endPosition = {1.9f * c.x, c.y - 40};
  return engine::Spawn::create(
      {engine::BezierTo::create(seconds, curve), engine::RotateBy::create(seconds, 90)});
}

// Only the first turn is scheduled here; playMime is virtual, so the lesson's own version runs,
// and it chains the later turns itself. The wait is longer than kPauseDelay, so the level is
// stopped before the mime moves.
void Tutorial::startMime() {
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kMimeStart), engine::CallFunc::create(this, &Tutorial::playMime)}));
}
