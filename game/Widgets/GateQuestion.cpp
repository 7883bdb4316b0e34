/*
 * Draws the two terms one after the other from the caller's generator, so a seeded generator
 * repeats the same questions, and formats the sum.
 */
#include "game/Widgets/GateQuestion.h"

#include "engine/core/Random.h"

namespace game {

std::string GateQuestion::text() const { return std::to_string(a) + " + " + std::to_string(b) + " = ?"; }

GateQuestion drawGateQuestion(std::mt19937& random) {
  GateQuestion q;
  q.a = engine::uniformInt(random, kGateTermMin, kGateTermMax);
  q.b = engine::uniformInt(random, kGateTermMin, kGateTermMax);
  return q;
}

}  // namespace game
