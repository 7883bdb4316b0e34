#pragma once
// An empty screen that restarts the interface after an unhandled error: entering it removes
// every other scene, so the screens are built again from scratch, then goes at once to the
// scene named by its "scene" parameter. Once left it removes itself.
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace game {

class ErrorScene : public engine::Scene {
public:
  explicit ErrorScene(engine::SceneManager& scenes) : scenes_(scenes) {}

  void entered(const engine::SceneEvent& event) override;
  void exited(const engine::SceneEvent& event) override;

private:
  engine::SceneManager& scenes_;
};

}  // namespace game
