/*
 * Turns a level number into a loaded level record and answers questions about that number. Loading
 * runs from setNextLevel to createLevelArray, which looks up the file number and passes this
 * record to LevelParser for the level file and then the relief file. The Determined methods are
 * the record's intake: they store plain values and settle the picture names of pieces and joints
 * before appending them to their lists.
 */
#include "level/levels.h"

#include <cstdio>

#include "engine/log.h"
#include "level/level_parser.h"
#include "ui/string_util.h"

namespace {

// Level n is stored in file kLevelOrder[n - 1]: levels were reordered for difficulty after the
// files were made.
constexpr int kLevelOrder[Levels::kLevelCount] = {
    1,   2,   3,   4,   5,   6,   31,  39,  78,  82,  62,  40,
    80,  14,  15,  16,  10,  72,  95,  18,  33,  36,  20,  71,  // chapter 1
    26,  25,  60,  30,  29,  28,  7,   32,  74,  66,  75,  22,
    23,  24,  8,   73,  68,  79,  76,  58,  45,  12,  42,  49,  // chapter 2
    48,  55,  51,  52,  53,  43,  47,  56,  27,  59,  44,  69,
    64,  11,  19,  61,  70,  50,  67,  9,   57,  63,  13,  34,  // chapter 3
    65,  21,  37,  54,  77,  41,  46,  38,  81,  17,  83,  84,
    85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  35,  96,  // chapter 4
    97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108,
    109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,  // chapter 5
};

// The digit a long or small piece's picture gets before ".png", or 0 for the plain picture.
int pictureVariant(const Item& item) {
  if (item.height <= 0) return 0;  // a degenerate piece keeps its plain picture
  const float r = item.width / item.height;
  const float s = item.width + item.height;
  switch (item.type) {
    case BOX_HORIZONTAL_WOOD:
    case BOX_VERTICAL_WOOD:
      // The bounds run from the largest down because the first match returns: a 260 by 20 beam has
      // r = 13, fails r > 17 and gets 3.
      if (r > 17) return 4;
      if (r > 12) return 3;
      if (r >= 7) return 2;
      return 0;
    case BOX_HORIZONTAL_GLASS:
    case BOX_HORIZONTAL_STONE:
      return r >= 8 ? 2 : 0;
    case CIRCLE_GLASS:
    case TRIANGLE_GLASS:
    case TRIANGLE_STONE:
    case TRAPEZE_GLASS:
    case TRAPEZE_STONE:
    case TRAPEZE_GROUND:
      return s < 200 ? 2 : 0;
    case TRIANGLE_GROUND:
      if (s < 200) return 3;
      return s < 400 ? 2 : 0;
    case SQUARE_GROUND:
      return s < 400 ? 2 : 0;
    default:
      return 0;
  }
}

}  // namespace

Levels* Levels::create() { return new Levels(); }

// Level 7 gives kLevelOrder[6] = 31, so it is read from file 31; 0 tells createLevelArray that
// there is nothing to load.
int Levels::fileNumberOfLevel(int n) {
  if (n < 1 || n > kLevelCount) return 0;
  return kLevelOrder[n - 1];
}

void Levels::setNextLevel(int n) {
  // Past the last level the number still advances, but nothing is parsed and the lists and
  // `loaded` stay as they were.
  level = n > 0 ? n : level + 1;
  if (level <= kLevelCount) createLevelArray();
}

void Levels::createLevelArray() {
  const int file = fileNumberOfLevel(level);
  if (file == 0) return;
  char name[20];
  std::snprintf(name, sizeof name, "level%d.xml", file);
  loaded = LevelParser::parseXMLFile(name, false, this);
  // The relief is chosen by bg, which comes from the level file, so this must follow the first
  // parse. The relief's own result is ignored: `loaded` speaks for the level file alone.
  std::snprintf(name, sizeof name, "relief%d.xml", bg);
  LevelParser::parseXMLFile(name, true, this);
}

int Levels::getChapter() const { return (level - 1) / kLevelsPerChapter; }

bool Levels::isEndChapter() const { return level % kLevelsPerChapter == 0; }

std::string Levels::getLevelStrWithChapter(bool withChapter) const {
  const int chapter = getChapter();
  // Level 48 is in chapter 1 and gives 48 - 24 = 24; level 0 gives 0, which is turned into 24.
  int n = level - kLevelsPerChapter * chapter;
  if (n == 0) n = kLevelsPerChapter;
  char text[24];
  if (withChapter) {
    std::snprintf(text, sizeof text, "%d-%d", chapter + 1, n);
  } else {
    std::snprintf(text, sizeof text, "%d", n);
  }
  return text;
}

const char* Levels::getLevelTheme(int level) {
  if (level >= 49 && level <= 72) return "snow";
  if (level >= 73 && level <= 120) return "wildwest";
  return "basic";
}

int Levels::getLevelStars(int score) const {
  // The higher threshold is tested first, as a score that reaches star3 normally passes star2 too.
  if (score >= star3) return 3;
  if (score >= star2) return 2;
  return 1;
}

engine::Vec2 Levels::getLevelPos() const { return bg == 5 ? engine::Vec2{0, 0} : engine::Vec2{0, -40}; }

void Levels::itemDetermined(Item* item) {
  // Variant 0 skips the renaming; variant 3 turns "a.png" into "a3.png". The item is appended even
  // when the new name is refused.
  if (const int variant = pictureVariant(*item)) {
    const std::string name =
        StringUtil::string_replace(item->imageName(), ".png", std::to_string(variant) + ".png");
    if (!item->setImageName(name)) {
      engine::log("picture variant of %s is too long, kept the plain picture", name.c_str());
    }
  }
  items.emplace_back(item);
}

void Levels::reliefItemDetermined(Item* item) { relief.emplace_back(item); }

void Levels::jointItemDetermined(Item* item) {
  item->setImageName(item->type == STATIC_REVOLUTE_JOINT ? "figures_screw-straight.png"
                                                         : "figures_screw-cross.png");
  joints.emplace_back(item);
}

// With duplicate ids the first in list order wins; relief and joint items are not searched.
Item* Levels::itemWithId(int id) const {
  for (const auto& item : items) {
    if (item->id == id) return item.get();
  }
  return nullptr;
}
