#pragma once
/// @file
/// Levels: the record of the level being played (its number, the values of its level file and its
/// item, relief and joint lists) and the answers about level numbers (chapter, theme, stars).

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ptr.h"
#include "engine/ref.h"
#include "level/item.h"

/// The loaded level. One record per loaded level; the level construction owns it.
class Levels : public engine::Ref {
 public:
  /// Number of levels of the game.
  static constexpr int kLevelCount = 120;
  /// Levels per chapter.
  static constexpr int kLevelsPerChapter = 24;

  /// A new, empty record (level 0), one reference held by the caller.
  static Levels* create();

  /// The level file number of level n (1 to 120), or 0 outside that range.
  static int fileNumberOfLevel(int n);

  std::vector<engine::Ptr<Item>> items;   ///< level file items in file order, then run-time items
  std::vector<engine::Ptr<Item>> relief;  ///< relief file items
  std::vector<engine::Ptr<Item>> joints;  ///< joint items of the level file, in file order
  int level = 0;                          ///< level number, 1 to 120 once loaded
  int bg = 0;                             ///< the level file's "bg"
  int star2 = 0;                          ///< lowest score for two stars
  int star3 = 0;                          ///< lowest score for three stars
  bool loaded = false;                    ///< the level file was read (a level without one is never played)

  /// level + 1, or n if n > 0; loads that level if it is 120 or less.
  void setNextLevel(int n);
  /// Parses "level%d.xml" (file number from the level order) and then "relief%d.xml" (bg).
  void createLevelArray();
  /// level + 1.
  int next() const { return level + 1; }
  /// The level number.
  int getLevel() const { return level; }
  /// Chapter index 0 to 4: (level - 1) / 24.
  int getChapter() const;
  /// True for levels 24, 48, 72, 96 and 120.
  bool isEndChapter() const;
  /// "c-n" (chapter 1-based, number within the chapter) or just "n".
  std::string getLevelStrWithChapter(bool withChapter) const;
  /// "basic" (1-48), "snow" (49-72) or "wildwest" (73-120).
  static const char* getLevelTheme(int level);
  /// 3, 2 or 1 stars by the thresholds; a won level earns at least one.
  int getLevelStars(int score) const;
  /// The play field's offset in design units: (0, 0) for background 5, (0, -40) otherwise.
  engine::Vec2 getLevelPos() const;

  void bgDetermined(int v) { bg = v; }        ///< stores the level file's "bg"
  void star2Determined(int v) { star2 = v; }  ///< stores the level file's "star2"
  void star3Determined(int v) { star3 = v; }  ///< stores the level file's "star3"
  /// Picks the item's picture variant by its proportions, then appends it to `items`.
  void itemDetermined(Item* item);
  /// Appends a relief item to `relief`.
  void reliefItemDetermined(Item* item);
  /// Gives a joint its screw picture, then appends it to `joints`.
  void jointItemDetermined(Item* item);

  /// The item with this file id among the level items, or nullptr.
  Item* itemWithId(int id) const;

 private:
  Levels() = default;
};
