#pragma once
// PopupTest with the achievements' hooks installed, the banners' queue empty, and objects that
// stand for destroyed level pieces of a chosen item type and material.

#include <string>
#include <vector>

#include "achievements/achievement_banner.h"
#include "achievements/achievement_hooks.h"
#include "achievements/achievement_manager.h"
#include "engine/ptr.h"
#include "level/item.h"
#include "objects/game_object.h"
#include "popup_fixture.h"

// A destroyed piece: only its item record matters to the achievements.
class PieceStub : public GameObject {
 public:
  PieceStub(int type, int material) {
    item_ = Item::create();
    item_->release();
    item_->type = type;
    item_->material = material;
  }
  Item* item() const override { return item_.get(); }

 private:
  engine::Ptr<Item> item_;
};

class AchievementTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    AchievementHooks::installForGame();
    manager()->announceDelay = 0;
  }
  void TearDown() override {
    GameHooks::install(nullptr);
    PopupTest::TearDown();
    manager()->announceDelay = 0;
  }

  static AchievementManager* manager() { return AchievementManager::sharedAchievementManager(); }

  // The banners standing in the running scene.
  std::vector<AchievementBanner*> banners() const {
    return childrenOf<AchievementBanner>(engine::Director::sharedDirector()->getRunningScene());
  }

  // Reports one destroyed piece, as the score keeper does.
  static void destroy(int type, int material = MATERIAL_NONE) {
    PieceStub piece(type, material);
    GameHooks::get().handleDestroyed(&piece);
  }

  int stored(const std::string& key) { return settings()->getInt(key); }
};
