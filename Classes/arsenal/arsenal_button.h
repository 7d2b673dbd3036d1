#pragma once
/// @file
/// ArsenalButton: one weapon's row in the arsenal. Its main button shows the weapon, its name, its
/// strength and the stock, and launches it; beside it, out of the arsenal's clip rectangle, wait
/// two offers (one unit, ten units) that come into view when the row slides 740 points left.

#include "arsenal/i_opennable.h"
#include "engine/sprite.h"

namespace engine {
class Label;
class MenuItem;
class Ref;
}  // namespace engine
class ArsenalMenu;
class SettingsManager;

/// A weapon row (tag = weapon number 1 to 3).
class ArsenalButton : public engine::Sprite, public IOpennable {
 public:
  /// How far the row slides to uncover its offers, in points.
  static constexpr float kSlide = 740;
  /// Seconds the slide takes either way.
  static constexpr float kSlideTime = 0.4f;

  /// An empty row; initialize builds it. Autoreleased.
  static ArsenalButton* create();
  /// Builds the row of weapon `n` (1 to 3) owned by `arsenalMenu` (not retained: the menu holds
  /// the row) and shows the stock.
  void initialize(int n, ArsenalMenu* arsenalMenu);

  /// Shows the offers and slides left to them (from wherever a slide back had got to).
  void open() override;
  /// Slides back home, then hides the offers; nothing when the row is closed.
  void close() override;
  /// Hides the two offers.
  void hideButtons();
  /// Shows the current stock; an open row also gives its buy button back its look, refreshes
  /// the balance and closes.
  void updateCount();

  /// The main button: updateCount, then the launch of this weapon.
  void weaponButtonTapped(engine::Ref* item);
  /// An offer (its tag is the number of units): opens the confirmation for it.
  void buyButtonTapped(engine::Ref* item);

  engine::Label* countLabel() const { return countLabel_; }     ///< the stock shown (null without font)
  engine::MenuItem* weaponItem() const { return weaponItem_; }  ///< the main button
  engine::MenuItem* buyOneItem() const { return buyOneItem_; }  ///< the one-unit offer (tag 1)
  engine::MenuItem* buyTenItem() const { return buyTenItem_; }  ///< the ten-unit offer (tag 10)
  ArsenalMenu* arsenalMenu() const { return arsenalMenu_; }     ///< the owning arsenal

 protected:
  ArsenalButton() = default;

 private:
  void slideTo(float x);

  engine::Label* countLabel_ = nullptr;  // all children of the row's menu or its items
  engine::MenuItem* weaponItem_ = nullptr;
  engine::MenuItem* buyOneItem_ = nullptr;
  engine::MenuItem* buyTenItem_ = nullptr;
  ArsenalMenu* arsenalMenu_ = nullptr;
  SettingsManager* settings_ = nullptr;
  bool goingHome_ = false;  // a close slide is under way: homeX stays where it is
};
