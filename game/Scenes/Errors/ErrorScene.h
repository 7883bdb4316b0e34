#pragma once
// The screen that restarts the interface after an unhandled error: entering it removes
// every other scene, so the screens are built again from scratch, then goes at once to the
// scene named by its "scene" parameter. Once left it removes itself. While the screen
// fades in, the menu's picture covers the window, so the restart never shows black.
#include <memory>

#include "engine/display/Image.h"
#include "engine/scenes/Scene.h"

namespace engine {
class Engine;
}

namespace game {

class ErrorScene : public engine::Scene {
public:
  explicit ErrorScene(engine::Engine& engine) : engine_(engine) {}

  void created(const engine::SceneEvent& event) override;
  void entered(const engine::SceneEvent& event) override;
  void exited(const engine::SceneEvent& event) override;

private:
  engine::Engine& engine_;
  std::shared_ptr<engine::Image> background_;
};

}  // namespace game
