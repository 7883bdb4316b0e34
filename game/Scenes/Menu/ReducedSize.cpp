/*
 * Picks the reduced size by the first test that can decide; a reported display size outranks the
 * model name.
 */
#include "game/Scenes/Menu/ReducedSize.h"

namespace game {

bool reducedSizeRule(bool current, std::optional<double> displayInches, std::string_view model) {
  if (current) return true;
  if (displayInches) return *displayInches > 4;
  return model == "iPad";
}

}  // namespace game
