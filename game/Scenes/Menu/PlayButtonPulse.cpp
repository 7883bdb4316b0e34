/*
 * Moves the scale one step per call and turns round at either limit.
 */
#include "game/Scenes/Menu/PlayButtonPulse.h"

namespace game {

double PlayButtonPulse::step(double scale) {
  if (up_ && scale < kMax) {
    scale += kStep;
  } else {
    up_ = false;
  }
  // At the top the turn and the first step down share one call, so 1.1 returns 1.098; at the
  // bottom the scale rests for one call.
  if (!up_ && scale > kMin) {
    scale -= kStep;
  } else {
    up_ = true;
  }
  return scale;
}

}  // namespace game
