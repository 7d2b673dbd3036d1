#pragma once
/// @file
/// ComicsView: the bookshelf of the six comic strips. Books whose star count is reached stand open
/// (with a "new" banner until first read), the others locked with the stars they need. Tapping an
/// open book opens the reader (ComicsPage) over the shelf. The shelf reads the stars and the
/// viewed flags when it is built, so a comic unlocked during a level shows open on the next visit.

#include "engine/layer.h"

namespace engine {
class Menu;
class Ref;
class SoundEngine;
class Touch;
}  // namespace engine
class ComicsPage;
class SettingsManager;

/// The bookshelf, opened through PopupManager::showComicsPopup.
class ComicsView : public engine::Layer {
 public:
  static constexpr int kBooksMenuTag = 1;  ///< the books menu
  static constexpr int kBackMenuTag = 2;   ///< the back button's menu
  static constexpr int kNewBannerTag = 5;  ///< the "new" banner on an unread open book
  static constexpr int kReaderDepth = 110;
  /// Seconds the shelf takes to slide out to the right.
  static constexpr float kSlideOut = 0.4f;
  /// Book slots: two rows of four; comics take slots 1 to 6, slot 7 is an empty shadow.
  static constexpr int kSlots = 7;

  /// Builds the shelf and starts its music. Autoreleased.
  static ComicsView* create();
  /// Makes the popup manager open this shelf for every comics button of the game.
  static void installAsComicsViewer();

  /// Opens the comic of `book` (a books-menu item); locked books and the empty slot do nothing.
  void comicsTapped(engine::Ref* book);
  /// Slides the shelf out to the right, then close().
  void backButtonTapped(engine::Ref* item);
  /// Stops the music and closes the shelf through the popup manager.
  void close();
  /// The back key leaves the shelf, also while a comic is read.
  void onBackKey() override;
  /// The shelf takes every touch, so nothing beneath it reacts.
  bool onTouchBegan(engine::Touch* touch) override;

  engine::Menu* booksMenu() const { return books_; }
  engine::Menu* backMenu() const { return back_; }
  /// The open reader, or null.
  ComicsPage* reader() const;

 protected:
  ComicsView() = default;
  bool init() override;

 private:
  void buildWall();
  void buildTitle();
  void buildStarCounter(int stars);
  void buildBooks(int stars);

  SettingsManager* settings_ = nullptr;
  engine::SoundEngine* soundEngine_ = nullptr;
  engine::Menu* books_ = nullptr;  // children of the shelf
  engine::Menu* back_ = nullptr;
  bool leaving_ = false;
};
