/*
 * Settles the result of a finished level and then shows it. init() first fixes the scores, stars,
 * comic and coins in settleScore(), because the build methods only read those fields. Nearly
 * everything visible hangs on container_, which drops in as one piece, while stars, badge, coins
 * and comic strip wait for their own delays so that they appear in turn. A button switches the
 * menu off and posts a notification telling the game what to do. Next and restart also slide the
 * popup away and remove it, and quit leaves it standing.
 */
#include "game/end_level_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sound_engine.h"
#include "engine/sprite.h"
#include "game/game_screens.h"
#include "game/score_manager.h"
#include "level/levels.h"
#include "physics/physic_manager.h"
#include "progress/popup_manager.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/label_fit.h"
#include "ui/localized_string.h"
#include "ui/popup_panel.h"
#include "ui/scale_manager.h"
#include "ui/sound_menu_item.h"
#include "ui/sprite_manager.h"
#include "ui/timer_manager.h"

namespace {

// The layout, about the panel's centre. Stars and the score table stand in the middle of the
// panel, the table's values in a column on the right; the chapter picture sits bottom left,
// beside the buttons, and the coins block bottom right.
constexpr float kStarXs[] = {-120, 0, 120};
constexpr float kStarsY = 112;
// Captions grow to the right from here and values to the left from kValuesRight, so both share a
// table 470 wide.
constexpr float kCaptionsLeft = -210;
constexpr float kValuesRight = 260;
constexpr float kTableTop = 38;
constexpr float kCaptionGap = 24;  // at least this much between a caption and its value
constexpr float kBorder = 52;      // inside the panel's stitched border
constexpr float kCoinsCaptionX = 280;
constexpr float kCoinsCaptionY = -148;
constexpr float kCoinsRoom = 130;  // the caption's widest, between the buttons and the border
constexpr float kCoinsY = -198;
constexpr float kCoinsFirstX = 232;
constexpr float kCoinsStep = 17;
constexpr float kCoinScale = 0.4f;
constexpr float kCoinsCountX = 288;
// The comics announcement: how far the stars move aside, and where text and cover sit on the strip.
constexpr float kStarsShift = -190;
constexpr float kComicTextShift = 120;
// Counted from the text's centre, not from the strip's: the cover ends up 120 + 200 = 320 right of
// the strip's centre.
constexpr float kComicCoverShift = 200;
constexpr float kComicCoverScale = 0.5f;
constexpr float kComicCoverTurn = -10;
constexpr float kComicTextMargin = 10;
constexpr float kComicTextHeight = 70;
constexpr int kCoinPictures = 3;

// The first "%s" of a table text replaced by `word`. Table texts are never used as printf formats.
std::string fill(const char* format, const char* word) {
  // A null format or word counts as empty, and a text without "%s" comes back unchanged. With an
  // empty word the placeholder simply disappears.
  std::string text = format ? format : "";
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, word ? word : "");
  return text;
}

// Null, after a log line, when the font cannot be read; the popup is then shown without that text.
engine::Label* label(const std::string& text, const char* font) {
  engine::Label* l = engine::Label::createWithBMFont(text, font);
  if (!l) engine::log("EndLevelPopup: font %s could not be read; \"%s\" left out", font, text.c_str());
  return l;
}

// The anchor says which point of the text lies at `at`: {1, 0.5} ends the text there, {0, 1} hangs
// it from its top left corner. Null when the font fails, so a caller that goes on to use the label
// must test it.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const char* font, engine::Vec2 at,
                        engine::Vec2 anchor = {0.5f, 0.5f}) {
  engine::Label* l = label(text, font);
  if (!l) return nullptr;
  l->setAnchorPoint(anchor);
  l->setPosition(at);
  parent->addChild(l);
  return l;
}

engine::FiniteTimeAction* after(float delay, engine::FiniteTimeAction* action) {
  return engine::Sequence::create({engine::DelayTime::create(delay), action});
}

// Takes null, so the result of addLabel() can be passed straight in. The node is made transparent
// at once, or it would be seen during the delay.
void fadeInAt(engine::Node* node, float delay) {
  if (!node) return;
  node->setOpacity(0);
  node->runAction(after(delay, engine::FadeIn::create(0.2f)));
}

