#pragma once
/// @file
/// ArsenalConfirmPopup: asks whether to spend the coins on the offer a row's button named. Its
/// "BUY" is grey and cannot be pressed while the balance is below the price; buying takes the
/// coins, adds the units to the stock and slides the row shut; cancelling changes nothing.

#include <string>

#include "engine/ptr.h"
#include "engine/sprite.h"

namespace engine {
class Label;
class MenuItem;
class Ref;
}  // namespace engine
class ArsenalButton;
class SettingsManager;

/// The purchase confirmation (tag = weapon number). Shown through PopupManager.
class ArsenalConfirmPopup : public engine::Sprite {
 public:
  /// An empty popup; initText builds it. Autoreleased.
  static ArsenalConfirmPopup* create();
  /// Builds the question for `amount` (1 or 10) units of weapon `n` (1 to 3), asked by `row`
  /// (kept alive by the popup).
  void initText(int n, int amount, ArsenalButton* row);

  /// Buys (if the balance still allows), plays "menu-request.mp3", refreshes the row, closes.
  void buyButtonTapped(engine::Ref* item);
  /// Closes; the row stays open and nothing is bought.
  void cancelButtonTapped(engine::Ref* item);

  /// `format` (a table text taking a whole number, a text and a whole number, in that order)
  /// filled with `amount`, `name` and `total`. Only %d, %i and %s are filled, each with the value
  /// of its kind in turn, and "%%" gives "%"; anything else is shown as written, so no table
  /// text can make the game read a value it was not given.
  static std::string questionText(const std::string& format, int amount, const std::string& name, int total);

  int amount() const { return amount_; }                        ///< units offered
  int total() const { return total_; }                          ///< their price in coins
  engine::Label* question() const { return question_; }         ///< the question (null without font)
  engine::MenuItem* buyItem() const { return buyItem_; }        ///< "BUY"
  engine::MenuItem* cancelItem() const { return cancelItem_; }  ///< "CANCEL"
  engine::Label* buyLabel() const { return buyLabel_; }         ///< the text on "BUY" (null without font)
  engine::Sprite* panelBG() const { return panelBG_; }          ///< the panel

 protected:
  ArsenalConfirmPopup() = default;

 private:
  engine::Ptr<ArsenalButton> arsenalButton_;
  SettingsManager* settings_ = nullptr;
  int amount_ = 0;
  int total_ = 0;
  engine::Sprite* panelBG_ = nullptr;  // children of the popup or of its panel
  engine::Label* question_ = nullptr;
  engine::MenuItem* buyItem_ = nullptr;
  engine::MenuItem* cancelItem_ = nullptr;
  engine::Label* buyLabel_ = nullptr;
};
