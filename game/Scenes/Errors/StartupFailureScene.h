#pragma once
// What a start-up that failed shows instead of a black window: the splash picture, wordless,
// and one short message in the player's language on a dark band. Why it failed has already
// been logged; nothing else of the game runs.
#include <string>

#include "engine/scenes/Scene.h"

namespace engine {
class Engine;
}

namespace game {

class StartupFailureScene : public engine::Scene {
public:
  static constexpr const char* kName = "StartupFailureScene";
  static constexpr double kTextSize = 18;

  StartupFailureScene(engine::Engine& engine, std::string message) : engine_(engine), message_(std::move(message)) {}

  void created(const engine::SceneEvent& event) override;

private:
  engine::Engine& engine_;
  std::string message_;
};

// Registers the screen (once) and goes to it.
void showStartupFailure(engine::Engine& engine, const std::string& message);

}  // namespace game
