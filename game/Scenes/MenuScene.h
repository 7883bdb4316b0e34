#pragma once
// The main menu: the screen the app opens at.
#include "engine/scenes/Scene.h"

namespace game {

class App;

class MenuScene : public engine::Scene {
public:
  explicit MenuScene(App& app) : app_(app) {}

private:
  App& app_;
};

}  // namespace game
