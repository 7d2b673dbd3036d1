#pragma once
/// @file
/// AchieveCell: one achievement in the achievements list: its icon (in colour once earned, in grey
/// with a padlock before), its title and its description, read from the store when built.

#include <string>

#include "engine/sprite.h"

/// A picture-less sprite holding one achievement's icon and texts.
class AchieveCell : public engine::Sprite {
 public:
  /// Widest the title may be (design units) before it is shown smaller, so that it stays in its
  /// column.
  static constexpr float kTitleRoom = 380;

  /// An empty cell. Autoreleased.
  static AchieveCell* create();
  /// Builds the icon, the title and the description of the achievement `name`.
  void initialize(const std::string& name);

  bool unlocked() const { return unlocked_; }  ///< earned when the cell was built

 private:
  AchieveCell() = default;
  bool unlocked_ = false;
};
