#pragma once
/// @file
/// ScoreManager: the running score of the level being played. Each destroyed object worth points
/// adds them once, rewrites the score line and sends a small coloured number rising from where it
/// was.

#include <string>

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/ptr.h"
#include "engine/ref.h"
#include "objects/level_context.h"

class GameObject;
class Item;

/// The score keeper. One instance for the process; made, it becomes the score keeper of the
/// level that PhysicManager runs.
class ScoreManager : public engine::Ref, public LevelScore {
 public:
  /// The single instance.
  static ScoreManager* sharedScoreManager();

  /// Points an object of this item is worth: 100 for a gem standing in for a collected gift, 500
  /// for glass, 1000 for eggs, chickens and gems; 0 for everything else.
  static int pointsFor(const Item* item);

  /// The game layer the floating numbers go to (not retained); a layer for them is added at z 1000.
  void setLayer(engine::Node* layer);
  /// The in-game menu's score line.
  void setScoreLabel(engine::Label* label);
  /// Sets the score and rewrites the score line.
  void setScore(int value);
  /// The running score.
  int getScore() const override { return score_; }
  /// pointsFor, for the rules.
  int pointsOf(const Item* item) const override { return pointsFor(item); }
  /// The score line: the localised "SCORE" text with its one integer placeholder ("%d" or "%i")
  /// filled in. The text comes from a table file, so it is never used as a printf format: "%%"
  /// gives "%", any other placeholder is kept as it is written.
  static std::string scoreText(const char* format, int score);
  /// Removes every floating number still in flight.
  void clearScores();
  /// Scores a destroyed object once: points, the rising number, the achievements.
  void handleScore(GameObject* object) override;
  /// The end of a floating number's animation: removes it.
  void cleanupSprite(engine::Node* label);

 private:
  ScoreManager() = default;
  ~ScoreManager() override;
  void showFloatingNumber(const GameObject* object, int points);
  engine::Vec2 freePlace(const engine::Node* label, engine::Vec2 at) const;

  engine::Node* gameLayer_ = nullptr;
  engine::Ptr<engine::Layer> scoresLayer_;
  int score_ = 0;
  engine::Ptr<engine::Label> scoreLabel_;
};
