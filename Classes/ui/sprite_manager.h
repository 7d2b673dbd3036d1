#pragma once
/// @file
/// SpriteManager: the one place that loads sprite sheets, turns numbered frames into one-shot or
/// looping animations, plays the level's short explosion effects and builds the grey blocker that
/// popups put behind themselves. A missing frame or texture never stops play: the effect's node is
/// still made (empty), keeps its timing and cleans itself up.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class ActionInterval;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

/// Sprite sheets, animations and level effects. One instance for the process.
class SpriteManager : public engine::Ref {
 public:
  /// Depth at which every level effect is added to its layer.
  static constexpr int kEffectDepth = 999;
  /// Capacity hint of every batch node the game makes.
  static constexpr unsigned kBatchCapacity = 29;
  /// Seconds per frame of a one-shot animation.
  static constexpr float kOneShotDelay = 0.05f;
  /// Seconds per frame of a looping animation.
  static constexpr float kLoopDelay = 0.04f;
  /// Frames of every explosion effect.
  static constexpr int kEffectFrames = 7;

  /// The single instance.
  static SpriteManager* sharedSpriteManager();

  /// Adds "%s.plist" with the texture "%s.pvr.ccz" (both filled with `name`) to the frame cache.
  void loadSpriteSheet(const char* name);
  /// Drops the textures and then the sprite frames that nothing uses any more.
  void clear();
  /// A batch node (scale 0.75) holding a sprite that plays frames "%s0001.png" to "%s%04d.png"
  /// (K = frameCount) once at 0.05 s per frame and then removes itself. The caller places it.
  engine::Node* createAnimationWithTexture(const char* name, int frameCount, const char* texture);
  /// A batch node (unscaled) holding a sprite that loops the frames at 0.04 s per frame.
  engine::Node* createAnimationLoop(const char* name, int frameCount, const char* texture);
  /// Removes the sprite from its parent with clean-up.
  void cleanupSprite(engine::Node* sprite);

  void showSextaExplosion(engine::Node* layer, engine::Vec2 at);  ///< "exppenta" (the names cross)
  void showPentaExplosion(engine::Node* layer, engine::Vec2 at);  ///< "expsexta"
  /// `name` ("expwooddark" or "expwoodlight") at the point.
  void showWoodExplosion(engine::Node* layer, engine::Vec2 at, const char* name);
  void showBombExplosion(engine::Node* layer, engine::Vec2 at);     ///< "expbomb"
  void showMissileExplosion(engine::Node* layer, engine::Vec2 at);  ///< black smoke of the weapon sheet
  void showMeteorExplosion(engine::Node* layer, engine::Vec2 at);   ///< white smoke of the weapon sheet
  void showEggExplosion(engine::Node* layer, engine::Vec2 at);      ///< "expegg", 5 units up, half size
  /// "expglass" over the sprite, scaled to the sprite's size (glassEffectScale).
  void showGlassExplosion(engine::Node* layer, engine::Node* sprite);
  /// The grey full-window blocker with an optional centred text, added to `parent` at `z`.
  engine::Node* showBlocker(engine::Node* parent, const char* text, int z);

  /// The glass effect's scale for a piece whose bounding box is `box`: the larger side / 400,
  /// at least 0.25.
  static float glassEffectScale(const engine::Rect& box);

  /// The frame of that name, or null (no log) when no loaded sheet has it.
  static engine::SpriteFrame* frame(const std::string& name);
  /// The frames `format` % from ... `format` % to ("%s%04d.png" already filled with the name;
  /// one %04d left). Missing frames stay null entries, so timings do not depend on the art.
  static std::vector<engine::SpriteFrame*> frames(const std::string& format, int from, int to);
  /// A sprite showing the frame; an empty sprite (and a log line) when the frame is missing.
  static engine::Sprite* spriteWithFrame(const std::string& name);
  /// A batch node on the texture file, or a plain node when the texture cannot be read.
  static engine::Node* batchNode(const std::string& texture);
  /// An action that shows `frames` one after another, `delay` seconds each, and lasts exactly
  /// frames.size() × delay even when some frames are missing. With `restore` the sprite gets its
  /// first picture back at the end.
  static engine::ActionInterval* playFrames(const std::vector<engine::SpriteFrame*>& frames, float delay,
                                            bool restore);

 private:
  SpriteManager() = default;
  void showEffect(engine::Node* layer, engine::Vec2 at, const char* name, const char* texture, float scale);
};
