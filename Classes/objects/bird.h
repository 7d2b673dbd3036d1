#pragma once
/// @file
/// Bird: the common base of the three chicken colours. It keeps the sprite on the body with the
/// colour's vertical offset, carries the fall state, and turns an exploding chicken into the
/// remains that the next level update builds. The colour classes give the body shape and sounds.

#include "objects/game_object.h"

/// A chicken of some colour. Its body is one polygon fixture and a bullet.
class Bird : public GameObject {
 public:
  /// What distinguishes the colours, apart from the body shape.
  struct Colour {
    const char* name;          ///< "red", "blue", "yellow": names the sheet and the frames
    int spriteOffsetY;         ///< sprite drawn this many units above the body's centre
    const char* feathersSound; ///< played when the chicken dies from a hit
    const char* explodeSound;  ///< played when it dies in an explosion
  };

  /// The colour's sheet name ("red", "blue", "yellow").
  const char* namePrefix = "";
  /// Vertical offset between body and sprite, level units.
  int spriteOffsetY = 0;

  void createGameObjectWithWorld(b2World* world, double ptmRatio, float x, float y, Item* item,
                                 engine::Sprite* sprite, engine::Node* container) override;
  /// Removes the chicken's picture and then the body.
  void destroyPhysBody() override;
  /// Sprite onto the body, raised by spriteOffsetY, always rotated with the body.
  void updatePosition() override;
  void showComradeAnimation() override {}
  /// The colour's explosion sound; the remains (type 65, the chicken's type as material) are
  /// queued for the next level update.
  void explode() override;
  /// Switches the fall state on.
  void showFallAnimation() override;
  /// Switches the fall state off.
  void stopFallAnimation() override;
  /// The colour's feathers sound.
  void showFeathers() override;

 protected:
  Bird() = default;
  /// The colour's constants.
  virtual const Colour& colour() const = 0;
  /// Makes the body with one polygon fixture of these vertices (metres, body frame), as a bullet.
  void makeChickenBody(float x, float y, const b2Vec2* vertices, int count);
};
