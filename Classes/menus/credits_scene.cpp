#include "menus/credits_scene.h"

#include <algorithm>
#include <cstdio>

#include "app/trace.h"
#include "arsenal/arsenal_buttons_container.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "menus/background_view.h"
#include "progress/popup_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/popup_panel.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"
#include "ui/string_util.h"
#include "ui/transition_manager.h"

namespace {

constexpr int kTextDepth = 30;
constexpr float kBackDelay = 0.6f;
constexpr float kEdgeMargin = 4;

engine::Label* label(const std::string& text, const char* font) {
  engine::Label* l = engine::Label::createWithBMFont(text, font);
  if (!l) engine::log("CreditsScene: font %s could not be read; a blank label stands in", font);
  return l ? l : engine::Label::createBlank(text);
}

engine::Vec2 design(float x, float y) {
  return {ScaleManager::relativeX(RELATIVE_TO_WIDTH, x), ScaleManager::relativeY(RELATIVE_TO_HEIGHT, y)};
}

void tracePopup(bool open) { trace::event("popup", {{"name", std::string("CreditsScene")}, {"open", open}}); }

}  // namespace

std::string CreditsScene::versionText(const char* format, double version) {
  return StringUtil::fillFirstConversion(format, [version](const char* q, std::string& out) -> const char* {
    // "%f" or "%.Nf" with N up to 6; the conversion is rebuilt from those characters alone.
    int precision = 6;
    if (*q == '.') {
      ++q;
      precision = 0;
      while (*q >= '0' && *q <= '9' && precision < 100) precision = precision * 10 + (*q++ - '0');
    }
    if (*q != 'f' || precision > 6) return nullptr;
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", precision, version);
    out += number;
    return q;
  });
}

CreditsScene* CreditsScene::create() {
  auto* popup = new CreditsScene();
  if (!popup->init()) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

bool CreditsScene::init() {
  if (!engine::Layer::init()) return false;
  setBackKeyEnabled(true);
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("common");
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  const float sH = ScaleManager::relativeScale(RELATIVE_TO_HEIGHT);
  const float sW = ScaleManager::relativeScale(RELATIVE_TO_WIDTH);

  BackgroundView* background = BackgroundView::create();
  background->initInMenu(1);
  DisplayUtil::centerOfScreen(background);
  addChild(background);

  panel_ = PopupPanel::load("panel-arsenal.pvr.ccz", "CreditsScene");
  DisplayUtil::centerOfScreen(panel_);
  addChild(panel_);

  back_ = SoundMenuItem::create(SpriteManager::spriteWithFrame("button-BACK-shadowlight-up.png"),
                                SpriteManager::spriteWithFrame("button-BACK-shadowlight-down.png"), this,
                                engine::menu_selector(&CreditsScene::backButtonTapped));
  engine::Menu* menu = engine::Menu::create(back_);
  addChild(menu, 2);
  if (back_) back_->setPosition({-425 * sW, 265 * sH});

  engine::Sprite* plate = PopupPanel::load("chapter-level-title.png", "CreditsScene");
  title_ = label(LocalizedString("CREDITS_TITLE"), GameFontManager::quart64());
  plate->addChild(title_, kTextDepth);
  DisplayUtil::centerTextInParent(title_);
  addChild(plate, kTextDepth);

  version_ = label(versionText(LocalizedString("Version"), kVersion), GameFontManager::shark44white());
  version_->setScale(0.75f);
  version_->setPosition(design(820, 616));
  addChild(version_, kTextDepth);

  for (engine::Node* n : {static_cast<engine::Node*>(panel_), static_cast<engine::Node*>(back_),
                          static_cast<engine::Node*>(plate), static_cast<engine::Node*>(version_)}) {
    if (n) ScaleManager::scaleNode(n, false);
  }
  // On small windows the panel would reach past the bottom edge: it shrinks to what fits.
  const float drop = 30 * sH;
  const float room = win.height - 2 * kEdgeMargin - drop;
  const float contentHeight = panel_->getContentSize().height;
  if (contentHeight > 0 && contentHeight * panel_->getScaleY() > room) panel_->setScale(room / contentHeight);
  const float half = contentHeight * panel_->getScaleY() * 0.5f;
  panel_->setPositionY(std::max(win.height * 0.5f - drop, half + kEdgeMargin));
  // The plate hangs over the panel's rim with its whole ribbon inside the window.
  const engine::Vec2 plateAt = design(480, 612);
  const float plateTop =
      win.height - kEdgeMargin - plate->getContentSize().height * plate->getScaleY() * 0.5f;
  plate->setPosition({plateAt.x, std::min(plateAt.y, plateTop)});

  // The text shows only inside the panel's frame. Measured after the panel got its window
  // scale, so on small windows the band shrinks with the panel.
  window_ = ArsenalButtonsContainer::create();
  const float ph = panel_->getContentSize().height * panel_->getScaleY();
  window_->setRectX(0, panel_->getPositionY() - 0.45f * ph, win.width, 0.9f * ph);
  panel_->addChild(window_, 11);

  credits_ = label(LocalizedString("Credits"), GameFontManager::shark44blue());
  credits_->setAlignment(engine::TextAlignment::Center);
  window_->addChild(credits_);
  // The text comes up from the band's lower edge at once and goes round again when its last line
  // has left at the top, so the panel is never empty for long, however long the text is.
  const float band = 0.9f * panel_->getContentSize().height;
  const float text = credits_->getContentSize().height;
  const engine::Vec2 start{panel_->getContentSize().width / 2,
                           0.05f * panel_->getContentSize().height - text * 0.5f};
  credits_->setPosition(start);
  scrollTime_ = (band + text) / kScrollSpeed;
  credits_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveBy::create(scrollTime_, {0, band + text}),
       engine::CallFunc::create(this, &CreditsScene::sendAnalitics), engine::Place::create(start)})));

  if (back_) TransitionManager::moveFromBy({0, win.height}, back_, kBackDelay);
  TransitionManager::moveFromBy({0, 60 * ScaleManager::relativeScale(RELATIVE_TO_SMALLER)}, plate, 0);
  return true;
}

void CreditsScene::onEnter() {
  engine::Layer::onEnter();
  tracePopup(true);
}

void CreditsScene::onExit() {
  tracePopup(false);
  engine::Layer::onExit();
}

void CreditsScene::backButtonTapped(engine::Ref*) {
  if (closing_) return;  // the back key and the button in one frame close it once
  closing_ = true;
  PopupManager::closePopup(this);
}

void CreditsScene::onBackKey() { backButtonTapped(nullptr); }

void CreditsScene::sendAnalitics() {}
