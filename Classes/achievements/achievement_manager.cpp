/*
 * Turns reports of play into stored counters and, when a counter meets its threshold, into a
 * banner over the running scene. Each report picks achievement names and passes them through count
 * to saveAchievement, which alone decides whether to unlock. Banners share announceDelay, which
 * grows by one stagger for each banner raised and shrinks when a banner gives up its place, either
 * at the end of its run or on leaving the scene early.
 */
#include "achievements/achievement_manager.h"

#include <algorithm>

#include "achievements/achievement_banner.h"
#include "app/trace.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "engine/sprite.h"
#include "level/item.h"
#include "objects/game_object.h"
#include "progress/settings_manager.h"
#include "ui/display_util.h"
#include "ui/game_font_manager.h"
#include "ui/localized_string.h"
#include "ui/scale_manager.h"
#include "ui/sprite_manager.h"
#include "ui/string_util.h"

namespace {

constexpr float kBannerX = 480;
constexpr float kBannerY = 704;  // 64 design units above the top edge
constexpr float kSlide = 100;
constexpr float kSlideTime = 0.2f;
constexpr float kShowTime = 2.0f;
constexpr float kTitleScale = 0.65f;
constexpr float kTitleShiftX = 20;
constexpr float kTitleY = 46;
constexpr engine::Vec2 kIconAt{50, 44};
constexpr int kScoreFor500K = 500000;
constexpr int kAllStars = 360;
constexpr int kTapDancerTaps = 10;

bool isChicken(int type) {
  return type == CHICKEN_YELLOW || type == CHICKEN_RED || type == CHICKEN_BLUE || type == CHICKEN_BORED;
}

bool isEnemy(int type) { return type == EGG || isChicken(type); }

// Is byte `c` the start of a UTF-8 character (not a continuation byte 10xxxxxx)?
bool startsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }

}  // namespace

const std::vector<Achievement>& AchievementManager::all() {
  // The names are keys in the progress store, so renaming an entry loses the progress players have
  // saved under it. Thresholds must stay below kUnlocked, or a plain count could read as unlocked.
  static const std::vector<Achievement> table = {
      {"ScrambledEggs", 50},   {"MeteorBlast", 1}, {"AirStrike", 1},          {"NukeBomb", 1},
      {"WarChest", 1},         {"LuckyPunch", 1},  {"CoinCollector", 30},     {"ShoppingSpree", 1},
      {"Supporter", 1},        {"FanBoy", 1},      {"Explosive", 99},         {"Smasher", 100},
      {"FriedChicken", 200},   {"BeatTheBest", 1}, {"AGirlsBestFriend", 100}, {"RedAlert", 40},
      {"ConditionYellow", 80}, {"CodeBlue", 50},   {"Summertime", 1},         {"FrozenSolid", 1},
      {"Ascorcher", 1},        {"Apprentice", 1},  {"ChickenMaster", 1},      {"TapDancer", 1},
      {"Lumberjack", 100},     {"500K", 1},
  };
  return table;
}

AchievementManager* AchievementManager::sharedAchievementManager() {
  static AchievementManager* instance = new AchievementManager();  // lives for the process
  return instance;
}

AchievementManager::AchievementManager() : settings_(SettingsManager::sharedSettingsManager()) {}

bool AchievementManager::isUnlocked(const std::string& name) { return settings_->getInt(name) >= kUnlocked; }

bool AchievementManager::saveAchievement(const std::string& name, int threshold, const std::string& text) {
  const int stored = settings_->getInt(name);
  if (stored >= kUnlocked) return false;
  const int counted = stored + 1;
  // Stored before the threshold test, so progress is kept on calls that unlock nothing. With a
  // threshold of 50 and 49 stored, this writes 50, the banner is raised, and 999 then replaces the
  // count; later calls stop at the first check.
  settings_->setValue(name, counted);
  // Every call adds exactly one, so an event that comes in larger steps never skips the threshold.
  if (counted != threshold) return false;
  engine::log("show achievement %s", text.c_str());
  trace::event("achievement", {{"name", name}});
  raiseBanner(name, text);
  settings_->setValue(name, kUnlocked);
  return true;
}

