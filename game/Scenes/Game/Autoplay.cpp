/*
 * Plays the game on its own by queueing touches as if a finger made them. A frame listener calls
 * tick(), a state machine that digs at a random open spot, now and then opens a trophy panel, and
 * once four pieces are found waits for the level to settle and taps the reset button. nextMs_
 * holds back each state but Digging, which runs on every frame so that the finger keeps moving.
 */
#include "game/Scenes/Game/Autoplay.h"

#include <cmath>
#include <vector>

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Classes/LevelDraw.h"
#include "game/Scenes/Game/GameScene.h"

namespace game {
namespace {

constexpr double kStartDelayMs = 1500;
constexpr double kPauseMinMs = 300, kPauseMaxMs = 1200;
constexpr double kDigMinMs = 1500, kDigMaxMs = 4000;
constexpr double kPanelHoldMs = 2500;
constexpr double kPanelChance = 0.12;
constexpr double kWinSettleMs = 500;

}  // namespace

Autoplay::Autoplay(engine::Engine& engine, GameScene& scene, engine::TaskScope& scope)
    : engine_(engine), scene_(scene) {
  engine::logLine("autoplay: on");
  nextMs_ = engine.nowMs() + kStartDelayMs;
  ticking_ = scope.add(engine.frameListeners().add([this](double now) { tick(now); }));
}

// The listener captures this, so it must not outlive the object.
Autoplay::~Autoplay() { ticking_.cancel(); }

void Autoplay::touch(int phase, double x, double y) {
  engine_.queueInput(engine::QueuedTouch{engine::TouchPhase(phase), x, y, kFinger});
}

void Autoplay::tap(double x, double y) {
  touch(int(engine::TouchPhase::Began), x, y);
  touch(int(engine::TouchPhase::Ended), x, y);
}

void Autoplay::tick(double now) {
  if (phase_ == Phase::Digging) {
    dig(now);
    return;
  }
  if (now < nextMs_) return;
  std::mt19937& random = engine_.random();
  auto pause = [&] { nextMs_ = now + engine::uniformReal(random, kPauseMinMs, kPauseMaxMs); };
  const auto& c = engine_.content();
  switch (phase_) {
    case Phase::Start:
      // Whatever is over the game (the first launch's instructions) goes with a tap.
      tap(c.centerX(), c.centerY() * 0.4);
      phase_ = Phase::Idle;
      pause();
      return;
    case Phase::PanelOpen:
      tap(c.centerX(), c.centerY());
      phase_ = Phase::Idle;
      nextMs_ = now + 1200;
      return;
    case Phase::WaitingForWin: {
      auto reset = scene_.getResetButton();
      // While the spots still have tasks pending, or there is no button yet, the tap is put off
      // and tried again 500 ms later.
      if (digging().pendingTasks() > 0 || !reset) {
        nextMs_ = now + kWinSettleMs;
        return;
      }
      tap(reset->x + reset->width / 2, reset->y);
      phase_ = Phase::Idle;
      nextMs_ = now + 1500;
      return;
    }
    case Phase::Idle:
    case Phase::Digging: break;
  }
  if (digging().piecesFound() >= 4) {
    phase_ = Phase::WaitingForWin;
    nextMs_ = now + kWinSettleMs;
    return;
  }
  // About 12 choices in 100 go to a panel; if the button drawn is missing or disabled, the turn
  // falls through to digging.
  if (engine::uniformUnit(random) < kPanelChance) {
    auto button = engine::uniformInt(random, 0, 1) ? scene_.getDinoTrophyButton() : scene_.getDropTrophyButton();
    if (button && button->enabled) {
      tap(button->x + button->width / 2, button->y);
      phase_ = Phase::PanelOpen;
      nextMs_ = now + kPanelHoldMs;
      return;
    }
  }
  startDig(now);
}

void Autoplay::startDig(double now) {
  const auto& spots = digging().spots();
  std::vector<size_t> open;
  for (size_t i = 0; i < spots.size(); ++i) {
    if (spots[i].state != DiggingSpots::State::Complete) open.push_back(i);
  }
  if (open.empty()) {
    // Every spot dug and still no win (a reset mid-level): start afresh.
    phase_ = Phase::WaitingForWin;
    return;
  }
  std::mt19937& random = engine_.random();
  spot_ = open[size_t(engine::uniformInt(random, 0, int(open.size()) - 1))];
  const auto& s = spots[*spot_];
  // Opens a touch on the shovel that dig() later closes with Ended; the moves in between carry the
  // same finger.
  touch(int(engine::TouchPhase::Began), s.shovel->x, s.shovel->y);
  digStartMs_ = now;
  digEndMs_ = now + engine::uniformReal(random, kDigMinMs, kDigMaxMs);
  phase_ = Phase::Digging;
}

void Autoplay::dig(double now) {
  const auto& spots = digging().spots();
  // The index is kept across frames, so it is checked against the present list before use.
  if (!spot_ || *spot_ >= spots.size()) {
    phase_ = Phase::Idle;
    return;
  }
  const auto& s = spots[*spot_];
  const double t = now - digStartMs_;
  // Back and forth across the box, a little up and down, never quite at its edge.
  const double x = s.rect.x + s.rect.width * (0.5 + 0.35 * std::sin(t / 110));
  // The sine runs from -1 to 1, so x stays between 0.15 and 0.85 of the box's width and y between
  // 0.2 and 0.8 of its height; the unequal divisors keep the path from being a single straight
  // line.
  const double y = s.rect.y + s.rect.height * (0.5 + 0.3 * std::sin(t / 270));
  if (now >= digEndMs_ || s.state == DiggingSpots::State::Complete) {
    touch(int(engine::TouchPhase::Ended), x, y);
    spot_.reset();
    phase_ = Phase::Idle;
    nextMs_ = now + engine::uniformReal(engine_.random(), kPauseMinMs, kPauseMaxMs);
    return;
  }
  touch(int(engine::TouchPhase::Moved), x, y);
}

const DiggingSpots& Autoplay::digging() const { return scene_.level()->spots(); }

}  // namespace game
