#pragma once
/// @file
/// AchievePopup: the list of the 26 achievements, ten a page on three pages the player swipes,
/// with a dot per page and a back button; it shows the store as it was when it was built.

#include "engine/layer.h"
#include "menus/slide_menu_delegate.h"

namespace engine {
class MenuItem;
class Ref;
}  // namespace engine
class SlideMenuLayer;

/// The achievements popup, opened by the options menu through the popup manager.
class AchievePopup : public engine::Layer, public SlideMenuDelegate {
 public:
  /// Rows and columns of a page.
  static constexpr int kRows = 5;
  static constexpr int kColumns = 2;

  /// Builds the popup. Autoreleased.
  static AchievePopup* create();

  /// Closes the popup through the popup manager.
  void closeButtonTapped(engine::Ref* item);
  /// The back key closes it too.
  void onBackKey() override;
  /// Lights the dot of page `index` and dims the others.
  void onCurrentPageSet(int index) override;
  /// Cells do nothing when tapped.
  void onMenuItemSelected(engine::Sprite* item) override;

  SlideMenuLayer* slideMenu() const { return slideMenu_; }         ///< the grid of cells
  engine::MenuItem* dot(int index) const { return dots_[index]; }  ///< page dot 0 to 2

 protected:
  AchievePopup() = default;
  bool init() override;

 private:
  SlideMenuLayer* slideMenu_ = nullptr;  // children of the popup
  engine::MenuItem* dots_[3] = {nullptr, nullptr, nullptr};
};
