#include "achievements/achieve_cell.h"

#include "achievements/achievement_manager.h"
#include "engine/label.h"
#include "engine/log.h"
#include "progress/settings_manager.h"
#include "ui/game_font_manager.h"
#include "ui/label_fit.h"
#include "ui/localized_string.h"
#include "ui/sprite_manager.h"
#include "ui/string_util.h"

namespace {

constexpr engine::Vec2 kIconAt{10, -90};
// Our medallions are 64 px across and our fonts larger than the list was laid out for: the icon
// is shown smaller so that it clears the title, the title smaller and the description on wider
// lines, so that each achievement keeps to its row.
constexpr float kIconScale = 0.8f;
// The padlock stands on the lower right of the grey icon, so the picture stays readable.
constexpr engine::Vec2 kPadlockAt{24, -104};
constexpr float kPadlockScale = 0.25f;
constexpr float kTextX = 40;
constexpr float kTitleY = -80;
constexpr float kTitleScale = 0.6f;
constexpr float kDescriptionTop = -95;
constexpr float kDescriptionScale = 0.45f;
// The description's room: up to the next column, and down to the next row's title.
constexpr float kDescriptionRoomWidth = 380;
constexpr float kDescriptionRoomHeight = 40;

engine::Label* label(const std::string& text, const char* font, float width = 0) {
  engine::Label* l = engine::Label::createWithBMFont(text, font, width);
  if (!l) {
    engine::log("AchieveCell: font %s could not be read", font);
    l = engine::Label::createBlank(text);
  }
  return l;
}

}  // namespace

AchieveCell* AchieveCell::create() {
  auto* cell = new AchieveCell();
  if (!cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

void AchieveCell::initialize(const std::string& name) {
  unlocked_ = SettingsManager::sharedSettingsManager()->getInt(name) >= AchievementManager::kUnlocked;
  const std::string icon = AchievementManager::iconFile(name);
  if (unlocked_) {
    if (engine::Sprite* picture = engine::Sprite::create(icon)) {
      picture->setPosition(kIconAt);
      picture->setScale(kIconScale);
      addChild(picture);
    }
  } else {
    const std::string grey = icon.substr(0, icon.size() - 4) + "-locked.png";
    if (engine::Sprite* picture = engine::Sprite::create(grey)) {
      picture->setPosition(kIconAt);
      picture->setScale(kIconScale);
      addChild(picture);
    }
    engine::Sprite* padlock = SpriteManager::spriteWithFrame("chapter-padlock.png");
    padlock->setPosition(kPadlockAt);
    padlock->setScale(kPadlockScale);
    addChild(padlock);
  }

  std::string title = AchievementManager::title(name);
  StringUtil::toUpperCase(title);
  engine::Label* heading = label(title, GameFontManager::shark44white());
  heading->setAnchorPoint({0, 0.5f});
  float scale = kTitleScale;
  if (heading->getContentSize().width * scale > kTitleRoom)
    scale = kTitleRoom / heading->getContentSize().width;
  heading->setScale(scale);
  heading->setPosition({kTextX, kTitleY});
  addChild(heading);

  std::string text = LocalizedString(("ACHIEVEMENT_TXT_" + name).c_str());
  StringUtil::toLowerCase(text);
  engine::Label* description = label(text, GameFontManager::shark44blue());
  description->setAnchorPoint({0, 1});
  description->setScale(kDescriptionScale);
  // Longer languages (Russian, German) shrink or take a second line, but never reach the next row.
  fitLabelInBox(description, kDescriptionRoomWidth, kDescriptionRoomHeight);
  description->setPosition({kTextX, kDescriptionTop});
  addChild(description);
}
