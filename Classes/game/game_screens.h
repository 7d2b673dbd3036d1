#pragma once
/// @file
/// GameScreens: the screens and services the game layer opens but does not own: the in-game menu,
/// the level-end popup, the chapter-end view, the tutorials, the level selection, the rating
/// popup and the achievements. Their owners install an implementation; the defaults are the
/// game's own in-game menu with its arsenal, level-end popup, chapter-end view, lessons and rating
/// popup, no level selection; the app installs the screens above the game (app_screens).

namespace engine {
class Label;
class Node;
class Scene;
}  // namespace engine
class InGameArsenal;
class InGameMenu;

/// Factory and service calls of the game layer's surroundings. Every default is usable.
class GameScreens {
 public:
  virtual ~GameScreens() = default;

  /// The installed screens (the defaults until one is installed). Never null.
  static GameScreens& get();
  /// Installs `screens` (not owned; nullptr goes back to the defaults).
  static void install(GameScreens* screens);

  /// The HUD over the level (autoreleased), whose pause screen opens the arsenal of
  /// createArsenal. Default: the game's in-game menu.
  virtual engine::Node* createInGameMenu();
  /// The arsenal panel of a pause screen, owned by `owner` (autoreleased), or null. Default: the
  /// game's arsenal.
  virtual InGameArsenal* createArsenal(InGameMenu* owner);
  /// The score label of that HUD, or null.
  virtual engine::Label* scoreLabel(engine::Node* menu);
  /// The coins drop-down of that HUD, or null.
  virtual engine::Node* coinsDropdown(engine::Node* menu);
  /// Hides the coins display of the HUD (restart).
  virtual void hideCoins(engine::Node* menu);
  /// A coin was collected: the HUD's coins drop-down comes down.
  virtual void dropCoinsDown(engine::Node* menu);
  /// The last coin has landed: the drop-down goes up again.
  virtual void raiseCoinsDropdown(engine::Node* menu);
  /// Shows the HUD's waiting dots while the level settles.
  virtual void showWaiting(engine::Node* menu);
  /// Removes them.
  virtual void hideWaiting(engine::Node* menu);

  /// The level-end popup for the level just won (autoreleased), or null.
  virtual engine::Node* createEndLevelPopup();
  /// The chapter-end view (autoreleased), or null.
  virtual engine::Node* createEndChapterView();
  /// The tutorial of levels 1 to 4 initialised with the HUD (autoreleased), or null.
  virtual engine::Node* createTutorial(int level, engine::Node* menu);
  /// The level selection after a level was left (autoreleased), or null (leaving closes the game).
  /// `chapter` is the chapter whose level page was opened last (-1: none; the chapter strip shows).
  /// Default: the game's level selection.
  virtual engine::Scene* createSelectLevelScene(int chapter);
  /// Offers the rating popup over `layer`.
  virtual void showRatePopup(engine::Node* layer);

  // Achievements; the defaults hand the report on to the installed GameHooks.
  virtual void handleWoods();            ///< a wood block was cut
  virtual void handleCollectCoins();     ///< a coin was collected
  virtual void handleLevels(int level);  ///< a chapter's last level was finished
  virtual void handleTaps(int taps);     ///< a level was won with this many taps
  virtual void handleBestScore();        ///< a level's stored best score was beaten
};
