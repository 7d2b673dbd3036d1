#pragma once
/// @file
/// CoinsButton: the arsenal's balance row, a coin, "COINS IN YOUR ACCOUNT" and the balance in a
/// number display. It can slide like a weapon row, though the arsenal never asks it to.

#include "arsenal/i_opennable.h"
#include "engine/sprite.h"

namespace engine {
class Label;
}
class SettingsManager;

/// The balance row (tag 4 in the arsenal).
class CoinsButton : public engine::Sprite, public IOpennable {
 public:
  /// An empty row; initialize builds it. Autoreleased.
  static CoinsButton* create();
  /// Builds the row; the balance reads "0000" until updateCount.
  void initialize();
  /// Shows the current balance.
  void updateCount();
  /// Slides 740 points left over 0.4 s.
  void open() override;
  /// Slides back home; nothing when closed.
  void close() override;

  engine::Label* countLabel() const { return countLabel_; }  ///< the balance (null without font)

 protected:
  CoinsButton() = default;

 private:
  engine::Label* countLabel_ = nullptr;  // child of the row's number display
  SettingsManager* settings_ = nullptr;
};
