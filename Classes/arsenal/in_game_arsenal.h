#pragma once
/// @file
/// The arsenal as the pause screen sees it, and the pause screen as the arsenal sees it: the
/// in-game menu opens an InGameArsenal, and the arsenal launches the weapons through the menu's
/// WeaponLauncher. Neither side knows the other's class.

namespace engine {
class Node;
}  // namespace engine

/// The arsenal panel the pause screen opens (the arsenal screens provide it).
class InGameArsenal {
 public:
  virtual ~InGameArsenal() = default;
  /// The panel's node.
  virtual engine::Node* node() = 0;
  /// Points the player at the buy button of weapon 1 (meteor), 2 (air strike) or 3 (nuke bomb).
  virtual void showArrow(int weapon) = 0;
  /// Removes the hint.
  virtual void hideArrow() = 0;
};

/// Who launches the weapons the arsenal hands out (the in-game menu).
class WeaponLauncher {
 public:
  virtual ~WeaponLauncher() = default;
  virtual void useMeteor() = 0;     ///< weapon 1
  virtual void useAirstrike() = 0;  ///< weapon 2
  virtual void useBomb() = 0;       ///< weapon 3
};