int AchievementManager::threshold(const std::string& name) {
  for (const Achievement& a : all()) {
    if (name == a.name) return a.threshold;
  }
  return 0;
}

// A name missing from the table gets threshold 0, which a count rising from zero never equals, so
// it would be counted but not unlocked.
void AchievementManager::count(const char* name) { saveAchievement(name, threshold(name), title(name)); }

std::string AchievementManager::title(const std::string& name) {
  const std::string key = "ACHIEVEMENT_" + name;
  return LocalizedString(key.c_str());
}

std::string AchievementManager::iconFile(const std::string& name) {
  std::string file = name;
  StringUtil::toLowerCase(file);
  // AchieveCell cuts the last four characters off this name to build the "-locked.png" one, so the
  // extension must keep that length.
  return file + ".png";
}

std::string AchievementManager::bannerTitle(const std::string& text, bool russian) {
  std::string shown = text;
  if (text.size() >= kLongTitle && !russian) {
    // Cut at a character boundary: a character whose bytes do not all fit is left out whole.
    std::size_t cut = kShortTitle;
    while (cut > 0 && !startsCharacter(static_cast<unsigned char>(text[cut]))) --cut;
    shown = text.substr(0, cut) + "...";
  }
  StringUtil::toUpperCase(shown);
  return shown;
}

// ---- the reports ----

void AchievementManager::handleDestroyed(GameObject* object) {
  const Item* item = object ? object->item() : nullptr;
  if (!item) return;
  const int type = item->type;
  const bool glass = item->material == MATERIAL_GLASS;
  if (!isEnemy(type) && !glass && type != PENTA && type != SEXTA) return;
  // Later tests override earlier ones, so at most one of these names is counted per object. A red
  // glass chicken counts for "Smasher" and not "RedAlert", but still for "FriedChicken" below.
  const char* chosen = nullptr;
  if (type == PENTA || type == SEXTA) chosen = "AGirlsBestFriend";
  if (type == EGG) chosen = "ScrambledEggs";
  if (type == CHICKEN_YELLOW) chosen = "ConditionYellow";
  if (type == CHICKEN_RED) chosen = "RedAlert";
  if (type == CHICKEN_BLUE) chosen = "CodeBlue";
  // Glass counts for breaking glass, whatever the piece's shape.
  if (glass) chosen = "Smasher";
  // Still null for a bored chicken that is not glass, which counts only for "FriedChicken".
  if (chosen) count(chosen);
  if (isChicken(type)) count("FriedChicken");
}

void AchievementManager::handleWeapon(int code) {
  if (code == WEAPON_AIRSTRIKE) count("AirStrike");
  if (code == WEAPON_METEOR) count("MeteorBlast");
  if (code == WEAPON_NUKEBOMB) count("NukeBomb");
}

void AchievementManager::handleLevels(int level) {
  if (level == 24) count("Apprentice");
  if (level == 48) count("Summertime");
  if (level == 72) count("FrozenSolid");
  if (level == 96) count("Ascorcher");
}

void AchievementManager::handleTaps(int taps) {
  // From 2 to 9 taps count for nothing.
  if (taps == 1) count("LuckyPunch");
  if (taps >= kTapDancerTaps) count("TapDancer");
}

void AchievementManager::handleSpendCoins(int amount) {
  count("ShoppingSpree");
  settings_->updateItemCount(amount, kSpentCoinsKey);
  // Read after the update, so the current purchase is included: with 45 spent before, spending 5
  // reaches 50 and counts.
  if (settings_->getInt(kSpentCoinsKey) >= kWarChestCoins) count("WarChest");
}

void AchievementManager::handleScore(int total) {
  // Totals past the mark keep arriving here; once unlocked, saveAchievement turns them away.
  if (total >= kScoreFor500K) count("500K");
}

