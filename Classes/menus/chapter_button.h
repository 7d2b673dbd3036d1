#pragma once
/// @file
/// ChapterButton: one card of the chapter strip. Cards 1 to 5 are the chapters, open once the
/// player's stars over all levels reach (card - 1) x 50; card 6 stands for the chapters still to
/// come and card 7 leads to the maker's other games. Its tag is the card number when open, -1 when
/// locked.

#include "engine/sprite.h"

/// A chapter card.
class ChapterButton : public engine::Sprite {
 public:
  /// Cards on the strip.
  static constexpr int kCards = 7;
  /// Stars over all levels that open each further chapter.
  static constexpr int kStarsPerChapter = 50;
  /// Stars a chapter can give (24 levels of 3).
  static constexpr int kChapterStars = 72;

  /// An empty card (autoreleased); initialize fills it.
  static ChapterButton* create();
  /// Builds card `card` (1 to 7) from the stored progress and sets its tag.
  void initialize(int card);
  /// Whether card `card` is locked with `totalStars` over all levels.
  static bool isLocked(int card, int totalStars);

 protected:
  ChapterButton() = default;
};
