/*
 * Runs the fold-out settings cluster. init builds one menu for the settings button and its tab,
 * another for the buttons that unfold, and a layer of sound switches. menuButtonTapped flips open_
 * and keeps the visibility of these parts in step with it. Popups are shown on the parent layer,
 * so the cluster must have been added to one before its buttons are tapped. The achievements popup
 * and the report of a followed link come from functions installed from outside, shared by all
 * instances and possibly empty.
 */
#include "menus/options_menu.h"

#include <string>
#include <utility>

#include "app/jni_manager.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "menus/credits_scene.h"
#include "menus/sounds_control_menu.h"
#include "progress/popup_manager.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"
#include "ui/transition_manager.h"

// The maker's pages; build settings, so a release can point them elsewhere.
#ifndef VANTORRA_FACEBOOK_URL
#define VANTORRA_FACEBOOK_URL "https://www.facebook.com/vantorra.games"
#endif
#ifndef VANTORRA_TWITTER_URL
#define VANTORRA_TWITTER_URL "https://twitter.com/vantorragames"
#endif

namespace {

constexpr float kUnfoldDrop = 200;

// A static inside a function is created on first use, so a setter may run at any point of the
// start-up, even before this file's other globals would be ready.
OptionsMenu::PopupFactory& achievementsFactory() {
  static OptionsMenu::PopupFactory factory;
  return factory;
}

OptionsMenu::SupporterHandler& supporterHandler() {
  static OptionsMenu::SupporterHandler handler;
  return handler;
}

engine::Vec2 design(float x, float y) {
  return {ScaleManager::relativeX(RELATIVE_TO_WIDTH, x), ScaleManager::relativeY(RELATIVE_TO_HEIGHT, y)};
}

SoundMenuItem* button(const char* up, const char* down, engine::Ref* target,
                      engine::SEL_MenuHandler handler) {
  return SoundMenuItem::create(SpriteManager::spriteWithFrame(up), SpriteManager::spriteWithFrame(down),
                               target, handler);
}

SoundMenuItem* button(const std::string& name, engine::Ref* target, engine::SEL_MenuHandler handler) {
  // "INFO" gives button-INFO-shadowdark-up.png and button-INFO-shadowdark-down.png.
  const std::string frame = "button-" + name + "-shadowdark-";
  return button((frame + "up.png").c_str(), (frame + "down.png").c_str(), target, handler);
}

}  // namespace

void OptionsMenu::setAchievementsFactory(PopupFactory factory) { achievementsFactory() = std::move(factory); }

void OptionsMenu::setSupporterHandler(SupporterHandler handler) { supporterHandler() = std::move(handler); }

