#pragma once
/// @file
/// The seven plain blocks. They differ only in the shape of their body; everything else is the
/// GameObject behaviour. Sizes are the item's half width w and half height h, in metres.

#include "objects/game_object.h"

/// A box of half extents 0.99 w by 0.99 h (the small gap keeps stacked boxes from snagging).
class Box : public GameObject {
 public:
  static Box* create() { return new Box(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;

 protected:
  Box() = default;
};

/// A circle of radius h; a bullet, without linear damping. An invisible item's ball is a hidden
/// sensor.
class Ball : public GameObject {
 public:
  static Ball* create() { return new Ball(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;

 protected:
  Ball() = default;
};

/// A triangle standing on its base: (0, h), (-w, -h), (w, -h); a bullet.
class Triangle : public GameObject {
 public:
  static Triangle* create() { return new Triangle(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;

 protected:
  Triangle() = default;
};

/// A trapeze with its narrow side down; a bullet.
class Trapeze : public GameObject {
 public:
  static Trapeze* create() { return new Trapeze(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;

 protected:
  Trapeze() = default;
};

/// The pentagon gem; a bullet.
class Penta : public GameObject {
 public:
  static Penta* create() { return new Penta(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;

 protected:
  Penta() = default;
};

/// The hexagon gem; a bullet.
class Sexta : public GameObject {
 public:
  static Sexta* create() { return new Sexta(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;

 protected:
  Sexta() = default;
};

/// An egg: two circles and a flat foot; a bullet that always stands upright.
class Egg : public GameObject {
 public:
  static Egg* create() { return new Egg(); }  ///< one reference held by the caller
  void createPhysBody(float x, float y, engine::Sprite* sprite) override;

 protected:
  Egg() = default;
};
