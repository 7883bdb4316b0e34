#include "game/Libs/GoogleAnalytics/GaValue.h"

#include <cmath>

#include "engine/core/Numbers.h"

namespace game {

std::string formatGaNumber(double number) {
  // Whole numbers print as integers ("600", not "600.0"); the rest in the shortest
  // form that reads back the same ("12.9").
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
    return std::to_string(static_cast<long long>(number));
  }
  return engine::formatDouble(number);
}

std::string GaValue::text() const {
  if (isNumber()) return formatGaNumber(number());
  if (isString()) return string();
  if (isBool()) return flag() ? "true" : "false";
  return "";
}

}  // namespace game
