#include "game/Configs/CoreConfig.h"

#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"

namespace game {

CoreConfig::CoreConfig()
    : urlAppAmazon("https://" + std::string(settings::kAmazonLinkHost) + "/gp/mas/dl/android?p="),
      googleAnalyticsTestID(settings::kGoogleAnalyticsTestID) {}

void CoreConfig::applyTo(GlobalState& state) const {
  state.MarketSet = MarketSet;
  state.urlAppAmazon = urlAppAmazon;
  state.googleAnalyticsTestID = googleAnalyticsTestID;
  state.overlayImage = overlayImage;
  state.showSettingsButton = showSettingsButton;
  state.showCVISettingsButton = showCVISettingsButton;
  state.showDisableRewardsButton = showDisableRewardsButton;
  state.hideFacebookButton = hideFacebookButton;
}

}  // namespace game
