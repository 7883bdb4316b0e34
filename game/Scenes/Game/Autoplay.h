#pragma once
// The game playing itself (--autoplay), for demos and long soak runs: it digs spot after
// spot the way a child drags a shovel, opens a collection panel now and then, and presses
// reset after every win. It only queues touches into the engine's input, the same events
// a finger makes, so every rule of the game applies to it.
#include <optional>

#include "engine/core/Tasks.h"

namespace engine {
class Engine;
}

namespace game {

class DiggingSpots;
class GameScene;

class Autoplay {
public:
  static constexpr int kFinger = 7;

  Autoplay(engine::Engine& engine, GameScene& scene, engine::TaskScope& scope);
  ~Autoplay();

private:
  enum class Phase { Start, Idle, Digging, PanelOpen, WaitingForWin };
  void tick(double nowMs);
  void startDig(double nowMs);
  void dig(double nowMs);
  void tap(double x, double y);
  void touch(int phase, double x, double y);
  // The spots of the level the scene is playing (there is one while Autoplay lives).
  const DiggingSpots& digging() const;

  engine::Engine& engine_;
  GameScene& scene_;
  engine::TaskHandle ticking_;
  Phase phase_ = Phase::Start;
  double nextMs_ = 0;
  double digStartMs_ = 0, digEndMs_ = 0;
  std::optional<size_t> spot_;
};

}  // namespace game
