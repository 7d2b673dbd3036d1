#pragma once
/// @file
/// The five lessons: wood and glass (level 1), the red chicken (2), the blue chicken (3), chests
/// and coins (4) and, as its second page, the arsenal (Tutorial5).

#include "game/tutorial.h"

/// Wood is cut, glass shatters: a finger taps a plank under a chick and a glass pane under a stone.
class Tutorial1 : public Tutorial {
 public:
  /// Seconds of one step of the finger.
  static constexpr float kStep = 0.5f;
  /// A press left of this panel x breaks the wood, at or right of it the glass.
  static constexpr float kGlassFromX = 300;
  static Tutorial1* create();
  void initialize(InGameMenu* inGameMenu) override;
  engine::Sprite* plank() const { return plank_; }  ///< the whole wooden plank
  engine::Sprite* pane() const { return glass_; }   ///< the glass pane

 protected:
  void build() override;
  void playMime() override;

 private:
  void press();
  void lift();
  engine::Node* clipTo(engine::Sprite* window);
  engine::Sprite* plank_ = nullptr;
  engine::Sprite* leftHalf_ = nullptr;
  engine::Sprite* rightHalf_ = nullptr;
  engine::Sprite* chick_ = nullptr;
  engine::Sprite* glass_ = nullptr;
  engine::Sprite* stone_ = nullptr;
  engine::Sprite* finger_ = nullptr;
};

/// What the two chicken lessons share: a chicken hit on the head by a stone in one window, a
/// chicken that falls in the other, and the tick and the cross.
class ChickenLesson : public Tutorial {
 public:
  void initialize(InGameMenu* inGameMenu) override;

 protected:
  /// The chickens' frame and whether the hit one stands in the left window; build() sets them.
  const char* chickenFrame = "";
  bool hitOnTheLeft = true;
  engine::Sprite* hit_ = nullptr;     // chicken A
  engine::Sprite* faller_ = nullptr;  // chicken B
  engine::Sprite* stone_ = nullptr;
};

/// The red chicken dies from a blow on the head, not from a fall.
class Tutorial2 : public ChickenLesson {
 public:
  static Tutorial2* create();

 protected:
  void build() override;
  void playMime() override;
};

/// The blue chicken dies from a fall, not from a blow on the head.
class Tutorial3 : public ChickenLesson {
 public:
  static Tutorial3* create();

 protected:
  void build() override;
  void playMime() override;
};

/// A stone opens a chest, a finger taps the coin; next leads to the arsenal page.
class Tutorial4 : public Tutorial {
 public:
  /// Seconds of one step of the finger.
  static constexpr float kStep = 0.5f;
  static Tutorial4* create();
  void initialize(InGameMenu* inGameMenu) override;
  /// Opens Tutorial5 in this lesson's place.
  void backButtonTapped(engine::Ref* item) override;

 protected:
  void build() override;
  void playMime() override;

 private:
  void openChest();
  engine::Sprite* chest_ = nullptr;
  engine::Sprite* coin_ = nullptr;
  engine::Sprite* stone_ = nullptr;
  engine::Sprite* finger_ = nullptr;
};

/// A short panel and an arrow at the HUD's arsenal button; the HUD stays usable.
class Tutorial5 : public Tutorial {
 public:
  static Tutorial5* create();
  void initialize(InGameMenu* inGameMenu) override;

 protected:
  void build() override;
};