void AchievementManager::handleStars(int total) {
  if (total >= kAllStars) count("ChickenMaster");
}

void AchievementManager::handleBestScore() { count("BeatTheBest"); }
void AchievementManager::handleCollectCoins() { count("CoinCollector"); }
void AchievementManager::handleWoods() { count("Lumberjack"); }
void AchievementManager::handleExplosion() { count("Explosive"); }
void AchievementManager::handleComics() { count("FanBoy"); }
void AchievementManager::handleFriends() { count("Supporter"); }

// ---- the banner ----

void AchievementManager::raiseBanner(const std::string& name, const std::string& text) {
  engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
  if (!scene) return;  // nothing on screen to announce it over; the unlock is stored all the same
  SpriteManager::sharedSpriteManager()->loadSpriteSheet("gamescenemenu");
  AchievementBanner* banner = AchievementBanner::create("chapter-level-title.png");
  // Leaving before the banner is queued keeps announceDelay unchanged, so later banners do not
  // wait for one that was not shown.
  if (!banner) return;
  banner->setPosition(kBannerX * ScaleManager::relativeScale(RELATIVE_TO_WIDTH),
                      kBannerY * ScaleManager::relativeScale(RELATIVE_TO_HEIGHT));
  ScaleManager::scaleNode(banner, false);
  scene->addChild(banner, kBannerDepth);

  if (engine::Sprite* icon = engine::Sprite::create(iconFile(name))) {
    icon->setPosition(kIconAt);
    banner->addChild(icon);
  } else {
    engine::log("achievement banner: no icon %s", iconFile(name).c_str());
  }
  const std::string shown = bannerTitle(text, GameFontManager::isRusLocale());
  engine::Label* label = engine::Label::createWithBMFont(shown, GameFontManager::shark44white());
  if (!label) label = engine::Label::createBlank(shown);
  banner->addChild(label);
  label->setScale(kTitleScale);
  // The label must already be a child of the banner here. The centred x is kept and shifted, while
  // the y is replaced by kTitleY.
  DisplayUtil::centerTextInParent(label);
  label->setPosition({label->getPosition().x + kTitleShiftX, kTitleY});

  const float k = ScaleManager::relativeScale(RELATIVE_TO_SMALLER);
  // With no wait, the banner slides in until 0.2 s, stays until 2.2 s and is gone at 2.4 s, inside
  // the 3 s stagger. The wait is read now, so later changes to announceDelay do not move this
  // banner. The chime follows the wait, so it sounds as the slide starts.
  banner->runAction(engine::Sequence::create(
      {engine::DelayTime::create(announceDelay), engine::CallFunc::create([] {
         engine::SoundEngine::sharedSoundEngine()->playEffect(kBannerSound, false);
       }),
       engine::MoveBy::create(kSlideTime, {0, -kSlide * k}), engine::DelayTime::create(kShowTime),
       engine::MoveBy::create(kSlideTime, {0, kSlide * k}),
       engine::CallFuncN::create(this, &AchievementManager::removeAchievement)}));
  banners_.push_back(banner);
  announceDelay += kBannerStagger;
}

void AchievementManager::freeSlot(engine::Node* banner) {
  auto it = std::find(banners_.begin(), banners_.end(), banner);
  // A banner can be reported twice, so one no longer listed must not shorten the delay again.
  // Three banners raised together wait 0, 3 and 6 s and leave the delay at 9; the first to finish
  // brings it to 6.
  if (it == banners_.end()) return;
  banners_.erase(it);
  announceDelay = std::max(0.0f, announceDelay - kBannerStagger);
}

void AchievementManager::removeAchievement(engine::Node* banner) {
  if (!banner) return;
  // Freed before removal, because removal triggers the banner's onExit, which calls bannerGone and
  // then finds nothing listed.
  freeSlot(banner);
  banner->removeFromParentAndCleanup(true);
}

void AchievementManager::bannerGone(engine::Node* banner) { freeSlot(banner); }
