#pragma once
// The easing curves tweens use (Robert Penner's standard forms), t and result 0..1.
#include <string_view>

namespace engine {

enum class Easing { Linear, OutBack, OutCubic, InCubic, InOutExpo };

double ease(Easing easing, double t);

std::string_view easingName(Easing easing);

}  // namespace engine
