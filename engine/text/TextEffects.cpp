/*
 * Computes effect values purely from the settings and a time in milliseconds; the caller keeps the
 * clock, and entranceState() takes its loop period from entranceDuration().
 */
#include "engine/text/TextEffects.h"

#include <algorithm>
#include <cmath>

namespace engine {

double animationOffset(const TextAnimation& a, double clockMs) {
  if (a.frequency == 0) return 0;
  return a.yRange * std::cos(clockMs / a.frequency);
}

double entranceDuration(const TextEntrance& e, int count) {
  if (count <= 0) return 0;
  return e.inDelay + e.inCharDelay * (count - 1) + e.inTime;
}

CharState entranceState(const TextEntrance& e, int index, int count, double elapsedMs) {
  if (e.loop) {
    double period = entranceDuration(e, count);
    if (period > 0) elapsedMs = std::fmod(elapsedMs, period);
  }
  // Right to left mirrors the turn: of 5 characters, index 4 gets turn 0 and starts first.
  int turn = e.inMode == EntranceOrder::LeftRight ? index : count - 1 - index;
  double start = e.inDelay + e.inCharDelay * turn;
  if (elapsedMs < start) return {e.fromAlpha, !e.hideCharsBefore};
  // Without an arrival time the character is there at once, which also avoids dividing by zero.
  double progress = e.inTime <= 0 ? 1.0 : std::clamp((elapsedMs - start) / e.inTime, 0.0, 1.0);
  double eased = e.easing ? e.easing(progress) : progress;
  if (progress >= 1.0) return {1.0, !e.hideCharsAfter};
  return {e.fromAlpha + (1.0 - e.fromAlpha) * eased, true};
}

}  // namespace engine
