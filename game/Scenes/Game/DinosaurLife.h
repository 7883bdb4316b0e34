#pragma once
// The dug-up dinosaur alive for its four seconds: motion on top of its two frames, suited to
// its kind (the big ones breathe and stamp with each step, the flyer hovers and flaps, the
// babies bounce in their shells), and a touch on it calls out again with a little jump, never
// more often than its call lasts. It moves only while alive and ends in the pose it began in,
// so what comes after it (the shrink into its button) starts from where it was put.
#include <functional>
#include <memory>

#include "engine/core/Tasks.h"
#include "engine/display/Sprite.h"
#include "game/Configs/GameConfig.h"

namespace engine {
class Engine;
}

namespace game {

// Offsets on top of the resting pose: dx, dy in content units, sx, sy the factors on its scale
// (about the middle of its feet, the frame's bottom edge).
struct DinoPose {
  double dx = 0, dy = 0, sx = 1, sy = 1;
};

// The motion of `motion` `ms` after the dinosaur came alive, at full strength (no easing in or
// out), with the jump of a touch `jumpMs` ago (negative: none under way).
DinoPose dinoPose(DinoMotion motion, double ms, double jumpMs);

class DinosaurLife {
public:
  // No pose scales the dinosaur by more than this (its strip is kept for it).
  static constexpr double kLargestPose = 1.08;
  static constexpr double kJumpMs = 420;

  explicit DinosaurLife(engine::Engine& engine);
  ~DinosaurLife();
  DinosaurLife(const DinosaurLife&) = delete;
  DinosaurLife& operator=(const DinosaurLife&) = delete;

  // Alive from now for `lifeMs`, resting where `sprite` stands now; it has just called out,
  // and a touch calls `callAgain` once `callMs` have passed since the last call.
  void start(const std::shared_ptr<engine::Sprite>& sprite, DinoMotion motion, double lifeMs, double callMs,
             std::function<void()> callAgain);
  // Back in its resting pose, touches no longer taken.
  void stop();
  bool alive() const { return motion_.active(); }
  // Calls the touches brought (the first one, on coming alive, not counted).
  int callsAgain() const { return callsAgain_; }

private:
  bool step(double nowMs);
  bool touched(const engine::TouchEvent& e);
  void apply(const DinoPose& pose);

  engine::Engine& engine_;
  std::weak_ptr<engine::Sprite> sprite_;
  DinoMotion kind_ = DinoMotion::BreatheAndStamp;
  double restX_ = 0, restY_ = 0, restScale_ = 1;
  double startMs_ = 0, lifeMs_ = 0, callMs_ = 0, lastCallMs_ = 0, jumpAtMs_ = -1;
  std::function<void()> callAgain_;
  int callsAgain_ = 0;
  engine::TaskHandle motion_, touches_;
};

}  // namespace game
