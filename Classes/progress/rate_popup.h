#pragma once
/// @file
/// RatePopup: asks the player to rate the game on its store page and pays 10 coins, once in the
/// life of an installation, for pressing the rate button. Offered at most twice (the rate counter
/// in SettingsManager decides).

#include "engine/layer.h"

namespace engine {
class MenuItem;
class Node;
class Ref;
class Sprite;
}  // namespace engine
class SettingsManager;

/// The rating popup. It drops in from above the screen and closes itself through PopupManager.
class RatePopup : public engine::Layer {
 public:
  /// Coins paid for the first press of the rate button.
  static constexpr int kRewardCoins = 10;

  /// Builds the popup (advancing the rate counter by 1). Autoreleased.
  static RatePopup* create();
  /// The game's store page, a build setting (VANTORRA_STORE_URL).
  static const char* storeUrl();

  /// Pays the one-time reward, advances the counter by 2, opens the store page, closes.
  void rateButtonTapped(engine::Ref* item);
  /// Closes the popup; nothing else.
  void closeButtonTapped(engine::Ref* item);

  /// The node carrying the panel, the stars and the buttons.
  engine::Node* container() const { return container_; }

 protected:
  RatePopup() = default;
  bool init() override;

 private:
  SettingsManager* settings_ = nullptr;
  engine::Node* blocker_ = nullptr;    // child of the popup
  engine::Node* container_ = nullptr;  // child of the popup
};
