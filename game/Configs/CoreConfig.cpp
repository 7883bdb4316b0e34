/*
 * Supplies GlobalState's first values and the fallbacks for what the platform reports about store
 * and package. applyTo overwrites its fields unconditionally, so it has to run before
 * GameConfig::applySwitches: a later call would set showSettingsButton back to this struct's
 * value.
 */
#include "game/Configs/CoreConfig.h"

#include <algorithm>

#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"

namespace game {

CoreConfig::CoreConfig()
    : urlAppAmazon("https://" + std::string(settings::kAmazonLinkHost) + "/gp/mas/dl/android?p="),
      googleAnalyticsTestID(settings::kGoogleAnalyticsTestID) {}

void CoreConfig::applyTo(GlobalState& state) const {
  state.urlAppAmazon = urlAppAmazon;
  state.googleAnalyticsTestID = googleAnalyticsTestID;
  state.overlayImage = overlayImage;
  state.showSettingsButton = showSettingsButton;
  state.showCVISettingsButton = showCVISettingsButton;
  state.showDisableRewardsButton = showDisableRewardsButton;
  state.hideFacebookButton = hideFacebookButton;
}

std::string CoreConfig::market(std::string_view storeIdentifier) const {
  // The match is exact and case-sensitive: "amazon" is returned as it is, while "Amazon" or an
  // empty identifier gives "google".
  if (std::find(MarketSet.begin(), MarketSet.end(), storeIdentifier) != MarketSet.end()) {
    return std::string(storeIdentifier);
  }
  return "google";
}

std::string CoreConfig::packageName(std::string_view reported) {
  return std::string(reported.empty() ? settings::kStorePackageName : reported);
}

}  // namespace game
