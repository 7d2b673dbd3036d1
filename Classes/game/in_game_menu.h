#pragma once
/// @file
/// InGameMenu: the layer over a level in play. The HUD (pause, arsenal and restart buttons, the
/// score, the coins drop-down), the pause screen (resume, arsenal, restart, levels, comics and the
/// sound switches), the waiting dots while the level settles, and the three weapon launches.
/// Pausing sets PhysicManager's `stopped` flag, so the level neither updates nor takes taps.

#include <functional>

#include "arsenal/in_game_arsenal.h"
#include "engine/layer.h"
#include "engine/ptr.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
class Ref;
class Sprite;
}  // namespace engine
class SettingsManager;
class SoundsControlMenu;
class InGameMenu;

/// The HUD and pause screen of a level.
class InGameMenu : public engine::Layer, public WeaponLauncher {
 public:
  /// Builds an arsenal panel owned by the menu (autoreleased node); empty: none yet.
  using ArsenalFactory = std::function<InGameArsenal*(InGameMenu* owner)>;
  /// Seconds per frame of the waiting dots.
  static constexpr float kDotsDelay = 0.2f;
  /// Seconds the waiting dots stay after judging stops: judging that starts again within them
  /// (a coin that appears and is picked up at once) keeps the dots, so the HUD never flickers.
  static constexpr float kButtonsBackAfter = 0.5f;

  /// Builds the HUD. Autoreleased.
  static InGameMenu* create();
  /// Installs the arsenal panel's builder.
  static void setArsenalFactory(ArsenalFactory factory);

  /// The running score's label.
  engine::Label* getScoreLabel() const { return scoreLabel_; }
  /// The coins drop-down the game layer slides in.
  engine::Node* coinsDropdown() const { return coinsDropdown_; }

  void menuButtonTapped(engine::Ref* item);       ///< opens the pause screen
  void continueButtonTapped(engine::Ref* item);   ///< closes it and resumes play
  void restartButtonTapped(engine::Ref* item);    ///< resumes, then posts "RESTART_GAME"
  void selectButtonTapped(engine::Ref* item);     ///< posts "QUIT_GAME"
  void comicsButtonTapped(engine::Ref* item);     ///< the comics viewer, back to the level's music
  void inventoryButtonTapped(engine::Ref* item);  ///< opens or closes the arsenal panel
  void arsenalFromGameTapped(engine::Ref* item);  ///< pauses with the arsenal open
  void hideArsenal();                             ///< hides the panel and its hint

  void useMeteor() override;     ///< one meteor at (500, 500), or the hint when there is none
  void useAirstrike() override;  ///< five missiles from left to right, or the hint
  void useBomb() override;       ///< one nuke bomb at (420, 500), or the hint

  void showWaiting();  ///< the dots instead of the HUD buttons
  void hideWaiting();  ///< the HUD buttons again
  void hideCoins();    ///< parks the drop-down above the top edge, hidden
  /// A coin was collected: the hidden drop-down shows and slides down to take it.
  void dropCoinsDown();
  /// The last coin has landed: unless already on its way, the drop-down waits, slides up and hides.
  void raiseCoinsDropdown();

  /// Pause during play, resume while paused.
  void onBackKey() override;

  bool paused() const { return pauseButtons_ != nullptr; }               ///< the pause screen is open
  engine::Menu* gameScreenMenu() const { return gameScreenMenu_; }       ///< pause, arsenal, restart
  engine::MenuItem* hudArsenalButton() const { return arsenalButton_; }  ///< the HUD's arsenal button
  engine::MenuItem* hudRestartButton() const { return restartButton_; }  ///< the HUD's restart button
  engine::Menu* pauseButtons() const { return pauseButtons_; }           ///< the pause screen's row
  engine::Label* pauseTitle() const { return pauseTitle_; }              ///< the pause screen's title
  engine::Node* loaderDots() const { return loaderDots_; }               ///< the waiting dots, or null
  SoundsControlMenu* soundsMenu() const { return soundsMenu_; }          ///< the pause screen's switches
  engine::MenuItem* arsenalItem() const { return arsenalItem_; }         ///< pause row's arsenal button
  engine::MenuItem* arsenalItemTab() const { return arsenalItemTab_; }   ///< its look while open

 protected:
  InGameMenu() = default;
  ~InGameMenu() override;
  bool init() override;

 private:
  void observePause();
  void removePauseScreen();
  bool launch(bool (SettingsManager::*take)(), int weapon);

  engine::Label* scoreLabel_ = nullptr;  // children of this layer
  engine::Label* coinsLabel_ = nullptr;
  engine::Label* pauseTitle_ = nullptr;
  SettingsManager* settings_ = nullptr;
  engine::Node* loaderDots_ = nullptr;
  engine::Node* loaderBatch_ = nullptr;
  void removeWaitingDots();
  bool buttonsComingBack_ = false;  ///< hideWaiting was called; the dots go after kButtonsBackAfter
  engine::MenuItem* arsenalButton_ = nullptr;
  engine::MenuItem* restartButton_ = nullptr;
  engine::Node* coinsDropdown_ = nullptr;

  engine::Menu* gameScreenMenu_ = nullptr;
  engine::Node* blocker_ = nullptr;
  engine::Menu* pauseButtons_ = nullptr;
  InGameArsenal* arsenal_ = nullptr;
  engine::Ptr<engine::Node> arsenalNode_;
  SoundsControlMenu* soundsMenu_ = nullptr;
  engine::MenuItem* arsenalItem_ = nullptr;
  engine::MenuItem* arsenalItemTab_ = nullptr;
};
