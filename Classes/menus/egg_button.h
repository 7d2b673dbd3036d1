#pragma once
/// @file
/// EggButton: one level of a chapter on its level page, an egg with the level's number. An open
/// egg shows whether the level was played (warm, with its stars and best score) or not (bright); a
/// locked egg is grey. Its tag is the level number when open, -1 when locked.

#include "engine/sprite.h"

namespace engine {
class Label;
}

/// A level's egg.
class EggButton : public engine::Sprite {
 public:
  /// Seconds of the drop into place.
  static constexpr float kDropTime = 2.0f;
  /// Seconds of the flight out.
  static constexpr float kFlyTime = 1.0f;
  /// Eggs per page and per row of a page.
  static constexpr int kPerPage = 12;
  static constexpr int kPerRow = 6;

  /// An egg without picture (autoreleased); initActive or initDisabled fills it.
  static EggButton* create();

  /// An open egg for the level numbered `number` in its chapter, with its best score and stars.
  void initActive(int number, int score, int stars);
  /// A locked egg with its number in grey.
  void initDisabled(int number);
  /// Drops in from above the window to where it stands now, after a delay by its place `index`
  /// (0-based in the chapter); its stars and score fade in after it lands.
  void transitionIn(int index);
  /// Flies up out of the window after a delay by its place `index`.
  void transitionOut(int index);
  /// The delay of the drop-in of the egg at `index`: column x 0.4/3 + row x 0.4 seconds.
  static float dropDelay(int index);
  /// The delay of the flight out of the egg at `index`: column x 0.2/3 + row x 0.2 seconds.
  static float flyDelay(int index);

  engine::Sprite* stars = nullptr;  ///< the stars earned, or null
  engine::Label* score = nullptr;   ///< the best score, or null
  engine::Label* number = nullptr;  ///< the level number

 protected:
  EggButton() = default;

 private:
  void showFrame(const char* name);
};
