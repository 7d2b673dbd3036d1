/*
 * Makes the plate sprite and ties its place in the manager's queue to its time in the scene. An
 * unreadable file still goes through initialisation, with a null texture and an empty rectangle.
 */
#include "achievements/achievement_banner.h"

#include "achievements/achievement_manager.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

AchievementBanner* AchievementBanner::create(const std::string& file) {
  auto* banner = new AchievementBanner();
  engine::Texture2D* texture = engine::TextureCache::sharedTextureCache()->addImage(file);
  if (!texture) engine::log("achievement banner: %s could not be read; an empty plate shows", file.c_str());
  const engine::Rect rect = texture ? engine::Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                                   static_cast<float>(texture->getPixelsHigh()))
                                    : engine::Rect();
  if (!banner->initWithTexture(texture, rect, false)) {
    delete banner;
    return nullptr;
  }
  banner->autorelease();
  return banner;
}

void AchievementBanner::onExit() {
  engine::Sprite::onExit();
  // After a normal run the manager has already freed the place, so this call changes nothing.
  AchievementManager::sharedAchievementManager()->bannerGone(this);
}
