#pragma once
// PopupTest with a level in play beneath: an empty level 30 in a container holding the ground and
// items layers, not stopped. The in-game menu's pause and its weapon launches need one.

#include "engine/ptr.h"
#include "level/levels.h"
#include "physics/physic_manager.h"
#include "physics/physics_system.h"
#include "popup_fixture.h"

class LevelPopupTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    container = engine::Node::create();
    container->addChild(engine::Node::create(), 0, PhysicManager::kGroundLayerTag);
    container->addChild(engine::Node::create(), 1, PhysicManager::kItemsLayerTag);
    scene->addChild(container);
    PhysicsSystem::sharedPhysicsSystem()->deleteWorld();
    pm()->initContainer(container, PhysicsSystem::sharedPhysicsSystem());
    engine::Ptr<Levels> record = Levels::create();
    record->release();
    record->level = 30;
    pm()->initLevelWithRecord(record);
    pm()->stopped = false;
  }
  void TearDown() override {
    pm()->stopped = true;
    pm()->clearLevel();
    PhysicsSystem::sharedPhysicsSystem()->deleteWorld();
    pm()->world = nullptr;
    pm()->levels = nullptr;
    PopupTest::TearDown();
  }
  static PhysicManager* pm() { return PhysicManager::sharedPhysicManager(); }

  engine::Node* container = nullptr;
};
