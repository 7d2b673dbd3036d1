#include "app/app_delegate.h"

#include "achievements/achieve_popup.h"
#include "achievements/achievement_hooks.h"
#include "achievements/achievement_manager.h"
#include "app/app_screens.h"
#include "app/first_scene.h"
#include "comics/comics_view.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/renderer.h"
#include "engine/sound_engine.h"
#include "engine/texture_cache.h"
#include "menus/options_menu.h"

namespace {

AppDelegate* gApp = nullptr;
int gInstancesMade = 0;
LaunchOptions gLaunch;

// After the drawing context was lost, everything the renderer held must be made again from its
// sources before the next frame is drawn.
void restoreDrawingState() {
  if (engine::Renderer* renderer = engine::Director::sharedDirector()->getRenderer())
    renderer->invalidateTextures();
  int failed = engine::TextureCache::sharedTextureCache()->reloadAllTextures();
  if (failed > 0) engine::log("%d textures could not be reloaded", failed);
}

}  // namespace

AppDelegate::AppDelegate() { ++gInstancesMade; }

AppDelegate* AppDelegate::sharedApplication() { return gApp; }
int AppDelegate::instancesMade() { return gInstancesMade; }

bool AppDelegate::applicationDidFinishLaunching() {
  // Textures are always 32-bit RGBA here and .pvr.ccz files are read as premultiplied alpha by
  // the engine itself, and there is no statistics overlay to switch off: of the launch settings
  // only the frame rate and the first scene are left to set.
  AchievementHooks::installForGame();
  AppScreens::installForGame();
  // Every comics button of the game (main menu, pause screen, level end) opens the bookshelf.
  ComicsView::installAsComicsViewer();
  // Following the maker on a social network from the settings earns "Supporter".
  OptionsMenu::setAchievementsFactory([]() -> engine::Node* { return AchievePopup::create(); });
  OptionsMenu::setSupporterHandler([] { AchievementManager::sharedAchievementManager()->handleFriends(); });
  engine::Director* director = engine::Director::sharedDirector();
  director->setAnimationInterval(1.0 / 60);
  director->runWithScene(makeFirstScene(gLaunch));
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  // Posted first, so the in-game pause menu is built before the director stops drawing it.
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("PAUSE_GAME");
  engine::Director* director = engine::Director::sharedDirector();
  director->stopAnimation();
  director->pause();
  engine::SoundEngine* sound = engine::SoundEngine::sharedSoundEngine();
  // A second background call while away must not forget that the music was on before.
  if (sound->isBackgroundMusicPlaying()) musicPausedByBackground_ = true;
  sound->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director* director = engine::Director::sharedDirector();
  director->resume();
  director->startAnimation();
  if (musicPausedByBackground_) {
    musicPausedByBackground_ = false;
    engine::SoundEngine::sharedSoundEngine()->resumeBackgroundMusic();
  }
}

int appLibraryLoaded(const LaunchOptions& options) {
  gLaunch = options;
  return kJniVersion;
}

void appRendererInit(int width, int height) {
  engine::Director* director = engine::Director::sharedDirector();
  if (!gApp) {
    director->setWinSizeInPixels(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    gApp = new AppDelegate();  // lives for the rest of the process
    if (!gApp->applicationDidFinishLaunching()) engine::log("application launch failed");
    return;
  }
  restoreDrawingState();
  engine::NotificationCenter::sharedNotificationCenter()->postNotification("event_come_to_foreground");
}

void appDidEnterBackground() {
  if (gApp) gApp->applicationDidEnterBackground();
}

void appWillEnterForeground() {
  if (gApp) gApp->applicationWillEnterForeground();
}
