#pragma once
// The bookshelf over a running scene: PopupTest with the shelf installed as the comics viewer, a
// way to give the player a number of stars, and the shelf's books found by their slot.

#include <string>
#include <vector>

#include "comics/comics_page.h"
#include "comics/comics_view.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "physics/game_hooks.h"
#include "popup_fixture.h"
#include "progress/popup_manager.h"

// Counts the achievements' comics reports.
struct ComicsHooks : GameHooks {
  int comicsOpened = 0;
  void handleComics() override { ++comicsOpened; }
  void playEffect(std::string_view) override {}
};

// Every label text in the tree under `node`.
inline void texts(engine::Node* node, std::vector<std::string>& out) {
  if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label->getString());
  for (engine::Node* child : node->getChildren()) texts(child, out);
}

class ComicsTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    ComicsView::installAsComicsViewer();
    GameHooks::install(&hooks);
  }
  void TearDown() override {
    GameHooks::install(nullptr);
    PopupManager::setComicsFactory({});
    PopupTest::TearDown();
  }

  // `stars` stars in all, three a level from level 1 on.
  void giveStars(int stars) {
    for (int level = 1; stars > 0; ++level, stars -= 3) {
      settings()->setValue("level" + std::to_string(level) + "star", stars >= 3 ? 3 : stars);
    }
  }

  // The shelf opened the way every comics button opens it, over the test scene.
  ComicsView* openShelf(const std::string& musicToRestore = "basic.m4a") {
    PopupManager::showComicsPopup(scene, musicToRestore);
    auto views = childrenOf<ComicsView>(scene);
    return views.empty() ? nullptr : views.back();
  }

  // The book of slot 1 to 7 (menu items in slot order).
  static engine::MenuItem* book(ComicsView* shelf, int slot) {
    std::vector<engine::MenuItem*> items;
    for (engine::Node* child : shelf->booksMenu()->getChildren()) {
      if (auto* item = dynamic_cast<engine::MenuItem*>(child)) items.push_back(item);
    }
    return slot >= 1 && slot <= static_cast<int>(items.size()) ? items[slot - 1] : nullptr;
  }

  // The page sprites of the reader that are shown.
  static std::vector<int> shownPages(ComicsPage* reader) {
    std::vector<int> pages;
    for (int page = 1; page <= reader->pageCount(); ++page) {
      engine::Node* sprite = reader->getChildByTag(page);
      if (sprite && sprite->isVisible()) pages.push_back(page);
    }
    return pages;
  }

  // Opens book `slot` and lets the pages load.
  ComicsPage* read(ComicsView* shelf, int slot) {
    shelf->comicsTapped(book(shelf, slot));
    run(kFrame * 2);
    return shelf->reader();
  }

  ComicsHooks hooks;
};
