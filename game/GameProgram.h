#pragma once
// What main() hands the engine: the game's flags, the content-area choice, the start-up that
// makes the one App, and the game's fields of the driver's dump.
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Program.h"
#include "game/GameFlags.h"

namespace game {

class App;

// A desktop window stands in for the screen when no --pixels are given: this one, unless
// --window names another size.
inline constexpr int kDesktopWindowWidth = 1280;
inline constexpr int kDesktopWindowHeight = 720;

class GameProgram {
public:
  // The hooks refer to this object, which must outlive the run.
  engine::ProgramHooks hooks();

  const GameFlags& flags() const { return flags_; }

private:
  GameFlags flags_;
  std::weak_ptr<App> app_;
};

}  // namespace game
