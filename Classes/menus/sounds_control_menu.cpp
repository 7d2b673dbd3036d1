/*
 * Builds the two sound switches from four menu items and keeps button, volume and stored value in
 * step. init() uses the stored settings only to choose which button of each pair shows; it does
 * not set the engine's volumes. Both buttons of a pair call the same handler, which hands the
 * engine's current volume to flip(). Items that could not be made stay null, so the later methods
 * check each one before using it.
 */
#include "menus/sounds_control_menu.h"

#include <string>

#include "engine/menu.h"
#include "engine/sound_engine.h"
#include "engine/sprite.h"
#include "progress/settings_manager.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"
#include "ui/transition_manager.h"

namespace {

// Flips a volume between 1 and 0, shows the button of the new state and stores the choice. The
// buttons follow the volume just set, never their own previous state, so the pair stays consistent.
void flip(float volume, void (engine::SoundEngine::*set)(float), engine::MenuItem* on, engine::MenuItem* off,
          const char* key) {
  // Any volume other than 0 counts as on: 0.5 becomes 0, and the value stored below is 1 - 0 = 1,
  // meaning off.
  const float now = volume == 0 ? 1.0f : 0.0f;
  (engine::SoundEngine::sharedSoundEngine()->*set)(now);
  if (on) on->setVisible(now != 0);
  if (off) off->setVisible(now == 0);
  SettingsManager::sharedSettingsManager()->setValue(key, static_cast<int>(1 - now));
}

}  // namespace

SoundsControlMenu* SoundsControlMenu::create() {
  auto* menu = new SoundsControlMenu();
  if (!menu->init()) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

// The name picks both pictures: "MUSICOFF" gives "button-MUSICOFF-shadowdark-up.png" and the same
// with "down.png" for the pressed state. Returns null if the item cannot be made.
engine::MenuItem* SoundsControlMenu::makeItem(const char* name, engine::SEL_MenuHandler handler, float x,
                                              bool visible) {
  const std::string frame = std::string("button-") + name + "-shadowdark-";
  SoundMenuItem* item =
      SoundMenuItem::create(SpriteManager::spriteWithFrame(frame + "up.png"),
                            SpriteManager::spriteWithFrame(frame + "down.png"), this, handler);
  if (!item) return nullptr;
  item->setPosition({x, 0});
  item->setVisible(visible);
  ScaleManager::scaleNode(item, false);
  return item;
}

bool SoundsControlMenu::init() {
  if (!engine::Layer::init()) return false;
  SettingsManager* settings = SettingsManager::sharedSettingsManager();
  // Only a stored 1 means off; every other value shows the switch as on.
  const bool effectsOff = settings->getInt(kEffectKey) == 1;
  const bool musicOff = settings->getInt(kMusicKey) == 1;
  const float musicX = kMusicOffset * ScaleManager::relativeScale(RELATIVE_TO_WIDTH);
  // One handler serves both buttons of a pair, as the direction of the flip comes from the volume
  // and not from the button tapped.
  const auto sound = engine::menu_selector(&SoundsControlMenu::soundOnOffTapped);
  const auto music = engine::menu_selector(&SoundsControlMenu::musicOnOffTapped);
  soundOn_ = makeItem("SOUNDON", sound, 0, !effectsOff);
  soundOff_ = makeItem("SOUNDOFF", sound, 0, effectsOff);
  musicOn_ = makeItem("MUSICON", music, musicX, !musicOff);
  musicOff_ = makeItem("MUSICOFF", music, musicX, musicOff);
  engine::Menu* menu = engine::Menu::create({soundOn_, soundOff_, musicOn_, musicOff_});
  menu->setPosition({0, 0});
  addChild(menu);
  return true;
}

void SoundsControlMenu::soundOnOffTapped(engine::Ref*) {
  flip(engine::SoundEngine::sharedSoundEngine()->getEffectsVolume(), &engine::SoundEngine::setEffectsVolume,
       soundOn_, soundOff_, kEffectKey);
}

void SoundsControlMenu::musicOnOffTapped(engine::Ref*) {
  flip(engine::SoundEngine::sharedSoundEngine()->getBackgroundMusicVolume(),
       &engine::SoundEngine::setBackgroundMusicVolume, musicOn_, musicOff_, kMusicKey);
}

// Replaces the x that init() derived from the relative width scale and keeps y. The hidden button
// moves too; otherwise the switch would jump sideways at the next tap.
void SoundsControlMenu::fixPositionInMenu() {
  const float x = kMusicOffset * ScaleManager::resolutionScale();
  for (engine::MenuItem* item : {musicOn_, musicOff_}) {
    if (item) item->setPosition({x, item->getPosition().y});
  }
}

// Covers the hidden button of each pair as well, with the same value as its visible partner.
void SoundsControlMenu::fadeIn() {
  for (engine::MenuItem* item : {soundOn_, soundOff_}) {
    if (item) TransitionManager::fadeIn(item, 0.2f);
  }
  for (engine::MenuItem* item : {musicOn_, musicOff_}) {
    if (item) TransitionManager::fadeIn(item, 0.3f);
  }
}
