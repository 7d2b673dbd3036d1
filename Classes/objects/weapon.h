#pragma once
/// @file
/// Weapon: what the player drops into a level from the in-game menu. It flies under a constant
/// sideways push until it touches something, and then explodes; the contact rules do the damage,
/// this class the flight, the pictures and the sounds. The kind is in Item::material.

#include "objects/blocks.h"

/// An air strike missile, a meteor or a nuke bomb in flight.
class Weapon : public Box {
 public:
  /// What distinguishes the three kinds.
  struct Kind {
    int material;           ///< WEAPON_AIRSTRIKE, WEAPON_METEOR or WEAPON_NUKEBOMB
    float push;             ///< newtons along x, renewed every frame
    float trailRotation;    ///< degrees
    float trailScaleX;      ///< flame trail x scale
    float trailScaleY;      ///< flame trail y scale
    float trailX;           ///< trail position in the clip, in item widths
    float trailY;           ///< in item heights
    float clipScale;        ///< scale of the whole weapon picture
    const char* ignition;   ///< sound when it appears
    const char* explosion;  ///< sound when it explodes
  };
  /// The kind of this material code; the missile's for an unknown code.
  static const Kind& kindOf(int material);

  static Weapon* create() { return new Weapon(); }  ///< one reference held by the caller

  /// A box of 0.7 of the item's size at twice the density; the weapon picture with its flame
  /// trail; the ignition sound.
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;
  /// Sprite onto the body, then the push (waking the body if it sleeps).
  void updatePosition() override;
  /// The kind's explosion pictures and sound; the nuke then destroys every destroyable object.
  void showExplosion() override;

 protected:
  Weapon() = default;
};
