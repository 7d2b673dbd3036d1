#pragma once
/// @file
/// ChapterLevelsSelect: the level page of one chapter, its 24 levels as eggs on two pages of a
/// slide menu, over the chapter's landscape, with the chapter's name on a plate and two page dots.
/// A level opens once the level before it in the chapter has stars; an egg tap starts the level
/// one second later behind a "Loading" blocker.

#include <vector>

#include "engine/layer.h"
#include "engine/ptr.h"
#include "menus/slide_menu_delegate.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine
class BackgroundView;
class EggButton;
class SlideMenuLayer;

/// A chapter's level page.
class ChapterLevelsSelect : public engine::Layer, public SlideMenuDelegate {
 public:
  /// Depth of the "Loading" blocker over the selection scene.
  static constexpr int kBlockerDepth = 101;
  /// Seconds between an egg tap and the start of its level.
  static constexpr float kStartDelay = 1.0f;

  /// An empty page (autoreleased); initMenu builds it.
  static ChapterLevelsSelect* create();
  /// Whether level `level` (1 to 120) is open: the first of its chapter always, any other once
  /// the level before it has stars.
  static bool isLevelOpen(int level);

  /// Builds the page of the 0-based `chapter`.
  void initMenu(int chapter);
  /// Shows egg page `page` (1 or 2) at once and lights its dot.
  void showPage(int page);
  /// An egg tap: a locked egg does nothing; an open one starts its level after a second.
  void onMenuItemSelected(engine::Sprite* egg) override;
  /// Lights the dot of page `index`.
  void onCurrentPageSet(int index) override;
  /// The plate moves down out of view and the eggs fly up, the last first; taps are ignored from
  /// now on.
  void hide();
  /// Replaces the running scene by the game scene of the chosen level.
  void showGameScene();
  /// Whether an egg was chosen and its level is about to start.
  bool isStarting() const { return starting_; }

  SlideMenuLayer* menu() const { return menu_; }                                 ///< the egg menu
  const std::vector<engine::Ptr<EggButton>>& eggs() const { return eggs_; }      ///< in level order
  engine::Sprite* subTitle() const { return subTitle_; }                         ///< the plate with the name
  engine::MenuItem* dot(int index) const { return index == 0 ? dot1_ : dot2_; }  ///< page dots

 protected:
  ChapterLevelsSelect() = default;

 private:
  void buildSubTitle(int chapter);

  SlideMenuLayer* menu_ = nullptr;
  std::vector<engine::Ptr<EggButton>> eggs_;
  BackgroundView* background_ = nullptr;
  engine::Sprite* subTitle_ = nullptr;
  engine::MenuItem* dot1_ = nullptr;
  engine::MenuItem* dot2_ = nullptr;
  bool starting_ = false;
};
