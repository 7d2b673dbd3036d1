#pragma once
/// @file
/// EndLevelPopup: the panel of a won level. It settles the score (the points of play plus the
/// bonus or penalty for the taps used), awards the stars, keeps the result when it beats the
/// stored best, shows the coins picked up and a newly unlocked comic, and offers the ways on:
/// replay, level selection, next level (or the chapter end after a chapter's last level).

#include <functional>
#include <string>

#include "engine/layer.h"

namespace engine {
class Menu;
class Node;
class Ref;
class SoundEngine;
}  // namespace engine
class Levels;

/// The level-end popup. Built once per win; removes itself when the player leaves it.
class EndLevelPopup : public engine::Layer {
 public:
  /// Taps at or beyond which the bonus turns into a penalty.
  static constexpr int kPenaltyTaps = 10;
  /// The penalty for too many taps.
  static constexpr int kPenalty = -1000;
  /// Seconds between the next button and the next level (the "Loading" blocker shows meanwhile).
  static constexpr float kNextDelay = 0.5f;

  /// A text lookup by key (LocalizedString in the game; a chosen table in tests).
  using Lookup = std::function<const char*(const char*)>;

  /// Builds the popup for the level just won. Autoreleased.
  static EndLevelPopup* create();

  /// 100 x k(k+1)/2 with k = max(0, 6 - taps); -1000 from 10 taps on.
  static int tapsBonusFor(int taps);
  /// The taps line of the score table for `taps`, in the language of `lookup`; `russian` picks
  /// the genitive form Russian takes for 0 and 5.
  static std::string tapsLine(int taps, bool russian, const Lookup& lookup);

  /// Next level or chapter end; the first press of any button is the only one that counts.
  void nextButtonTapped(engine::Ref* item);
  /// Posts "NEXT_CHAPTER" after a chapter's last level, else "NEXT_LEVEL"; then closes.
  void handleNextAction();
  /// Posts "RESTART_GAME" and closes.
  void restartButtonTapped(engine::Ref* item);
  /// Posts "QUIT_GAME"; the game layer then leaves the scene.
  void selectButtonTapped(engine::Ref* item);
  /// Opens the comics viewer over the game, to come back to the level's music.
  void showComics(engine::Ref* item);
  /// Fades the blocker out, slides the panel away and then removes the popup.
  void close();
  /// Removes the popup from its parent with clean-up.
  void remove();

  int tapsBonus() const { return tapsBonus_; }                ///< bonus or penalty of the taps
  int basicScore() const { return basicScore_; }              ///< score of play before the bonus
  int totalScore() const { return totalScore_; }              ///< score after the bonus
  int stars() const { return stars_; }                        ///< stars of this run
  bool newBest() const { return newBest_; }                   ///< a stored best was beaten
  int coinsWon() const { return coinsWon_; }                  ///< coins picked up during the level
  int comic() const { return comic_; }                        ///< comic announced, or 0
  engine::Menu* menu() const { return menu_; }                ///< restart, levels and next
  engine::Node* container() const { return container_; }      ///< the panel's carrier
  engine::Menu* comicsMenu() const { return comicsMenu_; }    ///< the announced comic's cover, or null
  engine::Node* starsHolder() const { return starsHolder_; }  ///< the row of stars

 protected:
  EndLevelPopup() = default;
  bool init() override;

 private:
  void settleScore(Levels* level);
  void buildTable(engine::Node* panel, int taps);
  void buildStars();
  void buildCoins();
  void buildComics(engine::Node* panel);
  void playAt(float delay, const std::string& effect);
  bool endOfChapter() const;

  engine::Menu* menu_ = nullptr;  // children of the popup or its container
  engine::Menu* comicsMenu_ = nullptr;
  engine::Node* container_ = nullptr;
  engine::Node* blocker_ = nullptr;
  engine::Node* starsHolder_ = nullptr;
  engine::SoundEngine* soundEngine_ = nullptr;
  int tapsBonus_ = 0;
  int basicScore_ = 0;
  int totalScore_ = 0;
  int stars_ = 1;
  bool newBest_ = false;
  int coinsWon_ = 0;
  int comic_ = 0;
  int level_ = 0;
  std::string theme_;
};
