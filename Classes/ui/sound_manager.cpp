/*
 * Keeps one music name in a fixed static buffer, and walks a constant list of effect files to hand
 * each one to the sound engine.
 */
#include "ui/sound_manager.h"

#include <cstring>

#include "engine/log.h"
#include "engine/sound_engine.h"

char SoundManager::restoredMusic[SoundManager::kRestoredMusicSize] = "";

bool SoundManager::setRestoredMusic(const std::string& file) {
  // The terminator needs a byte too: of the 30 bytes a 29-character name uses all, and a
  // 30-character name is refused.
  if (file.size() >= static_cast<std::size_t>(kRestoredMusicSize)) {
    engine::log("music name too long to restore: %s", file.c_str());
    restoredMusic[0] = '\0';
    return false;
  }
  // The extra byte is the terminator, which ends the text even when a longer name was stored
  // before.
  std::memcpy(restoredMusic, file.c_str(), file.size() + 1);
  return true;
}

const std::vector<std::string>& SoundManager::preloadList() {
  static const std::vector<std::string> list = {
      "glass_breaking.mp3", "tnt_explosion.mp3", "egg_break.mp3",    "chicken_die1.mp3",  "chicken_die2.mp3",
      "chicken_die3.mp3",   "chicken_die4.mp3",  "chicken_die5.mp3", "wood_breaking.mp3", "chicken1.mp3",
      "chicken2.mp3",       "chicken3.mp3",      "chicken4.mp3",     "chicken5.mp3",      "star.mp3",
      "star2.mp3",          "knock_wood.mp3"};
  return list;
}

void SoundManager::preloadSounds() {
  engine::SoundEngine* sound = engine::SoundEngine::sharedSoundEngine();
  for (const std::string& file : preloadList()) sound->preloadEffect(file);
}
