#pragma once
/// @file
/// PopupPanel: the two pieces every framed popup starts from, its panel picture and the empty
/// holder that carries the panel and drops in from above the screen.

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// Panel building shared by the popups. All static.
class PopupPanel {
 public:
  /// The file sprite `file` (e.g. "panel-large.pvr.ccz"). When it cannot be read, an empty sprite
  /// stands in and a log line names `owner`, so the popup still opens. Autoreleased; never null.
  static engine::Sprite* load(const char* file, const char* owner);
  /// A sprite without a picture added to `popup`, one screen height above the window's centre, for
  /// the popup to drop in. Autoreleased; never null.
  static engine::Sprite* dropInHolder(engine::Node* popup);
};
