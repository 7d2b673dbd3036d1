#pragma once
/// @file
/// ArsenalMenu: the panel the pause screen opens, where the player sees the stock of the three
/// weapons, launches one, and buys more with coins. One row per weapon and a balance row, all in
/// a clipping container; a column of buy buttons beside the rows, each sliding its row open to
/// its two offers; and an arrow that points at a buy button when a weapon is out of stock.
/// Built anew every time the pause screen opens.

#include "arsenal/in_game_arsenal.h"
#include "engine/layer.h"
#include "engine/ptr.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine
class ArsenalButton;
class ArsenalButtonsContainer;
class ArsenalConfirmPopup;
class CoinsButton;
class SettingsManager;

/// The arsenal panel (a layer whose origin the pause screen puts at the window's centre).
class ArsenalMenu : public engine::Layer, public InGameArsenal {
 public:
  /// Tag (and z-order) of the balance row in the rows' container; the weapon rows have 1 to 3.
  static constexpr int kCoinsRowTag = 4;
  /// Height of the title above the panel's centre, as a fraction of the panel's height: below the
  /// pause screen's row of buttons, which covers the panel's top edge, and above the first row.
  static constexpr float kTitleHeight = 0.37f;
  /// Width of the rows' clip rectangle in design points: the balance display and an open row's
  /// ten-unit offer end at 795, the closed rows' offers begin at 850.
  static constexpr float kClipWidth = 780;

  /// Builds the panel. Autoreleased.
  static ArsenalMenu* create();
  /// The arsenal built last while it exists; null once it is gone.
  static ArsenalMenu* getInstanse();

  /// Tells the arsenal whose weapons it launches (not retained: the owner holds the arsenal).
  void setInGameMenu(WeaponLauncher* owner) { inGameMenu_ = owner; }
  /// The owner set by setInGameMenu, or null.
  WeaponLauncher* inGameMenu() const { return inGameMenu_; }

  engine::Node* node() override { return this; }
  /// Shows the arrow at buy button `n` (1 to 3), bobbing 20 points right and back every second.
  void showArrow(int n) override;
  /// Stops the arrow and hides it.
  void hideArrow() override;

  /// Gives buy button `n` its "BUY" look again (unless n is -1), then refreshes the balance row.
  void updateLabels(int n);
  /// Launches weapon `n` through the owner (1 meteor, 2 air strike, 3 nuke bomb; others: nothing).
  void weaponButtonTapped(int n);
  /// A buy button: opens its row (the button turns to "CANCEL") or closes it again.
  void buyButtonTapped(engine::Ref* item);
  /// Remembers the confirmation a row opened, to close it if the arsenal goes first.
  void confirmationShown(ArsenalConfirmPopup* popup);

  /// Weapon row `n` (1 to 3), or null.
  ArsenalButton* row(int n) const;
  /// Buy button `n` (1 to 3), or null.
  engine::MenuItemSprite* buyButton(int n) const;
  CoinsButton* coinsButton() const { return coinsButton_; }                  ///< the balance row
  ArsenalButtonsContainer* rowsContainer() const { return rowsContainer_; }  ///< the clipped rows
  engine::Menu* buyMenu() const { return buyMenu_; }                         ///< buy buttons, tags 1 to 3
  engine::Sprite* arrow() const { return arrow_; }                           ///< the out-of-stock hint
  engine::Label* title() const { return title_; }  ///< "ARSENAL" (null without font)

  /// A confirmation still open when the arsenal leaves the screen is closed with it.
  void onExit() override;

 protected:
  ArsenalMenu() = default;
  ~ArsenalMenu() override;
  bool init() override;

 private:
  WeaponLauncher* inGameMenu_ = nullptr;
  SettingsManager* settings_ = nullptr;
  CoinsButton* coinsButton_ = nullptr;  // children of this layer or of its container
  ArsenalButtonsContainer* rowsContainer_ = nullptr;
  engine::Menu* buyMenu_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Ptr<ArsenalConfirmPopup> confirmation_;
};
