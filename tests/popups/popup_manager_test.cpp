/*
 * Exercises the switching of menus and the music restart that surround a popup's life. The tests
 * build small node trees, call the manager's static functions, and read the result from the menus,
 * the parent links and the recorded sound calls. Closing a null popup still runs the music step,
 * which lets that step be tested without a popup. The comics factory is static state, so the test
 * that installs one also has to remove it.
 */
#include "progress/popup_manager.h"

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/menu.h"
#include "popup_fixture.h"

namespace {

// The parent keeps the menu alive; the caller gets a borrowed pointer.
engine::Menu* addMenu(engine::Node* parent) {
  engine::Menu* menu = engine::Menu::create();
  parent->addChild(menu);
  return menu;
}

using PopupManagerTest = PopupTest;

TEST_F(PopupManagerTest, OpeningSwitchesEveryMenuOffAndClosingSwitchesEveryMenuOn) {
  engine::Menu* top = addMenu(scene);
  engine::Layer* touchLayer = engine::Layer::create();
  touchLayer->setTouchEnabled(true);
  scene->addChild(touchLayer);
  engine::Menu* deep = addMenu(touchLayer);
  engine::Menu* wasOff = addMenu(touchLayer);
  // Off before the popup opens, yet expected on after the close: the manager does not remember
  // earlier states.
  wasOff->setEnabled(false);

  engine::Layer* popup = engine::Layer::create();
  // Added before the popup is shown, so the test would catch a switch-off that reached into the
  // popup itself.
  engine::Menu* own = addMenu(popup);
  PopupManager::showPopup(popup, scene);

  EXPECT_EQ(popup->getParent(), scene);
  EXPECT_EQ(popup->getZOrder(), PopupManager::kPopupDepth);
  EXPECT_FALSE(top->isEnabled());
  EXPECT_FALSE(deep->isEnabled());
  EXPECT_TRUE(own->isEnabled()) << "the popup's own buttons stay live";
  EXPECT_TRUE(touchLayer->isTouchEnabled()) << "only menus are switched";

  // Closing detaches the popup, which could drop its last reference. The extra one keeps it alive
  // for the getParent check.
  popup->retain();
  PopupManager::closePopup(popup);
  EXPECT_EQ(popup->getParent(), nullptr);
  popup->release();
  for (engine::Menu* m : {top, deep, wasOff}) EXPECT_TRUE(m->isEnabled());
  EXPECT_TRUE(touchLayer->isTouchEnabled());
}

TEST_F(PopupManagerTest, ANestedPopupSwitchesTheFirstOffUntilItCloses) {
  engine::Layer* first = engine::Layer::create();
  engine::Menu* firstMenu = addMenu(first);
  PopupManager::showPopup(first, scene);
  engine::Layer* second = engine::Layer::create();
  engine::Menu* secondMenu = addMenu(second);
  // The parent here is the first popup and not the scene, so its menu is the one that must go off
  // and come back.
  PopupManager::showPopup(second, first);
  EXPECT_FALSE(firstMenu->isEnabled());
  EXPECT_TRUE(secondMenu->isEnabled());
  PopupManager::closePopup(second);
  EXPECT_TRUE(firstMenu->isEnabled());
  // The one child left is firstMenu; the second popup has been removed.
  EXPECT_EQ(first->getChildrenCount(), 1u);
}

TEST_F(PopupManagerTest, NullNodesChangeNothing) {
  engine::Menu* menu = addMenu(scene);
  PopupManager::disableTouches(nullptr);
  PopupManager::enableTouches(nullptr);
  PopupManager::showPopup(nullptr, scene);
  PopupManager::showPopup(engine::Layer::create(), nullptr);
  EXPECT_TRUE(menu->isEnabled());
  // The one child is the menu added above, so neither half-null call attached anything to the
  // scene.
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  PopupManager::closePopup(nullptr);
  EXPECT_TRUE(menu->isEnabled());
}

TEST_F(PopupManagerTest, ClosingRestartsTheRememberedMusicOnce) {
  struct Case {
    const char* music;
    std::vector<std::string> started;
    // What the buffer must hold after the first close.
    const char* left;
  };
  const Case cases[] = {
      {"snow.m4a", {"snow.m4a"}, ""},
      {"", {}, ""},
      {"a.b", {}, "a.b"},  // too short to be a track: neither played nor cleared
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    sound->clear();
    SoundManager::setRestoredMusic(c.music);
    PopupManager::closePopup(nullptr);
    EXPECT_EQ(musicStarted(), c.started);
    EXPECT_STREQ(SoundManager::restoredMusic, c.left);
    sound->clear();
    // Emptied by hand so the second close starts from an empty buffer in each row, including the
    // one that kept "a.b".
    SoundManager::restoredMusic[0] = '\0';
    PopupManager::closePopup(nullptr);
    EXPECT_TRUE(musicStarted().empty()) << "the buffer was emptied";
  }
  // Reports the loop flag of the first track started. With no track it gives false, so the
  // expectation below also fails if nothing plays.
  const auto loops = [&] {
    for (const engine::SoundCall& c : sound->calls())
      if (c.op == "playMusic") return c.loop;
    return false;
  };
  SoundManager::setRestoredMusic("basic.m4a");
  PopupManager::closePopup(nullptr);
  EXPECT_TRUE(loops());
}

TEST_F(PopupManagerTest, TheComicsViewerSlidesInAndItsCloseRestoresTheLevelMusic) {
  engine::Menu* menu = addMenu(scene);
  // With no factory installed the track must not be remembered either, or a later close would
  // start it.
  PopupManager::showComicsPopup(scene, "wildwest.m4a");
  EXPECT_EQ(scene->getChildrenCount(), 1u) << "no viewer installed: nothing shown";
  EXPECT_STREQ(SoundManager::restoredMusic, "");
  EXPECT_TRUE(menu->isEnabled());

  engine::Node* viewer = nullptr;
  PopupManager::setComicsFactory([&] {
    viewer = engine::Layer::create();
    // The place the factory gives is where the slide ends. The viewer starts one window width to
    // its right, at x = 10 plus that width, and comes to rest at 10.
    viewer->setPosition({10, 20});
    return viewer;
  });
  PopupManager::showComicsPopup(scene, "wildwest.m4a");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->getParent(), scene);
  EXPECT_EQ(viewer->getZOrder(), PopupManager::kComicsDepth);
  EXPECT_FLOAT_EQ(viewer->getPosition().x, 10 + engine::Director::sharedDirector()->getWinSize().width);
  EXPECT_FALSE(menu->isEnabled());
  run(0.5f);
  EXPECT_FLOAT_EQ(viewer->getPosition().x, 10);
  EXPECT_FLOAT_EQ(viewer->getPosition().y, 20);

  // Forgets earlier calls, so the list below holds just what the close started.
  sound->clear();
  PopupManager::closePopup(viewer);
  EXPECT_EQ(musicStarted(), std::vector<std::string>{"wildwest.m4a"});
  EXPECT_TRUE(menu->isEnabled());
  // The factory captures the local `viewer` by reference and must be gone before this function
  // returns.
  PopupManager::setComicsFactory({});
}

}  // namespace
