#pragma once
// The gate's sum: two small numbers a young child cannot yet add, a grown-up at a glance.
#include <random>
#include <string>

namespace game {

struct GateQuestion {
  int a = 1, b = 1;
  int sum() const { return a + b; }
  // "3 + 1 = ?"
  std::string text() const;
};

inline constexpr int kGateTermMin = 1;
inline constexpr int kGateTermMax = 4;

// Both terms uniformly from 1 to 4, so the answer lies between 2 and 8 and the keypad's
// 1 and 9 are never right.
GateQuestion drawGateQuestion(std::mt19937& random);

}  // namespace game
