/*
 * Fills two store fields of the shared state from the build settings, each only while the field is
 * unset and the setting is non-empty.
 */
#include "game/Scenes/Menu/MenuSettings.h"

#include <string>

#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"

namespace game {

void applyMenuSettings(GlobalState& state) {
  if (!state.appleID && !settings::kAppleID.empty()) state.appleID = std::string(settings::kAppleID);
  if (!state.urlAppSamsung && !settings::kUrlAppSamsung.empty()) {
    state.urlAppSamsung = std::string(settings::kUrlAppSamsung);
  }
}

}  // namespace game
