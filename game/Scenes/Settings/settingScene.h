#pragma once
// The settings screen, for grown-ups (behind the parental gate): music and sound on or
// off with immediate effect, the optional high-contrast or rewards switch and the speed
// and size sliders where the configuration offers them, and the store's rating page.
// Leaving (its OK button, or the back key coming up) writes "data.json" and fades back
// to the menu.
#include <functional>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Tasks.h"
#include "engine/display/Image.h"
#include "engine/gui/Window.h"
#include "engine/input/Keys.h"
#include "engine/scenes/Scene.h"
#include "game/Configs/StringIds.h"

namespace engine {
class Engine;
namespace gui {
class Gui;
}
}  // namespace engine

namespace game {

struct GlobalState;
class Translation;
class UserData;

class settingScene : public engine::Scene {
public:
  static constexpr const char* kWindowName = "Window";

  // What the settings screen uses.
  struct Services {
    engine::Engine& engine;
    GlobalState& state;
    const Translation& translation;
    engine::gui::Gui& gui;
    UserData& userData;  // written when the screen is left
  };

  // Limits the toolkit's windows to the two landscape orientations.
  explicit settingScene(Services services);

  void created(const engine::SceneEvent&) override;
  void entered(const engine::SceneEvent&) override;
  void exited(const engine::SceneEvent&) override;

private:
  // A switch row's label, its text and its switch.
  struct SwitchRowNames {
    const char* label;
    StringId text;
    const char* toggle;
  };

  void buildWindow();
  // Row 0 is the top one.
  void addSwitchRow(int row, const SwitchRowNames& names, bool on, std::function<void(bool)> onChange);
  void addOptionalRow();
  // Labels start on the side the language reads from.
  engine::TextAlign labelAlign() const;
  void addSliders();
  void setMusic(bool on);
  void setSound(bool on);
  bool onKey(const engine::KeyEvent& event);
  void leave();

  Services services_;
  engine::SoundHandle navigationSound_;
  std::shared_ptr<engine::Image> background_;
  std::shared_ptr<engine::gui::Window> window_;
  engine::TaskHandle keyListener_;
  bool leaving_ = false;
};

}  // namespace game