OptionsMenu* OptionsMenu::create() {
  auto* menu = new OptionsMenu();
  if (!menu->init()) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool OptionsMenu::init() {
  if (!engine::Layer::init()) return false;
  // Must come before the buttons are made, since their frames are looked up by name; loading it
  // here spares the cluster from relying on its owner.
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("gamemenu");
  using Handler = void (OptionsMenu::*)(engine::Ref*);
  struct Entry {
    const char* name;
    float x, y;
    Handler handler;
  };
  const Entry entries[] = {
      {"GAMECENTER", -90, 100, &OptionsMenu::gamecenterTapped},
      {"GCLEADERBOARDS", -90, 400, &OptionsMenu::leaderboardTapped},
      {"FACEBOOK", -90, 300, &OptionsMenu::facebookTapped},
      {"TWITTER", 0, 300, &OptionsMenu::twitterTapped},
      {"INFO", 0, 100, &OptionsMenu::infoTapped},
  };
  std::vector<engine::MenuItem*> items;
  for (const Entry& e : entries) {
    SoundMenuItem* item = button(e.name, this, engine::menu_selector(e.handler));
    if (!item) continue;
    item->setPosition(design(e.x, e.y));
    ScaleManager::scaleNode(item, false);
    items.push_back(item);
    // The handler serves as the key to the entry, so the table can be reordered freely.
    if (e.handler == &OptionsMenu::leaderboardTapped) leaderboard_ = item;
  }
  // Hidden on its own account, so that showing the whole menu later does not reveal it.
  if (leaderboard_) leaderboard_->setVisible(false);
  buttonsMenu_ = engine::Menu::create(items);
  buttonsMenu_->setVisible(false);
  // Recorded before any entrance has moved the menu; menuButtonTapped returns to this point.
  buttonsHome_ = buttonsMenu_->getPosition();
  addChild(buttonsMenu_);

  // The switches' own menu stands at their layer's origin, so the layer takes the menu's place.
  soundsMenu_ = SoundsControlMenu::create();
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  const engine::Vec2 at = design(-90, 200);
  // Half the window is added because a layer counts from the corner, while the offset counts from
  // the centre. In a 1024 x 768 window, an offset of (-90, 200) gives (422, 584).
  soundsMenu_->setPosition({win.width * 0.5f + at.x, win.height * 0.5f + at.y});
  soundsHome_ = soundsMenu_->getPosition();
  soundsMenu_->setVisible(false);
  addChild(soundsMenu_);

  const auto toggle = engine::menu_selector(&OptionsMenu::menuButtonTapped);
  settings_ = button("SETTINGS", this, toggle);
  settingsTab_ =
      button("button-SETTINGS-shadowdark-TAB.png", "button-SETTINGS-shadowdark-down.png", this, toggle);
  settingsTab_->setPosition(design(0, 17));
  settingsTab_->setVisible(false);
  ScaleManager::scaleObjects({settings_, settingsTab_}, 2);
  addChild(engine::Menu::create({settings_, settingsTab_}));
  return true;
}

void OptionsMenu::menuButtonTapped(engine::Ref*) {
  const bool wasOpen = open_;
  // Both buttons share this handler and exactly one is visible: the settings button while folded,
  // the tab while unfolded.
  settings_->setVisible(wasOpen);
  settingsTab_->setVisible(!wasOpen);
  open_ = !wasOpen;
  buttonsMenu_->setVisible(open_);
  soundsMenu_->setVisible(open_);
  if (!open_) return;
  // Each entrance starts from the cluster's own place, even when a quick second tap catches the
  // last one still under way: the buttons never drift away from the settings button.
  for (auto [node, home] : {std::pair<engine::Node*, engine::Vec2>{buttonsMenu_, buttonsHome_},
                            std::pair<engine::Node*, engine::Vec2>{soundsMenu_, soundsHome_}}) {
    // Stopped before the position is reset, or the old move would go on shifting the node.
    node->stopAllActions();
    node->setPosition(home);
    TransitionManager::moveFromBy({0, -kUnfoldDrop}, node, 0);
  }
}

void OptionsMenu::gamecenterTapped(engine::Ref*) {
  // The first pair of parentheses fetches the stored function and the second runs it. Calling an
  // empty std::function throws, hence the test.
  engine::Node* popup = achievementsFactory() ? achievementsFactory()() : nullptr;
  if (!popup) {
    engine::log("OptionsMenu: no achievements popup yet; nothing shown");
    return;
  }
  PopupManager::showPopup(popup, getParent());
}

void OptionsMenu::infoTapped(engine::Ref*) { PopupManager::showPopup(CreditsScene::create(), getParent()); }

void OptionsMenu::openLink(const char* url) {
  JniManager::openLink(url);
  // Reported right after the link is handed over, without waiting for any result.
  if (supporterHandler()) supporterHandler()();
}

void OptionsMenu::facebookTapped(engine::Ref*) { openLink(VANTORRA_FACEBOOK_URL); }

void OptionsMenu::twitterTapped(engine::Ref*) { openLink(VANTORRA_TWITTER_URL); }

void OptionsMenu::leaderboardTapped(engine::Ref*) {}

void OptionsMenu::helpTapped(engine::Ref*) {}
