#pragma once
/// @file
/// The play screen the start-up opens for a chosen level until the full game screen exists: it
/// builds the level, lays the level plane over the window and runs the level's per-frame update.
/// It has no menus and no tap handling; the back key leaves the game.

#include <memory>

#include "engine/layer.h"

class MyContactListener;
namespace engine {
class Scene;
}

/// A level on screen with its world running.
class LevelPlayLayer : public engine::Layer {
 public:
  /// A scene holding the layer for level `level`, autoreleased.
  static engine::Scene* scene(int level);
  /// The layer for level `level`, autoreleased.
  static LevelPlayLayer* create(int level);
  ~LevelPlayLayer() override;

  void update(float dt) override;
  void onBackKey() override;
  void onExit() override;

 protected:
  LevelPlayLayer() = default;
  bool initWithLevel(int level);

 private:
  std::unique_ptr<MyContactListener> listener_;
  bool built_ = false;
};
