#include "game/Widgets/GateQuestion.h"

namespace game {

std::string GateQuestion::text() const { return std::to_string(a) + " + " + std::to_string(b) + " = ?"; }

GateQuestion drawGateQuestion(std::mt19937& random) {
  std::uniform_int_distribution<int> term(kGateTermMin, kGateTermMax);
  GateQuestion q;
  q.a = term(random);
  q.b = term(random);
  return q;
}

}  // namespace game