SoundMenuItem* button(const char* name, engine::Ref* target, engine::SEL_MenuHandler handler) {
  // "NEXT" gives "button-NEXT-shadowlight-up.png" and the matching "down" frame.
  const std::string frame = std::string("button-") + name + "-shadowlight-";
  return SoundMenuItem::create(SpriteManager::spriteWithFrame(frame + "up.png"),
                               SpriteManager::spriteWithFrame(frame + "down.png"), target, handler);
}

}  // namespace

// Each tap saved below six is worth 100 more than the one before: 5 taps give 100, 4 give 300, 3
// give 600, and 0 give 100 * 6 * 7 / 2 = 2100. From 6 taps up to the penalty limit, k is held at 0
// and so is the bonus.
int EndLevelPopup::tapsBonusFor(int taps) {
  if (taps >= kPenaltyTaps) return kPenalty;
  const int k = std::max(0, 6 - taps);
  return 100 * k * (k + 1) / 2;
}

// Picks the table's caption for the number of taps. The texts come through `lookup`, so the choice
// itself does not depend on the loaded language. Counts from 6 to just below kPenaltyTaps match no
// branch and keep the first line, without a number word.
std::string EndLevelPopup::tapsLine(int taps, bool russian, const Lookup& lookup) {
  static const char* const kWords[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE"};
  const char* word = taps >= 0 && taps <= 5 ? lookup(kWords[taps]) : "";
  std::string line = fill(lookup("TAPS BONUS:"), "");
  if (taps <= 1) {
    line = fill(lookup("TAP BONUS:"), word);
  } else if (taps <= 5) {
    line = fill(lookup("TAPS BONUS:"), word);
  } else if (taps >= kPenaltyTaps) {
    line = lookup("MORE (10+) TAPS:");
  }
  // Comes last because it replaces the line chosen above: in Russian the noun after zero and five
  // takes another form than after one or after two to four.
  if (russian && (taps == 5 || taps == 0)) line = fill(lookup("TAPS BONUS1:"), word);
  return line;
}

EndLevelPopup* EndLevelPopup::create() {
  auto* popup = new EndLevelPopup();
  if (!popup->init()) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

// Level 0 stands for "no level loaded" and does not count as a chapter's end, although 0 is
// divisible too.
bool EndLevelPopup::endOfChapter() const { return level_ > 0 && level_ % Levels::kLevelsPerChapter == 0; }

void EndLevelPopup::settleScore(Levels* levels) {
  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  ScoreManager* score = ScoreManager::sharedScoreManager();
  SettingsManager* settings = SettingsManager::sharedSettingsManager();
  // Read before the bonus goes in, so the table can show both parts. The sum is written back to
  // the score manager, so a second call would add the bonus twice; init() calls this once.
  basicScore_ = score->getScore();
  tapsBonus_ = tapsBonusFor(pm->tapsCount);
  GameScreens::get().handleTaps(pm->tapsCount);
  score->setScore(basicScore_ + tapsBonus_);
  totalScore_ = score->getScore();
  // The stars are judged on the total, bonus or penalty included. Without a loaded level one star
  // is shown, and nothing is saved.
  stars_ = levels ? levels->getLevelStars(totalScore_) : 1;
  // Not used by name; it works through its lifetime, which reaches to the end of the method. In a
  // smaller block it would no longer cover the calls below.
  const SettingsManager::Batch together;  // the level's records, achievements and comic at once
  if (level_ > 0) {
    const int best = settings->getLevelScore(level_);
    // Only a higher total is saved. With 5000 points now, an old best of 0 is saved without the
    // badge (a first clear is no new record), 4000 is saved with it, and 5000 changes nothing.
    if (best < totalScore_) {
      newBest_ = best > 0;
      if (newBest_) GameScreens::get().handleBestScore();
      settings->saveLevel(level_, totalScore_, stars_);
    }
  }
  // Asked for after saveLevel(), so that a comic unlocked by this very result is seen. Negative
  // answers become 0, which init() takes as "no comic".
  comic_ = std::max(0, settings->getUnlockedComics());
  coinsWon_ = settings->getCoinsInLastLevel();
}

bool EndLevelPopup::init() {
  if (!engine::Layer::init()) return false;
  // Needed before any build method runs, because playAt() copies this pointer into its delayed
  // action.
  soundEngine_ = engine::SoundEngine::sharedSoundEngine();
  Levels* levels = PhysicManager::sharedPhysicManager()->levels.get();
  if (!levels) engine::log("EndLevelPopup: no level is loaded; the result is shown but not kept");
  level_ = levels ? levels->getLevel() : 0;
  // Kept for showComics(), which makes a music file name from it. Without a level the theme of
  // level 1 is used, so there is still a name.
  theme_ = Levels::getLevelTheme(level_ > 0 ? level_ : 1);
  const int taps = PhysicManager::sharedPhysicManager()->tapsCount;
  // Must come before the building below: table, stars, badge, coins and comic all read the fields
  // set here.
  settleScore(levels);

  SpriteManager* sprites = SpriteManager::sharedSpriteManager();
  sprites->loadSpriteSheet("levelcomplete");
  sprites->loadSpriteSheet("common");
  blocker_ = sprites->showBlocker(this, "", 101);
  if (blocker_) {
    // Moved down to depth 0 to serve as a backdrop. The "Loading" blocker in nextButtonTapped()
    // keeps its depth of 101.
    reorderChild(blocker_, 0);
    DisplayUtil::centerOfScreen(blocker_);
  }

  container_ = PopupPanel::dropInHolder(this);
  engine::Sprite* panel = PopupPanel::load("panel-large.pvr.ccz", "EndLevelPopup");
  container_->addChild(panel);
  const engine::Size size = panel->getContentSize();

  const int chapter = levels ? levels->getChapter() : 0;
  if (engine::Sprite* picture =
          engine::Sprite::create(SettingsManager::sharedSettingsManager()->getChapterImage(chapter))) {
    picture->setPosition({-300, -140});
    picture->setScale(0.8f);
    container_->addChild(picture);
  } else {
    engine::log("EndLevelPopup: chapter picture %d could not be read", chapter);
  }
  // The level number stands right, inside the border; the title is centred in the room left of
  // it and made smaller where a language's title would run into it.
  float numberLeft = size.width - kBorder;
  if (levels) {
    if (engine::Label* number = addLabel(panel, levels->getLevelStrWithChapter(true), "shark44blue.fnt",
                                         {size.width - kBorder, size.height * 0.9f}, {1, 0.5f})) {
      // The number ends at the border, so its width gives its left edge. Without a number the
      // title may use the room up to the border.
      numberLeft -= number->getContentSize().width;
    }
  }
  if (engine::Label* title = addLabel(panel, LocalizedString("LEVEL CLEARED!"), GameFontManager::quart64(),
                                      {(kBorder + numberLeft - 16) * 0.5f, size.height * 0.9f})) {
    // 16 is the gap between title and number. Example: on a panel 800 wide with a number 100 wide,
    // numberLeft is 648, the room 580 and the title's centre 342. A title 1000 wide is scaled to
    // 0.58, and one 600 wide keeps the usual 0.8.
    const float room = numberLeft - 16 - kBorder;
    const float width = title->getContentSize().width;
    title->setScale(width > 0 ? std::min(0.8f, room / width) : 0.8f);
  }
  buildTable(container_, taps);

  menu_ = engine::Menu::create(
      {button("RELOAD", this, engine::menu_selector(&EndLevelPopup::restartButtonTapped)),
       button("LEVELS", this, engine::menu_selector(&EndLevelPopup::selectButtonTapped)),
       button("NEXT", this, engine::menu_selector(&EndLevelPopup::nextButtonTapped))});
  menu_->alignItemsHorizontally();
  menu_->setPosition({0, -190});
  container_->addChild(menu_);

  buildStars();
  if (newBest_) {
    engine::Sprite* badge = SpriteManager::spriteWithFrame("new-best-score.png");
    badge->setPosition({300, kStarsY - 10});  // beside the stars, clear of the table
    // Starts invisible and four times too large, then shrinks to full size while it fades in, 1.4
    // seconds after the popup opens and together with its sound.
    badge->setOpacity(0);
    badge->setScale(4);
    container_->addChild(badge);
    badge->runAction(
        after(1.4f, engine::Spawn::create({engine::ScaleTo::create(0.2f, 1), engine::FadeIn::create(0.2f)})));
    playAt(1.4f, "NewBestScore.mp3");
  }
  if (coinsWon_ >= 1) buildCoins();
  // Must follow buildStars(), because the announcement moves starsHolder_ aside.
  if (comic_ >= 1) buildComics(panel);

  soundEngine_->playEffect("LevelCleared-In_01.mp3", false);
  const engine::Size win = engine::Director::sharedDirector()->getWinSize();
  // Only the container moves. Its children are placed about its centre and come along, so their
  // own actions do not depend on the drop.
  container_->runAction(engine::JumpTo::create(0.2f, {win.width * 0.5f, win.height * 0.5f}, 50, 1));
  ScaleManager::scaleNode(container_, false);
  return true;
}

void EndLevelPopup::buildTable(engine::Node* parent, int taps) {
  const std::string captions[] = {
      LocalizedString("BASIC SCORE:"),
      tapsLine(taps, GameFontManager::isRusLocale(), [](const char* key) { return LocalizedString(key); }),
      LocalizedString("TOTAL SCORE:")};
  const char* captionFonts[] = {GameFontManager::shark30gray(), GameFontManager::shark30gray(),
                                GameFontManager::shark44blue()};
  const char* valueFonts[] = {"shark30gray.fnt", "shark30gray.fnt", "shark44blue.fnt"};
  const int values[] = {basicScore_, tapsBonus_, totalScore_};
  // The rows hang at heights 38, -2 and -42 and fade in after 0.2, 0.4 and 0.6 seconds, top to
  // bottom.
  for (int row = 0; row < 3; ++row) {
    const float y = kTableTop - 40.0f * row;
    const float delay = 0.2f * (row + 1);
    engine::Label* caption = addLabel(parent, captions[row], captionFonts[row], {kCaptionsLeft, y}, {0, 1});
    engine::Label* value =
        addLabel(parent, std::to_string(values[row]), valueFonts[row], {kValuesRight, y}, {1, 1});
    if (caption && value) {
      // A long caption (a language's words, a taps line) is narrowed to keep clear of its value.
      const float room = kValuesRight - value->getContentSize().width - kCaptionGap - kCaptionsLeft;
      const float width = caption->getContentSize().width;
      // The caption is anchored at its left edge, so it shrinks away from the value. With a value
      // 100 wide the room is 260 - 100 - 24 + 210 = 346, and a caption 400 wide is scaled to
      // 0.865.
      if (width > room && width > 0) caption->setScale(room / width);
    }
    fadeInAt(caption, delay);
    fadeInAt(value, delay);
  }
}

// The stars get a holder of their own, so buildComics() can push grey and won stars aside with one
// action.
void EndLevelPopup::buildStars() {
  starsHolder_ = engine::Node::create();
  container_->addChild(starsHolder_);
  for (float x : kStarXs) {
    engine::Sprite* off = SpriteManager::spriteWithFrame("star-large-off.png");
    off->setPosition({x, kStarsY});
    starsHolder_->addChild(off);
  }
  // The clamp keeps the index inside kStarXs, which has three places, whatever number of stars was
  // reported.
  for (int i = 0; i < std::clamp(stars_, 0, 3); ++i) {
    engine::Sprite* on = SpriteManager::spriteWithFrame("star-large-on.png");
    on->setPosition({kStarXs[i], kStarsY});
    on->setScale(0);
    starsHolder_->addChild(on);
    // The stars start at 1.0, 1.2 and 1.4 seconds, each with its own sound. They grow from nothing
    // to one and a half times their size and settle back to full size, 0.4 seconds in all.
    const float at = 1.0f + 0.2f * i;
    char effect[40];
    std::snprintf(effect, sizeof effect, "LevelCleared-Star%d_01.mp3", i + 1);
    playAt(at, effect);
    on->runAction(after(at, engine::Sequence::create(
                                {engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1.0f)})));
  }
}

void EndLevelPopup::buildCoins() {
  // Bottom right, beside the buttons and inside the border: the caption over a small stack of
  // coins with the count after them, so neither runs into the other in any language.
  if (engine::Label* caption = addLabel(container_, LocalizedString("COINS WON:"),
                                        GameFontManager::shark30gray(), {kCoinsCaptionX, kCoinsCaptionY})) {
    const float width = caption->getContentSize().width;
    if (width > kCoinsRoom) caption->setScale(kCoinsRoom / width);
  }
  fadeInAt(addLabel(container_, "x" + std::to_string(coinsWon_), "shark44blue.fnt", {kCoinsCountX, kCoinsY},
                    {0, 0.5f}),
           1.0f);
  // The stack has three pictures whatever the number won; the label beside it tells the count.
  for (int i = 0; i < kCoinPictures; ++i) {
    engine::Sprite* coin = SpriteManager::spriteWithFrame("figures_coin.png");
    const engine::Vec2 at{kCoinsFirstX + kCoinsStep * static_cast<float>(i), kCoinsY};
    coin->setScale(kCoinScale);
    coin->setOpacity(0);
    coin->setPosition({at.x, at.y - 80});
    // Depths 5, 4 and 3 put the first, leftmost coin in front of the next ones, which it partly
    // covers.
    container_->addChild(coin, 5 - i);
    // The coins start invisible, 80 below their places, and hop up after 0.8, 1.0 and 1.2 seconds.
    coin->runAction(after(0.8f + 0.2f * i, engine::Spawn::create({engine::JumpTo::create(0.2f, at, 40, 1),
                                                                  engine::FadeIn::create(0.2f)})));
  }
}

// Slides a strip with the news across the panel, with the comic's book on it as a button. The
// strip waits beyond the panel's right edge and is clipped to the panel's width, so it seems to
// come out from behind the border.
void EndLevelPopup::buildComics(engine::Node* panel) {
  const engine::Size size = panel->getContentSize();
  const float s = ScaleManager::resolutionScale();
  const float w = std::floor(size.width * 0.985f);
  const engine::Size pixels = engine::Director::sharedDirector()->getWinSizeInPixels();
  engine::ClippingRectNode* band = engine::ClippingRectNode::create();
  // The clip rectangle is given in window pixels, hence the factor s, and it is centred like the
  // panel after its drop. Example: a panel 900 wide gives w = 886; with s = 1 in a window of 1024
  // pixels the band starts at 512 - 443 = 69.
  band->setClipRect(pixels.width * 0.5f - w * 0.5f * s, 0, w * s, pixels.height);
  panel->addChild(band);

  engine::Sprite* strip = SpriteManager::spriteWithFrame("newcomicunlocked-strip.png");
  // Waits at 1.6 panel widths; the move by -1.1 at the end brings its centre to 0.5, the middle of
  // the panel.
  strip->setPosition({size.width * 1.6f, size.height * 0.72f});
  band->addChild(strip);
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("comics");
  char book[40];
  std::snprintf(book, sizeof book, "bookshelf-book-%02d.png", comic_);
  // Two sprites of the same picture, because the normal and the pressed state each need a node of
  // their own. The result is tested below, as the picture may not load.
  auto* cover = SoundMenuItem::create(engine::Sprite::create(book), engine::Sprite::create(book), this,
                                      engine::menu_selector(&EndLevelPopup::showComics));
  if (!cover)
    engine::log("EndLevelPopup: %s could not be read; the comic is announced without its book", book);

  // The text keeps to the strip between the stars (once they have moved aside) and the cover,
  // whatever its language: it shrinks, or takes two lines, to fit.
  engine::Vec2 textAt{0, 0};
  if (engine::Label* text = label(LocalizedString("NEW COMICS UNLOCKED"), GameFontManager::shark44white())) {
    text->setAlignment(engine::TextAlignment::Center);
    strip->addChild(text);
    // This star is made only to be measured and is not added to anything.
    const float starHalf = SpriteManager::spriteWithFrame("star-large-on.png")->getContentSize().width * 0.5f;
    // Room from the text's centre to the last star after its move. With a star 100 wide its right
    // edge comes to 120 - 190 + 50 = -20, which leaves 120 + 20 - 10 = 130.
    const float leftRoom = kComicTextShift - (kStarXs[2] + kStarsShift + starHalf) - kComicTextMargin;
    float coverHalf = 0;
    if (cover) {
      const engine::Size c = cover->getContentSize();
      const float turn = kComicCoverTurn * 3.14159265f / 180.0f;
      // Half the width of the turned cover's bounding box. A cover of 200 by 280 at half size and
      // 10 degrees gives 0.25 * (197 + 48.6), about 61, so the room on the right is about 129.
      // Without a cover it stays 0.
      coverHalf = kComicCoverScale * 0.5f * (c.width * std::cos(turn) + c.height * std::fabs(std::sin(turn)));
    }
    const float rightRoom = kComicCoverShift - coverHalf - kComicTextMargin;
    text->setScale(text->getScale() * 0.9f);
    // The text is centred on its spot, so the smaller of the two rooms counts on both sides: 130
    // and 129 allow a width of 258.
    fitLabelInBox(text, 2 * std::min(leftRoom, rightRoom), kComicTextHeight);
    DisplayUtil::centerTextInParent(text);
    text->setPosition({text->getPosition().x + kComicTextShift, text->getPosition().y});
    textAt = text->getPosition();
  }
  if (cover) {
    cover->setScale(kComicCoverScale);
    cover->setRotation(kComicCoverTurn);
    comicsMenu_ = engine::Menu::create(cover);
    comicsMenu_->setPosition({textAt.x + kComicCoverShift, textAt.y});
    strip->addChild(comicsMenu_);
  }

  // The moment the last star has settled: star n starts at 1.0 + 0.2 * (n - 1) and takes 0.4. With
  // three stars that is 1.8 seconds, and sound, strip and star holder all start then.
  const float at = 1.2f + 0.2f * stars_;
  playAt(at, "NewComicsUnlock.mp3");
  strip->runAction(after(at, engine::MoveBy::create(0.2f, {-1.1f * size.width, 0})));
  starsHolder_->runAction(after(at, engine::MoveBy::create(0.2f, {kStarsShift, 0})));
}

void EndLevelPopup::playAt(float delay, const std::string& effect) {
  // Pointer and file name are copied into the callback, which outlives this call and the local
  // buffer in which buildStars() writes the name.
  engine::SoundEngine* sound = soundEngine_;
  runAction(after(delay, engine::CallFunc::create([sound, effect] { sound->playEffect(effect, false); })));
}

void EndLevelPopup::nextButtonTapped(engine::Ref*) {
  // A chapter's end goes on at once. Otherwise the "Loading" blocker is put up first and the step
  // waits kNextDelay, which gives the blocker time to be drawn before the next level loads.
  if (endOfChapter()) {
    handleNextAction();
  } else {
    SpriteManager::sharedSpriteManager()->showBlocker(this, LocalizedString("Loading"), 101);
    TimerManager::createInterval(
        this, static_cast<TimerManager::NodeMethod>(&EndLevelPopup::handleNextAction), kNextDelay);
  }
  // In the chapter-end case close() has already been called by now, but it leaves the removal to
  // an action 0.3 seconds later.
  menu_->setEnabled(false);
}

void EndLevelPopup::handleNextAction() {
  // Posted before close(), while the popup still stands, so the game can prepare what comes next
  // behind it.
  engine::NotificationCenter::sharedNotificationCenter()->postNotification(endOfChapter() ? "NEXT_CHAPTER"
                                                                                          : "NEXT_LEVEL");
  close();
}

void EndLevelPopup::restartButtonTapped(engine::Ref*) {
  menu_->setEnabled(false);
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("RESTART_GAME");
  close();
}

void EndLevelPopup::selectButtonTapped(engine::Ref*) {
  menu_->setEnabled(false);
  // Unlike next and restart this does not call close(): the popup stays up, with its menu off,
  // until the game leaves the level.
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("QUIT_GAME");
}

// Opened on the popup's parent, so the shelf is not a child of this popup. The level theme's music
// file goes along with the call.
void EndLevelPopup::showComics(engine::Ref*) { PopupManager::showComicsPopup(getParent(), theme_ + ".m4a"); }

void EndLevelPopup::close() {
  if (blocker_) blocker_->runAction(engine::FadeOut::create(0.3f));
  container_->runAction(engine::MoveBy::create(0.2f, {-960, 0}));
  // Waits for the longer of the two actions above, the 0.3 second fade, before removing the popup.
  // The action runs on the popup itself, so it ends with it if the popup is taken away earlier.
  runAction(after(0.3f, engine::CallFunc::create([this] { remove(); })));
}

void EndLevelPopup::remove() { removeFromParentAndCleanup(true); }
