#pragma once
// The global defaults every build of the game starts from, before the catalogue and
// the saved state are laid over them.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GlobalState;

struct CoreConfig {
  std::vector<std::string> MarketSet{"google", "amazon", "samsung", "apple"};
  // Prefix of an app's page in the Amazon store; the package name is appended.
  std::string urlAppAmazon;
  std::string googleAnalyticsTestID;
  std::string overlayImage = "Resource/Images/Backgrounds/overlay.png";
  bool showSettingsButton = true;
  bool showCVISettingsButton = false;
  bool showDisableRewardsButton = false;
  bool hideFacebookButton = false;

  CoreConfig();

  // Gives the matching GlobalState fields their first values.
  void applyTo(GlobalState& state) const;

  // The store the build is for, from the platform's store identifier: one of
  // MarketSet, with "none" (a build for no store) and anything unknown as "google".
  std::string market(std::string_view storeIdentifier) const;
  // The platform's package name, or the configured one when it reports none.
  static std::string packageName(std::string_view reported);
};

}  // namespace game
