#pragma once
/// @file
/// PopupManager: how every modal window of the game opens and closes. Opening one switches off
/// every menu of the running scene, so nothing beneath the window can be pressed; closing one
/// switches every menu of the scene back on and restarts the music a viewer asked to restore.

#include <functional>
#include <string>

namespace engine {
class Node;
}

/// Opens and closes popups. No state of its own; all static.
class PopupManager {
 public:
  /// Depth of an ordinary popup in its parent.
  static constexpr int kPopupDepth = 200;
  /// Depth of the rating popup.
  static constexpr int kRatePopupDepth = 400;
  /// Depth of the comics viewer.
  static constexpr int kComicsDepth = 500;
  /// Seconds the comics viewer takes to slide in from the right.
  static constexpr float kComicsSlide = 0.4f;

  /// Builds the comics viewer; the comics screens install it (empty: no viewer yet).
  using ComicsFactory = std::function<engine::Node*()>;

  /// Switches off the running scene's menus, then adds `popup` to `parent` at depth 200.
  static void showPopup(engine::Node* popup, engine::Node* parent);
  /// Offers the rating popup unless the rate counter is above 1.
  static void showRatePopup(engine::Node* parent);
  /// Remembers `musicToRestore`, switches the menus off and slides the comics viewer in from the
  /// right edge. Without an installed viewer it logs and changes nothing.
  static void showComicsPopup(engine::Node* parent, const std::string& musicToRestore);
  /// Restarts the remembered music (if any), removes `popup` with clean-up, then switches on
  /// every menu of the running scene.
  static void closePopup(engine::Node* popup);

  /// Switches off every menu in the tree under `node` (null: nothing).
  static void disableTouches(engine::Node* node);
  /// Switches on every menu in the tree under `node` (null: nothing).
  static void enableTouches(engine::Node* node);

  /// Installs the comics viewer's builder.
  static void setComicsFactory(ComicsFactory factory);

 private:
  static void setMenusEnabled(engine::Node* node, bool enabled);
};
