#pragma once
// The screen on which the child digs: the level's landscape, the six dig spots, the dock,
// both collection panels (all held by the Level it owns while it is built) and three buttons
// at the top right (new level, items, dinosaurs).
// It shows "Loading..." while a new level is built (and, in the browser, until the screen's
// pictures and sounds have arrived), the instructions on the first launch, and a hint that
// makes leaving the app with the back key take two presses.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/scenes/Scene.h"
#include "engine/text/BitmapText.h"
#include "game/Classes/CollectionPanel.h"
#include "game/Scenes/Game/GameButton.h"
#include "game/Scenes/Game/InstructionsOverlay.h"
#include "game/Scenes/Game/Level.h"
#include "game/Scenes/Shared/ExitHint.h"

namespace engine {
class BitmapFonts;
}

namespace game {

class Autoplay;
class GoogleAnalytics;
class Translation;

class GameScene : public engine::Scene, public ButtonHost {
public:
  static constexpr double kNewLevelDelayMs = 100;
  static constexpr double kButtonSettleMs = 250;
  static constexpr const char* kCharset = "Gallery_Font";

  // What the game screen uses.
  struct Services {
    engine::Engine& engine;
    GlobalState& state;
    const GameConfig& catalogue;
    const Translation& translation;
    engine::BitmapFonts& bitmapFonts;
    UserData& userData;
    GoogleAnalytics* ga;       // `ga`: absent without a production tracking ID
    bool autoplay;             // --autoplay: the game plays itself
    double viewableShortSide;  // measured once, at start-up
  };

  explicit GameScene(Services services);
  ~GameScene() override;

  void created(const engine::SceneEvent&) override;
  void entered(const engine::SceneEvent&) override;
  void exited(const engine::SceneEvent&) override;
  void destroyed(const engine::SceneEvent&) override;

  void enableButtons(bool enabled) override;
  std::shared_ptr<GameButton> getResetButton() const { return resetButton_; }
  std::shared_ptr<GameButton> getDropTrophyButton() const { return dropTrophyButton_; }
  std::shared_ptr<GameButton> getDinoTrophyButton() const { return dinoTrophyButton_; }

  // Presses of the back key counted so far.
  int backPresses() const { return backKeys_.count(); }

  // The level being played; null while the screen is not built.
  Level* level() { return level_.get(); }
  // The game's `levelInfo` for the driver's dump, with the dig spots' state; null without a level.
  nlohmann::json levelDump() const { return level_ ? level_->dump() : nullptr; }

private:
  std::shared_ptr<GameButton> makeButton(const char* image, std::function<void()> action);
  void makeButtons();
  // The hint the first back press slides down.
  void buildExitHint();
  // The buttons, the level and the panels, once their pictures and sounds are there.
  void buildLevel();
  // What the first launch and the autoplay add to a built level on a screen entered.
  void enterLevel();
  // The level's spots and finds, its landscape and music, and the draw saved.
  void startLevel();
  void showButtonsAndDock();
  void buildLoadingText();
  // Places everything that stands against the window's edges; again after every resize.
  void layout();
  void onReset();
  void newLevel();
  void onDinos();
  void onDrops();
  bool onKey(const engine::KeyEvent& event);
  void playNavigation();
  void cleanUp();

  Services services_;
  std::unique_ptr<Level> level_;
  std::shared_ptr<GameButton> resetButton_, dropTrophyButton_, dinoTrophyButton_;
  std::unique_ptr<ExitHint> hint_;
  BackKeyCounter backKeys_;
  std::shared_ptr<engine::DisplayObject> loadingText_;
  std::unique_ptr<InstructionsOverlay> instructions_;
  std::unique_ptr<Autoplay> autoplay_;
  engine::SoundHandle navigation_;
  engine::TaskHandle keyListener_;
  engine::TaskHandle pendingLevel_;  // the new level a reset press has asked for
  bool built_ = false;
  bool entered_ = false;
};

}  // namespace game
