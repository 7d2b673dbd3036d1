#pragma once
/// @file
/// Which GameObject class stands for which item type, and on which layer it is drawn.

class GameObject;

/// The layer an object's sprite and effects belong to.
enum class ObjectLayer { Items, Ground };

/// The class of an item type: how to make an object, and its layer.
struct ObjectClass {
  GameObject* (*create)() = nullptr;       ///< a new object, one reference held by the caller; null: no class
  ObjectLayer layer = ObjectLayer::Items;  ///< where its effects are drawn
};

/// The class for this item type. Types without one (bricks, corners, crosses, the bored chicken,
/// unknown types) give an ObjectClass whose `create` is null: they stay still pictures.
ObjectClass objectClassForType(int type);
