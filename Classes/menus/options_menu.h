#pragma once
/// @file
/// OptionsMenu: the main menu's settings cluster. A settings button that unfolds the
/// achievements, credits and two social-network buttons (and a leaderboard button that stays
/// hidden) together with the sound and music switches; tapped again, it folds them away.

#include <functional>

#include "engine/layer.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
}  // namespace engine
class SoundsControlMenu;

/// The settings cluster. Its menus stand at the window's centre plus the layer's own position.
class OptionsMenu : public engine::Layer {
 public:
  /// Builds the achievements popup (autoreleased), or null while there is none.
  using PopupFactory = std::function<engine::Node*()>;
  /// Called when the player follows one of the maker's social-network links.
  using SupporterHandler = std::function<void()>;

  /// The folded cluster. Autoreleased.
  static OptionsMenu* create();

  /// Installs the achievements popup's builder (empty: none yet; the button then does nothing).
  static void setAchievementsFactory(PopupFactory factory);
  /// Installs what a social-network tap reports (the "Supporter" achievement).
  static void setSupporterHandler(SupporterHandler handler);

  void menuButtonTapped(engine::Ref* item);   ///< folds or unfolds the cluster
  void gamecenterTapped(engine::Ref* item);   ///< the achievements popup
  void infoTapped(engine::Ref* item);         ///< the credits
  void facebookTapped(engine::Ref* item);     ///< the maker's social-network page
  void twitterTapped(engine::Ref* item);      ///< the maker's short-message page
  void leaderboardTapped(engine::Ref* item);  ///< nothing: the button is kept hidden
  void helpTapped(engine::Ref* item);         ///< nothing: no button calls it

  bool isOpen() const { return open_; }                                 ///< unfolded
  engine::MenuItem* settingsButton() const { return settings_; }        ///< shown while folded
  engine::MenuItem* settingsTab() const { return settingsTab_; }        ///< shown while unfolded
  engine::Menu* buttonsMenu() const { return buttonsMenu_; }            ///< the unfolding buttons
  SoundsControlMenu* soundsMenu() const { return soundsMenu_; }         ///< the sound switches
  engine::MenuItem* leaderboardButton() const { return leaderboard_; }  ///< never visible

 protected:
  OptionsMenu() = default;
  bool init() override;

 private:
  void openLink(const char* url);
  // Children of this layer's menus.
  engine::MenuItem* settings_ = nullptr;
  engine::MenuItem* settingsTab_ = nullptr;
  engine::MenuItem* leaderboard_ = nullptr;
  engine::Menu* buttonsMenu_ = nullptr;
  SoundsControlMenu* soundsMenu_ = nullptr;
  engine::Vec2 buttonsHome_;
  engine::Vec2 soundsHome_;
  bool open_ = false;
};
