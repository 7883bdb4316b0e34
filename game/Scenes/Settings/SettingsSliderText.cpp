#include "game/Scenes/Settings/SettingsSliderText.h"

namespace game {

namespace {
// Slider values are sums of decimal steps; a hair below a bound still counts as the bound.
constexpr double kSlack = 1e-9;
bool below(double value, double bound) { return value < bound - kSlack; }
}  // namespace

std::string speedText(double value) {
  if (below(value, -50)) return "Very Slow";
  if (below(value, 0)) return "Slow";
  if (below(value, 50)) return "Normal";
  return "Fast";
}

std::string sizeText(double value) {
  if (below(value, 0.4)) return "Tiny";
  if (below(value, 0.6)) return "Normal";
  if (below(value, 0.8)) return "Large";
  if (below(value, 1)) return "Very Large";
  return "BIG!";
}

}  // namespace game
