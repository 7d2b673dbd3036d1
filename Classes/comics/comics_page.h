#pragma once
/// @file
/// ComicsPage: the reader of one comic strip. It loads every page of the comic at once, shows them
/// one at a time with next, previous and close buttons, and frees them when it is closed. It lives
/// inside the bookshelf (ComicsView), whose menus stay switched off while it is open.

#include <string>

#include "engine/layer.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
class Ref;
}  // namespace engine

/// The reader. Pages are children tagged with their page number (1 to the page count).
class ComicsPage : public engine::Layer {
 public:
  /// One comic of the shelf: the base of its page files ("%s_%d.jpg") and its page count.
  struct Comic {
    const char* name;
    int pages;
  };
  /// Number of comics on the shelf.
  static constexpr int kComicCount = 6;
  /// Depth of the pages' menu (above every page) and of the "Loading" blocker.
  static constexpr int kButtonsDepth = 101;
  /// Depth of the "Loading" blocker.
  static constexpr int kBlockerDepth = 101;

  /// Comic 1 to 6; null for any other number.
  static const Comic* comic(int number);
  /// The file of page `page` of that comic, "%s_%d.jpg".
  static std::string pageFile(const Comic& comic, int page);

  /// An empty reader (call initialize(), then show()). Autoreleased.
  static ComicsPage* create();
  /// Builds the next, previous and close buttons (hidden until the pages are loaded).
  void initialize();
  /// Shows the "Loading" blocker and starts loading comic `number` (1 to 6); the pages are made
  /// in the next frame, so the blocker is drawn once before they load. Any other number shows
  /// nothing.
  void show(int number);
  /// Makes every page, shows the first one and removes the blocker.
  void initPages();
  /// The sprite of page `page`, centred and fitted to the window, hidden, at depth 100 - page.
  void createPage(int page);
  /// Hides the current page and shows the next one, never past the last.
  void showNextPage();
  /// Hides the current page and shows the one before, never before the first.
  void showPrevPage();
  /// Next shows while a later page exists, previous while an earlier one does.
  void updateButtons();

  void nextButtonTapped(engine::Ref* item);  ///< showNextPage()
  void prevButtonTapped(engine::Ref* item);  ///< showPrevPage()
  /// Gives the touches back to the shelf's menus, removes the reader and restarts the shelf's music.
  void closeButtonTapped(engine::Ref* item);

  int comicNumber() const { return comicNumber_; }  ///< the open comic, 1 to 6 (0: none)
  int currentPage() const { return currentPage_; }  ///< 0 before the first page is shown
  int pageCount() const { return pageCount_; }      ///< pages of the open comic
  engine::MenuItem* nextButton() const { return next_; }
  engine::MenuItem* prevButton() const { return prev_; }
  engine::MenuItem* closeButton() const { return close_; }
  engine::Menu* buttons() const { return buttons_; }
  engine::Node* blocker() const { return blocker_; }

  void onExit() override;

 protected:
  ComicsPage() = default;

 private:
  void showPage(int page);
  void loadPages(float);

  const Comic* comic_ = nullptr;
  int comicNumber_ = 0;
  bool blockerShown_ = false;
  int pageCount_ = 0;
  int currentPage_ = 0;
  engine::Menu* buttons_ = nullptr;  // children of the reader
  engine::MenuItem* next_ = nullptr;
  engine::MenuItem* prev_ = nullptr;
  engine::MenuItem* close_ = nullptr;
  engine::Node* blocker_ = nullptr;
};
