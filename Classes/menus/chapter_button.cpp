/*
 * Builds one card of the chapter strip from the player's stored progress. The stars over all
 * levels decide through isLocked which of two layouts initialize makes: a padlock with the stars
 * needed, or a picture with the chapter's score and stars. The background goes on first because
 * the card's size places most of what follows. Texts are added through menu_label and then shrunk
 * into the room left for them, and the tag is set last.
 */
#include "menus/chapter_button.h"

#include <string>

#include "engine/label.h"
#include "engine/log.h"
#include "menus/menu_label.h"
#include "progress/settings_manager.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/sprite_manager.h"

namespace {

// Also the bound for the score line: cards below this number get one.
constexpr int kComingSoonCard = 6;
constexpr int kMoreGamesCard = 7;
constexpr float kPictureScale = 0.9f;
constexpr float kBottomLine = 40;
// Texts keep this much of the card's width free at each side.
constexpr float kTextMargin = 24;
// The room of the chapter's name between the picture and the score line, and of the stars a
// locked chapter needs under its name: long translations are shrunk into it.
constexpr float kTitleHeight = 92;
constexpr float kCollectHeight = 54;
// The score and the stars stand to the right of their icons, whatever their length.
constexpr float kIconGap = 6;
// Taken as half the width of an icon, so that a text can start clear of the icon's right edge.
constexpr float kIconHalf = 20;

void show(engine::Sprite* card, const char* name) {
  if (engine::SpriteFrame* frame = SpriteManager::frame(name)) {
    card->setDisplayFrame(frame);
  } else {
    engine::log("ChapterButton: frame %s is missing; the card stays blank", name);
  }
}

void addFrame(engine::Node* card, const char* name, engine::Vec2 at) {
  engine::Sprite* sprite = SpriteManager::spriteWithFrame(name);
  sprite->setPosition(at);
  card->addChild(sprite);
}

}  // namespace

// The card is handed to the autorelease pool, so a caller that wants to keep it must add it to a
// parent or retain it.
ChapterButton* ChapterButton::create() {
  auto* card = new ChapterButton();
  if (!card->init()) {
    delete card;
    return nullptr;
  }
  card->autorelease();
  return card;
}

bool ChapterButton::isLocked(int card, int totalStars) {
  // Card 3 needs (3 - 1) * 50 = 100 stars. The range test leaves card 1 and the two cards after
  // the chapters open at any total.
  return card >= 2 && card <= 5 && totalStars < (card - 1) * kStarsPerChapter;
}

// Meant to run once per card, since it adds children without removing earlier ones.
void ChapterButton::initialize(int card) {
  SettingsManager* settings = SettingsManager::sharedSettingsManager();
  const int chapter = card - 1;
  // The argument -1 asks for the total over all levels, whereas the score line further down passes
  // the chapter's own index.
  const bool locked = isLocked(card, settings->getTotalStarsForChapter(-1));
  show(this, locked ? "chapter-select-locked.png" : "chapter-select-unlocked.png");
  const engine::Size size = getContentSize();
  const float w = size.width;
  const float h = size.height;
  const float room = w - 2 * kTextMargin;
  const std::string title = settings->getChapterTitle(chapter);

  if (locked) {
    addFrame(this, "chapter-padlock.png", {w / 2, h / 1.5f});
    // chapter is card - 1, so the number shown equals the threshold in isLocked: 100 for card 3.
    const std::string collect =
        menu_label::withNumber(LocalizedString("COLLECT_STARS1"), chapter * kStarsPerChapter);
    menu_label::fitBox(
        menu_label::add(this, collect, GameFontManager::shark30blue(), {w / 2, kBottomLine}, "ChapterButton"),
        room, kCollectHeight);
    menu_label::fitBox(
        menu_label::add(this, title, GameFontManager::shark44gray(), {w / 2, 0.3f * h}, "ChapterButton"),
        room, kTitleHeight);
    setTag(-1);
    return;
  }

  const std::string picture = settings->getChapterImage(chapter);
  // A picture that cannot be read costs only the picture; the title, score line and tag still
  // follow.
  if (engine::Sprite* image = engine::Sprite::create(picture)) {
    image->setScale(kPictureScale);
    image->setPosition(card == kMoreGamesCard ? engine::Vec2{174, 230} : engine::Vec2{174, 250});
    addChild(image);
  } else {
    engine::log("ChapterButton: picture %s could not be read", picture.c_str());
  }
  const float titleY = card == kMoreGamesCard ? 0.2f * h : 0.3f * h;
  menu_label::fitBox(
      menu_label::add(this, title, GameFontManager::shark44red(), {w / 2, titleY}, "ChapterButton"), room,
      kTitleHeight);
  if (card < kComingSoonCard) {
    constexpr float kPointsX = 40;
    constexpr float kStarX = 220;
    addFrame(this, "points-icon.png", {kPointsX, kBottomLine});
    const float scoreX = kPointsX + kIconHalf + kIconGap;
    engine::Label* score = menu_label::add(this, std::to_string(settings->getTotalScoresForChapter(chapter)),
                                           "shark30blue.fnt", {scoreX, kBottomLine}, "ChapterButton");
    // Anchored at its left edge, the text grows rightward from scoreX = 40 + 20 + 6 = 66, however
    // many digits it has.
    if (score) score->setAnchorPoint({0, 0.5f});
    // The score may fill the gap up to the star icon: 220 - 20 - 6 - 66 = 128 units.
    menu_label::fitWidth(score, kStarX - kIconHalf - kIconGap - scoreX);
    addFrame(this, "star-small.png", {kStarX, kBottomLine});
    const float starsX = kStarX + kIconHalf + kIconGap;
    const std::string starText =
        std::to_string(settings->getTotalStarsForChapter(chapter)) + "/" + std::to_string(kChapterStars);
    engine::Label* stars =
        menu_label::add(this, starText, "shark30blue.fnt", {starsX, kBottomLine}, "ChapterButton");
    if (stars) stars->setAnchorPoint({0, 0.5f});
    // The star count starts at 246 and may run to the card's right margin, so its room depends on
    // the card's width.
    menu_label::fitWidth(stars, w - kTextMargin - starsX);
  }
  setTag(card);
}
