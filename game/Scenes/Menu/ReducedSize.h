#pragma once
// Whether the menu and its toasts are drawn at reduced size: on large displays (tablets)
// the buttons and texts would otherwise look oversized.
#include <optional>
#include <string_view>

namespace game {

// Stays on once on; else on for a display taller than 4 inches, or, when the device
// reports no size, for a device whose model name is exactly "iPad".
bool reducedSizeRule(bool current, std::optional<double> displayInches, std::string_view model);

}  // namespace game
