#pragma once
/// @file
/// ReliefView: the drawn ground of the level, the picture that matches its invisible relief
/// bodies. It stands in the game's world container, so the picture moves with the play field.

#include <string>

#include "engine/layer.h"

class PhysicManager;

/// The ground picture of the current level.
class ReliefView : public engine::Layer {
 public:
  /// An empty view (autoreleased).
  static ReliefView* create();
  /// Replaces the ground picture by the current level's "bg%s%04d.png.pvr.ccz".
  void initBG();
  /// The y of the ground picture for a theme: -3 (basic), -5 (snow), -10 (wildwest).
  static float pictureY(const std::string& theme);

  PhysicManager* physicManager = nullptr;  ///< cached singleton
  engine::Node* reliefSprite = nullptr;    ///< the current ground picture (a child)

 protected:
  ReliefView() = default;
};
