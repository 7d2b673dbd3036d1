#pragma once
/// @file
/// Tutorial: the small animated lesson over the first levels. A panel with one sentence and one or
/// two windows in which a looping mime shows a rule; half a second after it shows the level stops
/// behind it, and its next button lets the level run again. Tutorial1 to Tutorial5
/// (tutorial_lessons.h) are the lessons; levels 1 to 4 open with one.

#include <string>

#include "engine/layer.h"
#include "engine/math.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Node;
class Ref;
class Sprite;
}  // namespace engine
class InGameMenu;
class SoundMenuItem;

/// The base of the lessons: the panel, its windows, the next button and the shared mimes.
class Tutorial : public engine::Layer {
 public:
  /// Seconds after it shows before the lesson stops the level.
  static constexpr float kPauseDelay = 0.5f;
  /// Seconds before the mime starts.
  static constexpr float kMimeStart = 1.0f;
  /// Panel kinds.
  static constexpr int kTwoWindows = 1;
  static constexpr int kOneWindow = 2;
  static constexpr int kShortPanel = 3;

  /// The lesson that opens `level` (1 to 4), initialised with the in-game menu; null for other
  /// levels. Autoreleased.
  static Tutorial* forLevel(int level, engine::Node* inGameMenu);

  /// The next button: shows the in-game menu, lets the level run and removes the lesson.
  virtual void backButtonTapped(engine::Ref* item);
  /// Builds the panel, its windows and the next button, hides the in-game menu and starts the
  /// pause; the lessons add their mimes. `inGameMenu` may be null.
  virtual void initialize(InGameMenu* inGameMenu);
  /// The feather burst of `featherSheet` at `explosionPoint` in the left window.
  virtual void showExplosion();
  /// Pops the tick and the cross up in the middle of their windows.
  virtual void showSigns();
  /// Stops the level (PhysicManager's `stopped`).
  void setPause();
  /// Removes the sprite from its parent with clean-up.
  void cleanupSprite(engine::Node* sprite);

  /// The next button (after initialize).
  SoundMenuItem* nextButton() const { return nextButton_; }
  /// The panel (after initialize).
  engine::Sprite* panel() const { return panel_; }
  /// Whether the lesson has stopped the level and finished sliding in, so that its next button
  /// stands where the player sees it.
  bool readyForNext() const;
  /// The lesson's sentence as shown.
  engine::Label* messageLabel() const { return messageLabel_; }
  /// Shows the sentence smaller where it would reach past `left` or `right` (panel x) on either
  /// side of where it stands.
  void fitMessage(float left, float right);

 protected:
  Tutorial() = default;
  bool init() override;
  /// The lesson's own settings (message, panel kind, windows' drop, sheets). Run by create().
  virtual void build() = 0;
  /// A lesson built by its build step. Autoreleased; null if it cannot be built.
  template <class Lesson>
  static Lesson* make() {
    auto* lesson = new Lesson();
    if (!lesson->init()) {
      delete lesson;
      return nullptr;
    }
    lesson->autorelease();
    return lesson;
  }
  /// Centre of a window in its own coordinates.
  static engine::Vec2 centreOf(const engine::Node* window);
  /// A sprite of a frame added to `parent`, at `at`, scaled by `scale`.
  static engine::Sprite* addFrame(engine::Node* parent, const std::string& frame, engine::Vec2 at,
                                  float scale = 1.0f);
  /// A stone's way out of its window after a blow: along a curve off to the right, turning 90
  /// degrees, over `seconds`. `c` is the window's centre.
  static engine::FiniteTimeAction* flyOff(engine::Vec2 c, float seconds);
  /// Starts the mime's first turn after kMimeStart seconds.
  void startMime();
  /// One turn of the lesson's mime, from its reset; its last action starts the next turn.
  virtual void playMime() {}

  std::string message;
  int panelKind = kTwoWindows;
  int windowDrop = 0;
  engine::Sprite* leftWindow = nullptr;  // children of the content node
  engine::Sprite* rightWindow = nullptr;
  InGameMenu* inGameMenu = nullptr;  // not owned: a sibling in the game layer
  std::string featherSheet;
  engine::Vec2 explosionPoint;
  engine::Sprite* tick = nullptr;
  engine::Sprite* cross = nullptr;

 private:
  engine::Node* content_ = nullptr;
  engine::Sprite* panel_ = nullptr;
  SoundMenuItem* nextButton_ = nullptr;
  engine::Label* messageLabel_ = nullptr;
  bool paused_ = false;
};
