#pragma once
// The main menu, the screen the app opens at: the animated title, the pulsing play
// button, the social page and (for testers) the settings behind the parental gate, the
// rating prompt on the third launch, one promoted app sliding up in the bottom-right
// corner (its store page behind the gate too; More Games, inside the app, without it), and
// two presses of the back key within 3 s to leave.
//
// Its state (whether the play button pulses, whether the game is starting, the buttons' size)
// lives as long as the scene object: the game screen purges only the views, so a later build
// starts from where it was.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Tasks.h"
#include "engine/core/Timers.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/gui/ImageButton.h"
#include "engine/input/Keys.h"
#include "engine/scenes/Scene.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Text.h"
#include "game/Configs/MenuText.h"
#include "game/Scenes/Menu/PlayButtonPulse.h"
#include "game/Widgets/toastMessagingService.h"

namespace engine {
class BitmapFonts;
class Engine;
namespace gui {
class Gui;
}
}  // namespace engine

namespace game {

struct GlobalState;
class GameConfig;
class Translation;
struct PromoPackage;
class ParentLock;

class MenuScene : public engine::Scene {
public:
  static constexpr double kBackKeyWindowMs = 3000;

  // What the menu uses.
  struct Services {
    engine::Engine& engine;
    GlobalState& state;
    const GameConfig& catalogue;
    const Translation& translation;
    engine::gui::Gui& gui;
    engine::BitmapFonts& bitmapFonts;
    PromoPackage& promo;
    ParentLock& parentLock;
    toastMessagingService& toasts;
  };

  explicit MenuScene(Services services);

  // Start decoding the menu's pictures on workers, for a menu about to be built: at start-up
  // this overlaps the window being made. The backdrop (its two window-covering pictures)
  // needs only the state's defaults; the buttons and the title's charset page the modules.
  static void prefetchBackdrop(engine::Engine& engine, const GlobalState& state);
  static void prefetchControls(engine::Engine& engine, const GameConfig& catalogue, engine::BitmapFonts& fonts);

  void created(const engine::SceneEvent&) override;
  void entered(const engine::SceneEvent&) override;
  void exited(const engine::SceneEvent&) override;

private:
  // A button's picture, and the one shown while it is pressed (none: the same).
  struct ButtonPictures {
    const char* normal;
    const char* pressed = "";
  };

  void startMusic();
  void askForRating();
  void onRatingAnswer(int button);
  void buildBackground();
  void buildButtons();
  // A square button among the menu's buttons that calls `onTap` when a finger lifts on it.
  std::shared_ptr<engine::gui::ImageButton> makeButton(const char* name, const ButtonPictures& pictures, double side,
                                                       void (MenuScene::*onTap)());
  void buildTitle();
  void buildLoadingText();
  void startPulse();
  void buildPromotedApp();
  // The promoted app's heading fitted to the room its corner leaves, and its box around it.
  void fitPromoHeading();
  // Places what stands against the window's edges; again after every resize.
  void layout();
  void checkPromotion(const engine::TimerEvent& event);
  bool onKey(const engine::KeyEvent& event);

  void onPlay();
  void onSocialPage();
  void onSettings();
  void onPromotedAppReleased();
  void openGate(std::function<void()> action);
  void playNavigation();

  Services services_;
  bool animating_ = true;  // the play button pulses until a button is used
  bool startingGame_ = false;
  static constexpr double kPlayButtonSide = 90;
  // The play button's side; the settings button is a share of it, halved where the screen is small.
  // Set afresh by every build, so a second visit halves nothing twice.
  double buttonSide_ = kPlayButtonSide;
  int backKeyPresses_ = 0;  // within the current window
  std::shared_ptr<ToastMessage> backToast_;
  std::string promoLink_;  // where the promoted app's picture leads; empty: nowhere
  std::string promoHeadingText_;  // as the configuration gives it, before any fitting
  std::shared_ptr<engine::EmbossedText> promoHeading_;
  std::shared_ptr<engine::RoundedRect> promoBox_;
  engine::SoundHandle music_, blockedSound_, navigationSound_;
  engine::GroupPtr buttons_, promoGroup_, promoCorner_;
  std::shared_ptr<engine::Image> background_, overlay_;
  std::shared_ptr<engine::gui::ImageButton> playButton_, socialButton_, settingsButton_, promoButton_;
  MenuTextParams titleParams_;  // placed in the window the menu is made in
  std::shared_ptr<engine::BitmapText> title_;
  std::shared_ptr<engine::DisplayObject> loadingText_;
  PlayButtonPulse pulse_;
  engine::TaskHandle pulseHandle_, keyListener_, promoCheck_, promoSlide_;
  // Work that may outlive the menu's views (the alert, the gate's action, the back-key reset):
  // cancelled with the menu itself, not when it is left as the scene's scope() is.
  engine::TaskScope tasks_;
};

}  // namespace game
