#pragma once
// What the settings screen's two sliders read as at each value.
#include <string>

namespace game {

// -100 to 50 in steps of 50: "Very Slow", "Slow", "Normal", "Fast".
std::string speedText(double value);
// 0.2 to 1 in steps of 0.2: "Tiny", "Normal", "Large", "Very Large", "BIG!".
std::string sizeText(double value);

}  // namespace game
