#pragma once
/// @file
/// Bird: the common base of the three chicken colours. It owns the chicken's animated picture and
/// its idle-animation timer, keeps the picture on the body with the colour's vertical offset,
/// carries the fall state, bursts into feathers, and turns an exploding chicken into the remains
/// that a later level update builds. The colour classes give the body shape and their tables.

#include <string>
#include <vector>

#include "engine/ptr.h"
#include "engine/sprite_frame.h"
#include "objects/game_object.h"

/// A chicken of some colour. Its body is one polygon fixture and a bullet.
class Bird : public GameObject {
 public:
  /// One animation of a chicken: frame numbers (entries, repeats included), seconds per entry,
  /// and for an idle animation the prefix of its sound.
  struct Recipe {
    std::vector<int> frames;  ///< frame numbers of the colour's sheet, 2 and up
    float delay = 0.1f;       ///< seconds each entry shows
    const char* prefix = "";  ///< "%s%d.mp3" with this and 1 or 2 names the idle sound
  };
  /// What distinguishes the colours, apart from the body shape.
  struct Colour {
    const char* name;             ///< "red", "blue", "yellow": names the sheet and the frames
    int spriteOffsetY;            ///< sprite drawn this many units above the body's centre
    const char* feathersSound;    ///< played when the chicken dies from a hit
    const char* explodeSound;     ///< played when it dies in an explosion
    int frameCount;               ///< frames of the character sheet (24, 22, 21)
    std::vector<Recipe> idle;     ///< the five idle animations, by lrand48() % 5
    std::vector<Recipe> comrade;  ///< played one after another when a comrade dies
    std::vector<int> knock;       ///< the knock animation (blue only; empty: none)
    bool restsWhileFalling;       ///< skips idle animations while falling (red)
  };

  /// Seconds per feathers frame.
  static constexpr float kFeathersDelay = 0.05f;
  /// Seconds per knock frame.
  static constexpr float kKnockDelay = 0.05f;

  /// Stops the chicken's timers: they would call into a chicken that is gone.
  ~Bird() override;

  /// The colour's sheet name ("red", "blue", "yellow").
  const char* namePrefix = "";
  /// Vertical offset between body and sprite, level units.
  int spriteOffsetY = 0;
  /// "%s.pvr.ccz" with the colour name.
  std::string textureFile;
  /// "%s.plist" with the colour name.
  std::string framesFile;
  /// Identifier of the idle sound last started (0: none).
  unsigned effectSoundId = 0;
  /// The node holding the chicken's animated sprite; a child of the container.
  engine::Node* batchNode = nullptr;

  void createGameObjectWithWorld(b2World* world, double ptmRatio, float x, float y, Item* item,
                                 engine::Sprite* sprite, engine::Node* container) override;
  /// Lets go of the frames, stops every animation and removes the picture, then the body.
  void destroyPhysBody() override;
  /// Sprite onto the body, raised by spriteOffsetY, always rotated with the body.
  void updatePosition() override;
  /// The colour's comrade sequence, unless an uninterruptible animation runs.
  void showComradeAnimation() override;
  /// The knock animation, if the colour has one.
  void showKnockAnimation() override;
  /// The colour's explosion sound; the remains (type 65, the chicken's type as material) are
  /// queued for a later level update.
  void explode() override;
  /// Switches the fall state on.
  void showFallAnimation() override;
  /// Ends the fall: every animation and the pending idle timer stop for good.
  void stopFallAnimation() override;
  /// The colour's feathers sound and the feathers burst.
  void showFeathers() override;

  /// Plays "<prefix><1 or 2>.mp3" unless the game is stopped (paused, rebuilding, leaving).
  virtual void playRandomEffect(const char* prefix);
  /// An idle animation (unless busy), then the next timer while alive.
  virtual void showRandomAnimation();
  /// Arms the idle timer: 2 to 4 s the first time, 4 to 13 s afterwards.
  virtual void runAnimationTimer(bool first);
  /// The end of the comrade sequence.
  virtual void endAnimation();
  /// Loads the colour's sheet, makes the clip from frame 1 in a new batch node and looks up the
  /// frames of every animation. Returns the batch node.
  virtual engine::Node* createChickenWithFrames(int frameCount);
  /// Removes the sprite from its parent with clean-up.
  void cleanupSprite(engine::Node* sprite);

  /// Seconds until the pending idle timer fires, as last armed.
  float lastTimerDelay() const { return lastTimerDelay_; }
  /// The colour's constants.
  virtual const Colour& colour() const = 0;

 protected:
  Bird() = default;
  /// Makes the body with one polygon fixture of these vertices (metres, body frame), as a bullet,
  /// then replaces the level picture by the chicken's animated sprite and arms the idle timer.
  void makeChickenBody(float x, float y, const b2Vec2* vertices, int count, engine::Sprite* sprite);

 private:
  std::vector<engine::SpriteFrame*> framesOf(const std::vector<int>& numbers) const;
  std::vector<engine::Ptr<engine::SpriteFrame>> frames_;  // index = frame number; retained
  float lastTimerDelay_ = 0;
};
