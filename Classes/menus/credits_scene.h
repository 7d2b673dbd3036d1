#pragma once
/// @file
/// CreditsScene: the credits popup over the main menu. The game's title plate, the version line,
/// and the credits text scrolling up through the panel endlessly; the back button or the back key
/// closes it.

#include <string>

#include "engine/layer.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine
class ArsenalButtonsContainer;

/// The credits popup; open it with PopupManager::showPopup.
class CreditsScene : public engine::Layer {
 public:
  /// Design units a second the text rises.
  static constexpr float kScrollSpeed = 40;
  /// The version the line shows.
  static constexpr double kVersion = 1.0;

  /// Builds the popup. Autoreleased.
  static CreditsScene* create();

  /// Closes the popup.
  void backButtonTapped(engine::Ref* item);
  /// Seconds the text takes to pass through the panel once.
  float scrollTime() const { return scrollTime_; }
  /// Called each time the text has scrolled through; nothing to report.
  void sendAnalitics();
  /// The back key closes the popup, as the back button does.
  void onBackKey() override;
  void onEnter() override;
  void onExit() override;

  /// `format` (the table's "Version") with `version` in place of its one "%.Nf"; a format
  /// without one is shown as it stands. Nothing of the table text reaches printf.
  static std::string versionText(const char* format, double version);

  engine::Sprite* panel() const { return panel_; }                   ///< the framed panel
  engine::Label* creditsLabel() const { return credits_; }           ///< the scrolling text
  engine::Label* versionLabel() const { return version_; }           ///< the version line
  engine::Label* titleLabel() const { return title_; }               ///< the title on its plate
  engine::MenuItem* backButton() const { return back_; }             ///< the back button
  ArsenalButtonsContainer* scrollWindow() const { return window_; }  ///< where the text shows

 protected:
  CreditsScene() = default;
  bool init() override;

 private:
  engine::Sprite* panel_ = nullptr;  // children of this layer
  engine::Label* credits_ = nullptr;
  engine::Label* version_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::MenuItem* back_ = nullptr;
  ArsenalButtonsContainer* window_ = nullptr;
  float scrollTime_ = 0;
  bool closing_ = false;
};
