#include "game/Scenes/Game/DinosaurLife.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backend/Engine.h"

namespace game {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The motion grows in over the first moments of its life and settles over the last ones.
constexpr double kEaseInMs = 250, kEaseOutMs = 300;
// Its frames change every half second (two frames a second): a step, a wing beat.
constexpr double kStepMs = 500;
constexpr double kJumpHeight = 18, kJumpStretch = 0.04;

double smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// A big one breathes slowly and its body settles a little with each step.
DinoPose breatheAndStamp(double ms) {
  const double breath = std::sin(kTwoPi * ms / 1400);
  const double sinceStep = std::fmod(ms, kStepMs);
  const double stamp = sinceStep < 160 ? 0.04 * std::pow(1 - sinceStep / 160, 2) : 0;
  return {0, 0, 1 - 0.012 * breath + 0.6 * stamp, 1 + 0.03 * breath - stamp};
}

// The flyer bobs up and down once a wing beat and spreads with its wings.
DinoPose hoverAndFlap(double ms) {
  const double beat = std::sin(kTwoPi * ms / (2 * kStepMs));
  const double spread = std::sin(kTwoPi * ms / kStepMs);
  return {0, -10 * beat, 1 + 0.03 * spread, 1 - 0.015 * spread};
}

// A baby hops in its shell: up and down, squashing as it lands.
DinoPose bounceInShell(double ms) {
  constexpr double kHopMs = 600, kAirborne = 0.75;
  const double u = std::fmod(ms, kHopMs) / kHopMs;
  if (u < kAirborne) return {0, -14 * std::sin(std::numbers::pi * u / kAirborne), 1, 1};
  const double landing = std::sin(std::numbers::pi * (u - kAirborne) / (1 - kAirborne));
  return {0, 0, 1 + 0.05 * landing, 1 - 0.08 * landing};
}

}  // namespace

DinoPose dinoPose(DinoMotion motion, double ms, double jumpMs) {
  DinoPose p;
  switch (motion) {
    case DinoMotion::BreatheAndStamp: p = breatheAndStamp(ms); break;
    case DinoMotion::HoverAndFlap: p = hoverAndFlap(ms); break;
    case DinoMotion::BounceInShell: p = bounceInShell(ms); break;
  }
  if (jumpMs >= 0 && jumpMs < DinosaurLife::kJumpMs) {
    const double up = std::sin(std::numbers::pi * jumpMs / DinosaurLife::kJumpMs);
    p.dy -= kJumpHeight * up;
    p.sy += kJumpStretch * up;
  }
  return p;
}

DinosaurLife::DinosaurLife(engine::Engine& engine) : engine_(engine) {}

DinosaurLife::~DinosaurLife() { stop(); }

void DinosaurLife::start(const std::shared_ptr<engine::Sprite>& sprite, DinoMotion motion, double lifeMs,
                         double callMs, std::function<void()> callAgain) {
  stop();
  if (!sprite) return;
  sprite_ = sprite;
  kind_ = motion;
  restX_ = sprite->x;
  restY_ = sprite->y;
  restScale_ = sprite->xScale;
  startMs_ = lastCallMs_ = engine_.nowMs();
  lifeMs_ = lifeMs;
  callMs_ = callMs;
  jumpAtMs_ = -1;
  callAgain_ = std::move(callAgain);
  callsAgain_ = 0;
  motion_ = engine_.frameListeners().addReporting([this](double nowMs) { return step(nowMs); });
  sprite->hitTestable = true;
  touches_ = sprite->addTouchListener([this](const engine::TouchEvent& e) { return touched(e); });
}

void DinosaurLife::stop() {
  const bool wasAlive = motion_.active();
  motion_.cancel();
  touches_.cancel();
  if (auto sprite = sprite_.lock(); sprite && wasAlive) {
    apply({});
    sprite->hitTestable = false;
  }
}

bool DinosaurLife::step(double nowMs) {
  const double ms = nowMs - startMs_;
  if (ms >= lifeMs_) {
    stop();
    return true;
  }
  // Full strength in the middle of its life, none at its ends.
  const double strength = smooth(ms / kEaseInMs) * smooth((lifeMs_ - ms) / kEaseOutMs);
  const DinoPose full = dinoPose(kind_, ms, jumpAtMs_ < 0 ? -1 : nowMs - jumpAtMs_);
  apply({full.dx * strength, full.dy * strength, 1 + (full.sx - 1) * strength, 1 + (full.sy - 1) * strength});
  return true;
}

void DinosaurLife::apply(const DinoPose& pose) {
  auto sprite = sprite_.lock();
  if (!sprite) return;
  const double sx = std::min(pose.sx, kLargestPose), sy = std::min(pose.sy, kLargestPose);
  sprite->xScale = restScale_ * sx;
  sprite->yScale = restScale_ * sy;
  // Scaled about the middle of its feet, which stay where they were.
  sprite->x = restX_ + sprite->width / 2 * restScale_ * (1 - sx) + pose.dx;
  sprite->y = restY_ + sprite->height * restScale_ * (1 - sy) + pose.dy;
}

bool DinosaurLife::touched(const engine::TouchEvent& e) {
  if (e.phase != engine::TouchPhase::Began) return true;
  const double now = engine_.nowMs();
  if (now - lastCallMs_ < callMs_) return true;
  lastCallMs_ = now;
  jumpAtMs_ = now;
  ++callsAgain_;
  if (callAgain_) callAgain_();
  return true;
}

}  // namespace game
