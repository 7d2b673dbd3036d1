#pragma once
/// @file
/// SelectLevelScene: the screen between the main menu and a level. It shows the strip of seven
/// chapter cards; a tap on an open chapter drops the strip out of view and shows that chapter's
/// level page (ChapterLevelsSelect). The back button (and the device's back key) walks from the
/// eggs to the chapters and from the chapters to the main menu.

#include <string>

#include "engine/layer.h"
#include "menus/slide_menu_delegate.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace engine
class ChapterLevelsSelect;
class SlideMenuLayer;

/// The level and chapter selection.
class SelectLevelScene : public engine::Layer, public SlideMenuDelegate {
 public:
  /// Depths of the scene's children.
  static constexpr int kLevelPageDepth = 5;
  static constexpr int kTitleDepth = 10;
  static constexpr int kStripDepth = 11;
  static constexpr int kButtonsDepth = 100;
  /// Seconds of the strip's drop when a chapter opens.
  static constexpr float kStripDropTime = 0.5f;

  /// A new scene holding a new selection. `level` -1 opens on the chapter strip; 0 or more (a level
  /// was quit) reopens the current level's chapter on the egg page holding it. `animated`: the
  /// entrance animation (also after a chapter's closing animation).
  static engine::Scene* scene(int level, bool animated);
  /// A selection layer, not yet filled (autoreleased): back key on, sheets loaded, music started.
  static SelectLevelScene* create();

  /// Builds the background, the title plate, the chapter strip and the buttons.
  void initControls();
  /// Shows chapter card `index` + 1 in the strip.
  void setPageIndex(int index);
  /// Opens the level page of chapter card `chapter` (1 to 5). `eggPage` -1: the strip drops out
  /// of view; 1 or 2: that egg page shows at once and the strip is out of view at once.
  void showLevelSelectmenu(int chapter, int eggPage);
  /// A tap on a chapter card.
  void onMenuItemSelected(engine::Sprite* card) override;
  /// Nothing: the chapter strip has no dots.
  void onCurrentPageSet(int) override {}
  /// From the eggs back to the chapters.
  void backButtonTapped(engine::Ref* item);
  /// Removes the level page once the strip is back; the title becomes "CHAPTERS" again.
  void removeLevelMenu();
  /// From the chapters back to the main menu.
  void exitButtonTapped(engine::Ref* item);
  /// Leaves for the main menu: the iris closes over the selection, then the main menu opens it.
  void backToMainMenu();
  /// "HOLE_TRANSITION_COMPLETE" after the exit: the main menu replaces this scene.
  void onIrisClosed(engine::Ref* sender);
  ~SelectLevelScene() override;
  /// The device's back key: as the back button while it shows, otherwise as the exit button.
  void onBackKey() override;
  /// Remembers `text` and shows it on the title plate, which hops up and back meanwhile.
  void changeTitle(const std::string& text);
  /// Shows the remembered title text.
  void setTitle();

  bool animated = false;  ///< whether the scene arrives with its entrance animation

  SlideMenuLayer* strip() const { return strip_; }               ///< the chapter strip
  ChapterLevelsSelect* levelPage() const { return levelPage_; }  ///< the level page, or null
  engine::MenuItem* backButton() const { return backButton_; }   ///< eggs -> chapters
  engine::MenuItem* exitButton() const { return exitButton_; }   ///< chapters -> main menu
  const std::string& titleText() const { return titleText_; }    ///< the title on display
  engine::Label* titleLabel() const { return titleLabel_; }      ///< the title's label

 protected:
  SelectLevelScene() = default;
  bool init() override;

 private:
  bool popupOpen() const;
  void buildTitle();
  void buildStrip();
  void buildButtons();

  engine::Sprite* titlePlate_ = nullptr;
  engine::Label* titleLabel_ = nullptr;
  float titleHome_ = 0;
  std::string titleText_;
  SlideMenuLayer* strip_ = nullptr;
  ChapterLevelsSelect* levelPage_ = nullptr;
  engine::Menu* buttons_ = nullptr;
  engine::MenuItem* backButton_ = nullptr;
  engine::MenuItem* exitButton_ = nullptr;
  bool goingBack_ = false;
  bool leaving_ = false;
};
