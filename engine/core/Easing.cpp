/*
 * Maps a tween's progress to its eased position, with input outside 0..1 held to the ends and NaN
 * giving 0.
 */
#include "engine/core/Easing.h"

#include <cmath>

namespace engine {

double ease(Easing easing, double t) {
  // The ends are exact whatever the curve's arithmetic gives there.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::OutBack: {
      // Sets how far the curve overshoots: at t = 0.5 the result is already about 1.088, so
      // callers must accept values above 1.
      constexpr double s = 1.70158;
      const double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Easing::OutCubic: {
      const double u = t - 1;
      return u * u * u + 1;
    }
    case Easing::InCubic:
      return t * t * t;
    case Easing::InOutExpo:
      // Both halves give 0.5 at the middle; near 0 this one tends to about 0.0005, hence the exact
      // ends above.
      if (t < 0.5) return 0.5 * std::pow(2.0, 20 * t - 10);
      return 1 - 0.5 * std::pow(2.0, -20 * t + 10);
  }
  return t;
}

std::string_view easingName(Easing easing) {
  switch (easing) {
    case Easing::Linear: return "linear";
    case Easing::OutBack: return "outBack";
    case Easing::OutCubic: return "outCubic";
    case Easing::InCubic: return "inCubic";
    case Easing::InOutExpo: return "inOutExpo";
  }
  return "linear";
}

}  // namespace engine
