#pragma once
/// @file
/// EndChapterView: the celebration after a chapter's last level. A large egg rises in front of a
/// turning glow, cracks, its top half flies off and the chapter's picture hops out; then the
/// continue button leads back to the level selection. It records the chapter just closed, so that
/// the level selection can greet it.

#include "engine/layer.h"

namespace engine {
class Menu;
class Node;
class Ref;
class Sprite;
}  // namespace engine

/// The chapter-end view, added by the game layer on "NEXT_CHAPTER".
class EndChapterView : public engine::Layer {
 public:
  /// The music that plays until continue is pressed.
  static constexpr const char* kMusic = "finishlevelpack.m4a";
  /// Seconds the egg takes to rise to the centre.
  static constexpr float kRiseTime = 1.0f;
  /// Seconds per frame of the crack.
  static constexpr float kCrackDelay = 0.1f;
  /// Seconds the top half flies.
  static constexpr float kFlyTime = 1.0f;

  /// Builds the view and starts its animation. Autoreleased.
  static EndChapterView* create();

  void onCompleteMove();                        ///< the egg is at the centre: it cracks
  void onCompleteAnimation(engine::Node* egg);  ///< cracked: the picture hops out, the top flies off
  void endAnimation();                          ///< the top half is gone: continue shows
  /// Stops the music and posts "QUIT_GAME"; the game layer goes back to the level selection.
  void playButtonTapped(engine::Ref* item);

  engine::Menu* continueMenu() const { return continueMenu_; }  ///< hidden until the end
  engine::Sprite* egg() const { return egg_; }                  ///< while it rises and cracks

 protected:
  EndChapterView() = default;
  bool init() override;

 private:
  engine::Menu* continueMenu_ = nullptr;  // children of the view
  engine::Sprite* egg_ = nullptr;
};
