#pragma once
/// @file
/// AchievementBanner: the plate that announces an unlocked achievement. It holds a place in the
/// banners' queue from the moment it is raised until its run ends; when the scene it stands in
/// goes away first, it gives that place back, so later banners do not wait for it.

#include <string>

#include "engine/sprite.h"

/// The banner's plate, with the icon and the title as children.
class AchievementBanner : public engine::Sprite {
 public:
  /// A banner showing the image file (an empty plate when the file cannot be read). Autoreleased.
  static AchievementBanner* create(const std::string& file);
  /// Leaving the scene ends the banner's run.
  void onExit() override;

 private:
  AchievementBanner() = default;
};
