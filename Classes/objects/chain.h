#pragma once
/// @file
/// Chain: a row of small circular links, each its own game object, joined by revolute joints and
/// drawn as alternating rings and sticks. The chain itself has no body; level joints pin its ends.

#include <box2d/box2d.h>

#include <vector>

#include "engine/ptr.h"
#include "objects/game_object.h"

/// A hanging chain of `Item::links` links, 15 units apart.
class Chain : public GameObject {
 public:
  /// Distance between two links, level units.
  static constexpr float kLinkSpacing = 15.0f;

  static Chain* create() { return new Chain(); }  ///< one reference held by the caller

  /// Builds the links (rings on even places, sticks on odd ones) and joins each to the one before.
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;
  /// The body of the link nearest to (x, y) in metres (the first of equal distances); null for a
  /// chain without links.
  b2Body* getConnectedRingAtX(float x, float y) const;
  /// Lets go of the links and their items (they live on in the level's object list).
  void destroyPhysBody() override;

  /// The link objects, top first.
  const std::vector<engine::Ptr<GameObject>>& links() const { return links_; }
  /// The items made for the links, in the same order.
  const std::vector<engine::Ptr<Item>>& linkItems() const { return linkItems_; }

 protected:
  Chain() = default;

 private:
  std::vector<engine::Ptr<GameObject>> links_;
  std::vector<engine::Ptr<Item>> linkItems_;
};
